#include "app/core/SettingsSetAside.h"

#include "app/core/TextConversion.h"
#include "platform/resources/StringTable.h"
#include "resources/ResourceIds.h"

#include <system_error>

namespace pelorvant {
namespace {

namespace fs = std::filesystem;

// The engine keeps "nastaveni.ini" aside as "nastaveni-odlozeny[-n].ini".
constexpr std::string_view kKeptAsidePrefix = "nastaveni-odlozeny";
constexpr std::string_view kKeptAsideExtension = ".ini";

// The newest kept-aside settings file of the data folder; "" when there is none.
std::u16string newestKeptAside(const fs::path& dataFolder) {
    std::error_code ec;
    std::string newest;
    fs::file_time_type newestTime{};
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!name.starts_with(kKeptAsidePrefix) || !name.ends_with(kKeptAsideExtension) ||
            !it->is_regular_file(typeError))
            continue;
        const fs::file_time_type time = it->last_write_time(typeError);
        if (newest.empty() || time > newestTime || (time == newestTime && name > newest)) {
            newest = name;
            newestTime = time;
        }
    }
    return fromUtf8(newest);
}

}  // namespace

void tellOfSettingsSetAside(const EngineIni& ini, const fs::path& dataFolder, UserNotice& notice) {
    // The file lies in the data folder beside the settings; its name is what the user looks for,
    // shown as text (a name that is not UTF-8 shows replacement characters where it is not).
    std::u16string name = fromUtf8(ini.setAside().filename().native());
    if (name.empty())
        name = newestKeptAside(dataFolder);
    if (name.empty() || name == ini.readString(u"setup", kSetAsideToldKey, u""))
        return;
    std::u16string text = platform::resources::loadResString(kTextSettingsSetAside);
    if (const auto at = text.find(u"%s"); at != std::u16string::npos)
        text.replace(at, 2, name);
    notice.showMessage(text, platform::resources::loadResString(kTextProgramTitle));
    if (ini.writeString(u"setup", kSetAsideToldKey, name))
        ini.flush();
}

}  // namespace pelorvant
