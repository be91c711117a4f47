#include "tools/uidrive/MenuSweep.h"

#include "tools/uidrive/LayoutCheck.h"

#include "platform/draw/Utf.h"
#include "platform/shell/Menu.h"
#include "platform/shell/MenuBar.h"
#include "platform/ui/VirtualKeys.h"

namespace uidrive {

namespace ui = platform::ui;
namespace shell = platform::shell;

namespace {

bool selectable(const shell::MenuItem* item) {
    return item != nullptr && item->kind != shell::MenuItem::Kind::Separator && !item->grayed;
}

std::string checked(platform::WindowHandle frame, const std::string& where) {
    const std::string faults = layoutFaults(frame);
    return faults.empty() ? faults : "the screen is not whole with " + where + ":\n" + faults;
}

// Highlights the open popup's items one by one and walks each submenu; the popup stays open.
std::string walkPopup(platform::testkit::UiTestKit& kit, platform::WindowHandle frame,
                      const shell::Menu& menu, const std::string& path) {
    for (int i = 0; i < menu.count(); ++i) {
        const shell::MenuItem* item = menu.item(i);
        if (!selectable(item))
            continue;
        const std::string here = path + " > \"" + platform::draw::toUtf8(item->text) + "\"";
        kit.key(ui::VK_DOWN);
        if (std::string failed = checked(frame, here); !failed.empty())
            return failed;
        if (item->kind != shell::MenuItem::Kind::Popup || !item->popup)
            continue;
        const std::size_t open = shell::openMenuPopups().size();
        kit.key(ui::VK_RIGHT);
        if (shell::openMenuPopups().size() != open + 1)
            return "the submenu" + here + " did not open";
        if (std::string failed = checked(frame, here); !failed.empty())
            return failed;
        if (std::string failed = walkPopup(kit, frame, *item->popup, here); !failed.empty())
            return failed;
        kit.key(ui::VK_LEFT);
        if (shell::openMenuPopups().size() != open)
            return "the submenu" + here + " did not close";
    }
    return {};
}

}  // namespace

std::string sweepMenu(platform::testkit::UiTestKit& kit, platform::WindowHandle frame) {
    const shell::MenuPtr bar = shell::menuBarMenu(shell::findMenuBar(frame));
    if (!bar)
        return "the screen has no menu bar";
    int popups = 0;
    for (int key = 0; key < 2 && key < bar->count(); ++key) {
        const shell::MenuItem* item = bar->item(key);
        if (!selectable(item) || item->kind != shell::MenuItem::Kind::Popup || !item->popup)
            continue;
        ++popups;
        const std::string here = "the menu \"" + platform::draw::toUtf8(item->text) + "\"";
        kit.key(key == 0 ? ui::VK_TSOFT1 : ui::VK_TSOFT2);
        if (shell::openMenuPopups().size() != 1)
            return here + " did not open";
        if (std::string failed = checked(frame, here); !failed.empty())
            return failed;
        if (std::string failed = walkPopup(kit, frame, *item->popup, here); !failed.empty())
            return failed;
        kit.key(ui::VK_LEFT);
        if (!shell::openMenuPopups().empty())
            return here + " did not close";
    }
    return popups > 0 ? std::string() : "no soft key opens a menu";
}

}  // namespace uidrive
