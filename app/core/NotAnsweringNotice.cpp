#include "app/core/NotAnsweringNotice.h"

#include "app/core/AppSettings.h"
#include "app/core/IniText.h"
#include "app/core/LanguageLibrary.h"
#include "platform/resources/StringTable.h"
#include "resources/ResourceIds.h"

namespace pelorvant {
namespace {}  // namespace

std::int32_t settingsLanguage(const std::filesystem::path& settingsFile) {
    IniText ini(settingsFile);
    ini.parseFile(0);
    return AppSettings::clampedLanguage(ini.getInt("setup", "language", 0));
}

void tellInstanceNotAnswering(const std::filesystem::path& programFolder,
                              const std::filesystem::path& dataFolder, UserNotice& notice) {
    useLanguage(programFolder, settingsLanguage(dataFolder / kSettingsFileName));
    notice.showMessage(platform::resources::loadResString(kTextInstanceNotAnswering),
                       platform::resources::loadResString(kTextProgramTitle));
}

}  // namespace pelorvant
