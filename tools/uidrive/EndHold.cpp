#include "tools/uidrive/EndHold.h"

#include "app/core/PrivateMessages.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/core/DeliveryHold.h"
#include "platform/core/MessageLoop.h"
#include "platform/draw/Utf.h"
#include "platform/ui/WindowTree.h"

#include <cstdint>
#include <map>

namespace uidrive {

namespace {

// The message each worker ends with (the GPS receiver's: it gave up).
const std::map<std::string, std::uint32_t>& endMessages() {
    static const std::map<std::string, std::uint32_t> messages{
        {"search", pelorvant::WM_SEARCH_DONE},
        {"load", pelorvant::WM_LOADING_DONE},
        {"download", pelorvant::WM_DOWNLOAD_DONE},
        {"gps", pelorvant::WM_GPS_STOPPED},
    };
    return messages;
}

// The first button with that text in the tree, shown or not.
platform::WindowHandle findButton(platform::WindowHandle root, const std::u16string& text) {
    namespace ui = platform::ui;
    if (ui::getClassName(root) == platform::controls::kButtonClass &&
        ui::getWindowText(root) == text)
        return root;
    for (const platform::WindowHandle child : ui::getChildren(root)) {
        if (const platform::WindowHandle found = findButton(child, text);
            found != platform::kNullWindow)
            return found;
    }
    return platform::kNullWindow;
}

}  // namespace

std::string holdEnd(const std::string& worker) {
    const auto it = endMessages().find(worker);
    if (it == endMessages().end())
        return "no worker ends with " + worker;
    platform::holdNextDelivery(it->second);
    return {};
}

std::string waitForHeldEnd(std::chrono::milliseconds patience, const std::function<void()>& pump) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!platform::waitForHeldDelivery(1)) {
        if (std::chrono::steady_clock::now() > deadline)
            return "no worker's end reached the hold";
        pump();
    }
    return {};
}

std::string clickButtonBeforeHeldEnd(platform::WindowHandle frame, const std::string& text) {
    // Only the moment of a held end lets a tap reach a view that is no longer shown; any
    // other time a button is tapped where it shows (tap-window).
    if (!platform::waitForHeldDelivery(0))
        return "click-button needs a held end (hold-end)";
    const platform::WindowHandle button = findButton(frame, platform::draw::fromUtf8(text));
    if (button == platform::kNullWindow)
        return "no button \"" + text + "\"";
    platform::sendMessage(button, platform::controls::BM_CLICK, 0, 0);
    return {};
}

void releaseEndHold() {
    platform::releaseHeldDelivery();
}

}  // namespace uidrive
