// The built program and the programs it starts: each one's end is collected, so however often
// the user asks for Help, no defunct child of the program stays behind.
#include "tests/app/program/RealProgram.h"
#include "tests/support/ProcessChildren.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pelorvant {
namespace {

namespace fs = std::filesystem;
using RealProgramChildren = testing::RealProgramTest;
using testing::kScreenPatience;

using trasa::testing::childrenOf;

// Lines in a file; 0 when there is none.
int linesIn(const fs::path& file) {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

TEST_F(RealProgramChildren, HelpLeavesNoDefunctChildBehind) {
    const fs::path xdgOpen = "/usr/bin/xdg-open";
    if (!fs::exists(xdgOpen))
        GTEST_SKIP() << "no xdg-open to hand the help page to";
    // The browser xdg-open hands the page to only notes it; no desktop's applications are
    // found, so that nothing else takes the page first.
    const fs::path browser = home / "prohlížeč";
    const fs::path opened = home / "otevřeno";
    std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    fs::create_directories(home / "žádné-aplikace");
    answeredBefore();
    auto program =
        start({}, {"BROWSER=" + browser.string(),
                   "XDG_CURRENT_DESKTOP=", "XDG_DATA_DIRS=" + (home / "žádné-aplikace").string()});
    const unsigned long window = windowWithContent();
    ASSERT_NE(window, 0u);
    formShown(window);
    for (int asked = 1; asked <= 2; ++asked) {
        // "Menu", up to its last item but one ("Nápověda"), its popup, and its first item.
        for (const char* key : {"F2", "Up", "Up", "Right", "Down", "Return"})
            input.key(key);
        ASSERT_TRUE(
            trasa::testing::eventually([&] { return linesIn(opened) == asked; }, kScreenPatience))
            << "the help page was not handed on";
        // xdg-open has ended once nothing the program started is running any more.
        ASSERT_TRUE(trasa::testing::eventually(
            [&] {
                for (const trasa::testing::ProcessChild& child : childrenOf(program->pid())) {
                    if (child.state != 'Z')
                        return false;
                }
                return true;
            },
            kScreenPatience));
        EXPECT_TRUE(trasa::testing::eventually([&] { return childrenOf(program->pid()).empty(); },
                                               std::chrono::seconds(5)))
            << "a defunct child after Help number " << asked;
    }
    EXPECT_NE(std::string::npos, [&] {
        std::ifstream in(opened);
        std::string first;
        std::getline(in, first);
        return first.find("help");
    }()) << "the page handed on is the help page";
}

}  // namespace
}  // namespace pelorvant
