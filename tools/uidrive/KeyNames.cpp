#include "tools/uidrive/KeyNames.h"

#include "platform/ui/VirtualKeys.h"

namespace uidrive {

namespace ui = platform::ui;

const std::map<std::string, std::uint32_t>& keyNames() {
    static const std::map<std::string, std::uint32_t> names = {
        {"LEFT", ui::VK_LEFT},   {"RIGHT", ui::VK_RIGHT},   {"UP", ui::VK_UP},
        {"DOWN", ui::VK_DOWN},   {"RETURN", ui::VK_RETURN}, {"ENTER", ui::VK_RETURN},
        {"BACK", ui::VK_ESCAPE}, {"ESCAPE", ui::VK_ESCAPE}, {"SPACE", ui::VK_SPACE},
        {"TAB", ui::VK_TAB},     {"SOFT1", ui::VK_TSOFT1},  {"SOFT2", ui::VK_TSOFT2},
    };
    return names;
}

}  // namespace uidrive
