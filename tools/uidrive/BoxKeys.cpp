#include "tools/uidrive/BoxKeys.h"

#include "platform/shell/MenuBar.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WindowTree.h"

namespace uidrive {
namespace {

namespace ui = platform::ui;

// The shown message box on top, if any.
platform::WindowHandle shownBox() {
    platform::WindowHandle found = platform::kNullWindow;
    for (platform::WindowHandle h : ui::getTopLevelWindows()) {
        if (ui::getClassName(h) == platform::shell::kMessageBoxClass && ui::isWindowVisible(h))
            found = h;
    }
    return found;
}

}  // namespace

int BoxKeys::answer(const platform::shell::MessageBoxRequest& request) {
    std::vector<Press> presses;
    if (!queued_.empty()) {
        presses = std::move(queued_.front());
        queued_.pop_front();
    }
    // Once the box has gone, what is still queued for it does nothing.
    auto over = std::make_shared<bool>(false);
    auto fault = fault_;
    const auto note = [fault](const std::string& what) {
        if (fault->empty())
            *fault = what;
    };
    for (const Press& press : presses) {
        kit_.duringModal([this, press, over, note] {
            if (*over)
                return;
            if (!platform::shell::openMenuPopups().empty()) {
                note("a menu opened over the message box");
                platform::shell::closeMenuPopups();
            }
            if (shownBox() == platform::kNullWindow) {
                note(press.shot.empty() ? "a key came after the message box had gone"
                                        : "the message box had gone before " + press.shot);
                return;
            }
            if (!press.shot.empty()) {
                kit_.saveScreenshot(
                    (shots_.empty() ? std::filesystem::path(press.shot) : shots_ / press.shot)
                        .string());
                return;
            }
            kit_.key(press.key);
        });
    }
    kit_.duringModal([over, note] {
        if (*over)
            return;
        if (!platform::shell::openMenuPopups().empty()) {
            note("a menu opened over the message box");
            platform::shell::closeMenuPopups();
        }
        if (const platform::WindowHandle box = shownBox(); box != platform::kNullWindow) {
            note("the keys left the message box open");
            platform::postMessage(box, ui::WM_CLOSE, 0, 0);
        }
    });
    const int result = platform::shell::showMessageBoxModal(request);
    *over = true;
    return result;
}

std::string BoxKeys::takeFault() {
    std::string fault;
    fault.swap(*fault_);
    return fault;
}

}  // namespace uidrive
