#include "platform/services/process/ProcessLauncher.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>

namespace platform::services {
namespace {

using trasa::testing::eventually;
using trasa::testing::readText;
using trasa::testing::TempFolder;

// The processes whose parent is this one, in any state (a defunct one included).
std::vector<pid_t> ownChildren() {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid ...: the name may hold spaces and parentheses.
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        pid_t parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == ::getpid())
            children.push_back(std::stoi(name));
    }
    return children;
}

TEST(ProcessLauncher, StartsTheProgramWithItsArgumentsInItsOwnSession) {
    TempFolder folder;
    const std::filesystem::path out = folder / "out";
    auto launcher = makeProcessLauncher();
    ASSERT_TRUE(launcher->start("/bin/sh", {"-c", "echo \"$0 $1\" $(cut -d' ' -f6 /proc/$$/stat) > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"",
                                            "restart", "two words", out.string()}));
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(out); }));
    std::string text = readText(out);
    EXPECT_TRUE(text.starts_with("restart two words ")) << text;
    EXPECT_NE(std::stoi(text.substr(18)), ::getsid(0)) << "a session of its own";
}

TEST(ProcessLauncher, TheEndOfAStartedProgramIsCollected) {
    ASSERT_TRUE(ownChildren().empty());
    auto launcher = makeProcessLauncher();
    ASSERT_TRUE(launcher->start("/bin/sh", {"-c", "exit 3"}));
    ASSERT_TRUE(launcher->start("/bin/true", {}));
    EXPECT_TRUE(eventually([] { return ownChildren().empty(); }, std::chrono::seconds(5)))
        << "a defunct child stays behind";
}

TEST(ProcessLauncher, AMissingProgramIsReportedAsNotStarted) {
    EXPECT_FALSE(makeProcessLauncher()->start("/nonexistent/program", {"restart"}));
}

}  // namespace
}  // namespace platform::services
