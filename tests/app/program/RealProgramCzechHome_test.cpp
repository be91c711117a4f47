// The built program for a user whose home is named with Czech letters ("jiří"), its data folder
// below it: the first start installs the sample under the name a download gives it, and an
// update started by the updater replaces that very file with the newer one and ends the
// program, under a private X server and with the update server on loopback.
#include "platform/services/http/LoopbackHttpServer.h"
#include "tests/app/program/RealProgram.h"
#include "tools/mkupdate/UpdateFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelorvant {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using trasa::testing::readText;

constexpr const char* kSampleFile = "MHD Lipov\u00E1 nad S\u00E1zavou 26.jz";

class RealProgramCzechHome : public testing::RealProgramTest {
protected:
    void SetUp() override {
        userHome = home / "ji\u0159\u00ED";
        data = userHome / ".local" / "share" / "pelorvant" / "data";
        RealProgramTest::SetUp();
    }
    // The program with the user's home; XDG_DATA_HOME unset (empty), so the data folder lies
    // below the home.
    std::unique_ptr<trasa::testing::ChildProcess> startAtHome(
        std::vector<std::string> args, std::vector<std::string> environment) {
        environment.insert(environment.begin(), {"HOME=" + userHome.string(), "XDG_DATA_HOME="});
        return start(std::move(args), std::move(environment));
    }
    fs::path userHome;
};

TEST_F(RealProgramCzechHome, TheUpdaterReplacesTheFirstStartsSampleInPlace) {
    const std::string newer = readText(TRASA_FIXTURE_DIR "/sample-newer.jz");
    trasa::testing::TempFolder offered;
    fs::copy_file(TRASA_FIXTURE_DIR "/sample-newer.jz", offered / kSampleFile);
    mkupdate::writeUpdateFolder({.folder = offered.path()});
    platform::services::LoopbackHttpServer server;
    server.serveFolder("/", offered.path().string());
    answeredBefore();

    // Started as the updater starts it ("allways"): after its wait it updates every timetable
    // and, the update in, ends by itself. A signal sent meanwhile would meet the program on
    // its way out, past its orderly end, so the test waits for that end instead.
    auto program = startAtHome({"allways"}, {"PELORVANT_UPDATE_SERVER=" + server.url("/")});
    ASSERT_EQ(program->waitForExit(25s + testing::kScreenPatience), 0)
        << "the updater's run did not end in order by itself";
    EXPECT_TRUE(readText(data / kSampleFile) == newer)
        << "the newer timetable did not replace the installed sample";
    // One timetable of that title: the sample was never installed under another name.
    std::vector<std::string> timetables;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().extension() == ".jz")
            timetables.push_back(entry.path().filename().native());
    }
    EXPECT_EQ(timetables, std::vector<std::string>{kSampleFile});
}

}  // namespace
}  // namespace pelorvant
