// File names are the file system's bytes from the folder listing to the engine and back: a name
// with Czech letters, one in another script, one that is not UTF-8 at all and a twin written in
// the old 8-bit code page each stand for their own file.
#include "app/core/TimetableData.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

namespace pelorvant {
namespace {

namespace fs = std::filesystem;
using testing::RealEngineTest;

const fs::path kFixtures = TRASA_FIXTURE_DIR;

struct NamedFile {
    const char* name;     // as the folder holds it, byte for byte
    const char* fixture;  // the timetable it holds
    std::u16string title;
};

const std::vector<NamedFile>& namedFiles() {
    static const std::vector<NamedFile> files = {
        {"Lipov\xC3\xA1.jz", "kraj-jihocesky.jz", u"Jiho\u010Desk\u00FD kraj 26"},
        {"\xC5\xBDilinsk\xC3\xBD kraj.jz", "kraj-zilinsky.jz", u"\u017Dilinsk\u00FD kraj"},
        // Cyrillic: no Windows-1250 byte exists for these letters.
        {"\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2.jz", "city_v40.jz", u"MHD Horn\u00ED Lhota 07"},
        // Not UTF-8: a byte of the old 8-bit code page left in a name.
        {"Lipov\xE1.jz", "st-town.jz", u"MHD Lhota"},
    };
    return files;
}

class FileSystemNamesTest : public RealEngineTest {
protected:
    void useDataFolder(const fs::path& folder) {
        settings.dataFolder = folder;
        fs::create_directories(folder);
        createEngine();
    }
    void install(const NamedFile& file) {
        fs::copy_file(kFixtures / file.fixture, settings.dataFolder / file.name,
                      fs::copy_options::overwrite_existing);
    }
    // The header read from the path, or null when no header came from it.
    const TimetableHeaderInfo* headerOf(const TimetableData& data, const fs::path& path) {
        for (const TimetableHeaderInfo& h : data.headers())
            if (h.filePath == path)
                return &h;
        return nullptr;
    }
    platform::services::MemoryRegistry registry;
    testing::RecordingNotice notice;
};

// Every file of a data folder named with Czech letters is listed, read from its own path, and
// can be checked and loaded; the 8-bit twin of "Lipová.jz" is a file of its own.
TEST_F(FileSystemNamesTest, EveryFileIsListedCheckedAndLoadedWhateverItsName) {
    useDataFolder(folder.path() / "D\xC3\xA1ta u\xC5\xBEivatele" / "pelorvant");
    for (const NamedFile& file : namedFiles())
        install(file);
    TimetableData data(api(), settings, registry, notice);
    data.loadHeaders();
    ASSERT_EQ(data.headers().size(), namedFiles().size());
    for (const NamedFile& file : namedFiles()) {
        const fs::path path = settings.dataFolder / file.name;
        const TimetableHeaderInfo* header = headerOf(data, path);
        ASSERT_NE(header, nullptr) << path;
        // The twin shows its own timetable, not that of the file whose name it resembles.
        EXPECT_EQ(header->title, file.title) << path;
        std::u16string checkedTitle;
        EXPECT_EQ(data.checkTimetableFile(path, platform::kNullWindow, checkedTitle), 0) << path;
        EXPECT_EQ(checkedTitle, file.title) << path;
    }

    // Each loads as a set of its own.
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(data.headers().size());
         ++index) {
        std::int32_t set = -1;
        std::int32_t failing = -1;
        ASSERT_EQ(api().api_nactiSestavuJizdnichRadu(&index, 1, &set, &failing, 0), ENGINE_OK);
        EXPECT_GE(set, 0) << data.headers()[static_cast<std::size_t>(index)].filePath;
        if (set >= 0)
            api().api_zrusSestavuJizdnichRadu(set);
    }
}

// The settings file lives in the data folder whatever script the folder is named in.
TEST_F(FileSystemNamesTest, TheSettingsAreSavedInAFolderNamedInAnyScript) {
    for (const char* name : {"D\xC3\xA1ta u\xC5\xBEivatele", "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2",
                             "Karta\xE8"
                             "1"}) {
        useDataFolder(folder.path() / name / "data");
        TimetableData data(api(), settings, registry, notice);
        ASSERT_TRUE(data.createEngine());
        EngineIni ini(api());
        ASSERT_TRUE(ini.writeInt(u"setup", u"qb1", 4));
        ASSERT_TRUE(ini.flush()) << name;
        EXPECT_TRUE(fs::is_regular_file(settings.dataFolder / "nastaveni.ini")) << name;
    }
    // Nothing was written beside the folders under a name converted to another code page.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"D\xC3\xA1ta u\xC5\xBEivatele",
                                               "Karta\xE8"
                                               "1",
                                               "data", "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2"}));
}

}  // namespace
}  // namespace pelorvant
