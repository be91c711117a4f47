#include "app/program/FirstUse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace pelorvant {
namespace {

namespace fs = std::filesystem;

class FirstUseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "firstuse-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        sample = root / "bin" / ".." / "data" / "sample.jz";
        fs::create_directories(root / "bin");
        fs::create_directories(sample.parent_path());
        std::ofstream(sample, std::ios::binary) << "sample bytes";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    fs::path sample;
};

// The sample is named as the downloader names a timetable of its title, so that its update
// replaces it; the data folder lies in a home named with Czech letters.
TEST_F(FirstUseTest, AnEmptyOrMissingDataFolderGetsTheSampleUnderItsTitle) {
    const fs::path data = root / "ji\u0159\u00ED" / "D\u00E1ta u\u017Eivatele" / "data";
    fs::path asked;
    EXPECT_EQ(
        installSampleTimetable(data, bundledSamplePath(root / "bin"),
                               [&asked](const fs::path& file) {
                                   asked = file;
                                   return std::u16string(u"MHD Lipov\u00E1 nad S\u00E1zavou 26");
                               }),
        SampleInstall::Installed);
    EXPECT_EQ(asked, bundledSamplePath(root / "bin"));
    const fs::path installed = data / "MHD Lipov\u00E1 nad S\u00E1zavou 26.jz";
    std::ifstream in(installed, std::ios::binary);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "sample bytes");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(data))
        files.push_back(entry.path());
    EXPECT_EQ(files, std::vector<fs::path>{installed}) << "no sample.jz, no partial copy";
}

// A title that could not name a file keeps the sample's own name.
TEST_F(FirstUseTest, ATitleUnfitForAFileNameKeepsTheSampleName) {
    for (const std::u16string title : {u"", u"MHD a/b", u"..", u"MHD\u0007"}) {
        const fs::path data = root / "unfit";
        fs::remove_all(data);
        EXPECT_EQ(installSampleTimetable(data, sample, [&](const fs::path&) { return title; }),
                  SampleInstall::Installed);
        EXPECT_TRUE(fs::is_regular_file(data / "sample.jz"));
    }
}

TEST_F(FirstUseTest, AFolderWithATimetableIsLeftAlone) {
    const fs::path data = root / "data2";
    fs::create_directories(data);
    std::ofstream(data / "mine.jz", std::ios::binary) << "\x27\xBC\x86\xAA rest of a timetable";
    EXPECT_EQ(installSampleTimetable(data, sample, {}), SampleInstall::NotNeeded);
    EXPECT_FALSE(fs::exists(data / "sample.jz"));
}

// An interrupted copy or a saved error page is no timetable: the sample comes all the same.
TEST_F(FirstUseTest, FilesThatAreNoTimetablesDoNotCount) {
    const fs::path data = root / "data4";
    fs::create_directories(data);
    std::ofstream(data / "empty.jz");
    std::ofstream(data / "page.jz") << "<html>Not found</html>";
    EXPECT_EQ(installSampleTimetable(data, sample, {}), SampleInstall::Installed);
    EXPECT_TRUE(fs::exists(data / "sample.jz"));
    EXPECT_TRUE(fs::exists(data / "empty.jz"));  // the user's files stay
}

// A copy that cannot be made (here the temporary name is taken by a folder, as a full disk
// would refuse the bytes) is reported, and nothing is left that looks like a timetable.
TEST_F(FirstUseTest, AFailedCopyIsReported) {
    const fs::path data = root / "data5";
    fs::create_directories(data / "sample.jz.part" / "x");
    EXPECT_EQ(installSampleTimetable(data, sample, {}), SampleInstall::Failed);
    EXPECT_FALSE(fs::exists(data / "sample.jz"));
    EXPECT_NE(sampleNotCopiedText(data).find(u"nepoda\u0159ilo zkop\u00EDrovat"),
              std::u16string::npos);
}

TEST_F(FirstUseTest, WithoutTheSampleNothingChanges) {
    const fs::path data = root / "data3";
    EXPECT_EQ(installSampleTimetable(data, root / "nowhere.jz", {}), SampleInstall::NotNeeded);
    EXPECT_FALSE(fs::exists(data / "sample.jz"));
}

TEST_F(FirstUseTest, ASampleBesideTheProgramIsPreferred) {
    std::ofstream(root / "bin" / "sample.jz") << "y";
    EXPECT_EQ(bundledSamplePath(root / "bin"), root / "bin" / "sample.jz");
}

}  // namespace
}  // namespace pelorvant
