#include "app/shell/BackKey.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/core/MessageLoop.h"
#include "platform/shell/ShellMessages.h"
#include "platform/ui/WindowTree.h"

namespace pelorvant {

namespace ui = platform::ui;
namespace controls = platform::controls;

bool deliverBackKey(platform::WindowHandle focus, platform::WindowHandle frame) {
    // The platform's combo box knows no Back key: its dropped list closes without a choice.
    if (focus != platform::kNullWindow && ui::getClassName(focus) == controls::kComboBoxClass &&
        platform::sendMessage(focus, controls::CB_GETDROPPEDSTATE, 0, 0) != 0) {
        platform::sendMessage(focus, controls::CB_SHOWDROPDOWN, 0, 0);
        return true;
    }
    for (platform::WindowHandle w = focus; w != platform::kNullWindow && w != frame;) {
        if (platform::sendMessage(w, platform::shell::WM_HOTKEY, 0, 0) != 0)
            return true;
        // From a popup (a choice asked over a view) on to the window it was opened over.
        const platform::WindowHandle parent = ui::getParent(w);
        w = parent != platform::kNullWindow ? parent : ui::getOwner(w);
    }
    return false;
}

}  // namespace pelorvant
