#include "app/core/SettingsSetAside.h"

#include "app/core/TextConversion.h"
#include "platform/resources/StringTable.h"

namespace pelorvant {
namespace {

constexpr std::uint32_t kTextProgramTitle = 128;

}  // namespace

void tellOfSettingsSetAside(const EngineIni& ini, UserNotice& notice) {
    const std::filesystem::path path = ini.setAside();
    if (path.empty()) return;
    // The file lies in the data folder beside the settings; its name is what the user looks for,
    // shown as text (a name that is not UTF-8 shows replacement characters where it is not).
    const std::u16string name = fromUtf8(path.filename().native());
    std::u16string text = platform::resources::loadResString(kTextSettingsSetAside);
    if (const auto at = text.find(u"%s"); at != std::u16string::npos) text.replace(at, 2, name);
    notice.showMessage(text, platform::resources::loadResString(kTextProgramTitle));
}

}  // namespace pelorvant
