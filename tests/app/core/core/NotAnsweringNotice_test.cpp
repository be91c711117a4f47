#include "app/core/NotAnsweringNotice.h"

#include "CoreTestSupport.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/StringTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pelorvant {
namespace {

namespace fs = std::filesystem;

class NotAnsweringNoticeTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::resources::useStringTable(nullptr, 0);
        platform::resources::useMenuTemplates(nullptr, 0);
    }
    testing::TempFolder folder;
};

// The box is in the language the settings file gives, read as text (the running instance owns
// the engine): Slovak for a Slovak user, Czech without settings or with a language the
// program does not know; the settings file is left as it was.
TEST_F(NotAnsweringNoticeTest, TheBoxSpeaksTheLanguageOfTheSettings) {
    const struct {
        const char* what;
        const char* settings;  // nullptr: no settings file
        std::u16string_view begins;
    } cases[] = {
        {"Slovak", "[setup]\r\n   language=1\r\n\r\n", u"Aplik\u00E1cia je u\u017E spusten\u00E1"},
        {"Czech", "[setup]\r\n   language=0\r\n\r\n",
         u"Aplikace je u\u017E spu\u0161t\u011Bn\u00E1"},
        {"no settings", nullptr, u"Aplikace je u\u017E spu\u0161t\u011Bn\u00E1"},
        {"unknown language", "[setup]\r\n   language=7\r\n\r\n",
         u"Aplikace je u\u017E spu\u0161t\u011Bn\u00E1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = folder.path() / c.what;
        fs::create_directories(data);
        if (c.settings != nullptr)
            testing::writeFile(data / kSettingsFileName, c.settings);
        testing::RecordingNotice notice;
        tellInstanceNotAnswering(TRASA_PROGRAM_DIR, data, notice);
        ASSERT_EQ(notice.boxes.size(), 1u);
        EXPECT_TRUE(notice.boxes[0].text.starts_with(c.begins))
            << platform::draw::toUtf8(notice.boxes[0].text);
        EXPECT_EQ(notice.boxes[0].caption, u"Pelorvant");
        if (c.settings != nullptr) {
            std::ifstream in(data / kSettingsFileName, std::ios::binary);
            EXPECT_EQ(
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                c.settings);
        }
    }
}

}  // namespace
}  // namespace pelorvant
