// The programs the tests run beside themselves (an X server, a private message bus with the mock
// modem, gpsd under gpsfake, evolution-data-server on its bus, the program under test) end with
// the test even when it dies without its clean-up: killed, or halted as a sanitizer halts, which
// runs no destructor. Left behind, they would keep the test's output open and the test runner
// waiting. Each case starts the helper in a test process of its own, which lists every process
// it has below it and then ends abruptly; none of those processes may outlive it.
#include "platform/testkit/HelperProcess.h"
#include "platform/testkit/PrivateXServer.h"
#include "tests/app/core/gps/GpsFakeDaemon.h"
#include "tests/platform/services/sms/MockModemManager.h"
#include "tests/support/ChildProcess.h"

#if TRASA_HAVE_ECAL
#include "tests/app/core/devices/EvolutionSession.h"
#endif

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace pelorvant {
namespace {

namespace fs = std::filesystem;

struct ProcessInfo {
    pid_t parent = 0;
    pid_t group = 0;
    char state = 0;
    std::string name;
};

std::optional<ProcessInfo> processInfo(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return std::nullopt;
    const auto open = stat.find('(');
    const auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
        return std::nullopt;
    ProcessInfo info;
    info.name = stat.substr(open + 1, close - open - 1);
    std::istringstream rest(stat.substr(close + 1));
    rest >> info.state >> info.parent >> info.group;
    return info;
}

// Every live process below this one, and every one in a process group one of them leads (a
// bus daemon's services leave their parent for init but stay in its group), as pid and name.
std::vector<std::pair<pid_t, std::string>> descendants() {
    std::map<pid_t, ProcessInfo> all;
    if (DIR* proc = ::opendir("/proc")) {
        while (dirent* entry = ::readdir(proc)) {
            const std::string name = entry->d_name;
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            if (const auto info = processInfo(std::stoi(name)))
                all[std::stoi(name)] = *info;
        }
        ::closedir(proc);
    }
    std::map<pid_t, std::string> found;
    std::vector<pid_t> parents{::getpid()};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const auto& [pid, info] : all) {
            if (info.parent == parent && info.state != 'Z' && found.emplace(pid, info.name).second)
                parents.push_back(pid);
        }
    }
    for (const auto& [pid, info] : all) {
        if (info.state != 'Z' && info.group != ::getpgrp() && found.contains(info.group))
            found.emplace(pid, info.name);
    }
    return {found.begin(), found.end()};
}

bool gone(pid_t pid) {
    const auto info = processInfo(pid);
    return !info || info->state == 'Z';
}

bool onPath(const std::string& program) {
    return !platform::testkit::detail::findProgram(program).empty();
}

// A helper as a test starts it: what it needs on the machine, how it starts (the objects stay
// alive until the process ends), and the names (as /proc shows them) of processes it must have.
struct HelperCase {
    const char* what;
    std::function<bool()> available;
    std::function<bool()> start;
    std::vector<std::string> expected;
};

void PrintTo(const HelperCase& helper, std::ostream* out) {
    *out << helper.what;
}

std::vector<HelperCase> helperCases() {
    std::vector<HelperCase> cases;
    cases.push_back({"XServer",
                     [] { return onPath("Xvfb"); },
                     [] { return !(new platform::testkit::PrivateXServer)->display().empty(); },
                     {"Xvfb"}});
    cases.push_back({"MockModemOnAPrivateBus",
                     [] { return onPath("dbus-daemon"); },
                     [] { return (new platform::services::testing::MockModemManager("{}"))->up(); },
                     {"dbus-daemon", "python3"}});
    cases.push_back({"GpsdUnderGpsfake",
                     [] { return onPath("gpsfake") && onPath("gpsd"); },
                     [] {
                         auto* gpsd = new testing::GpsFakeDaemon(
                             TRASA_SOURCE_DIR "/tests/fixtures/gps/near-main-station.nmea");
                         return gpsd->waitUntilListening(std::chrono::seconds(30));
                     },
                     {"gpsfake", "gpsd"}});
#if TRASA_HAVE_ECAL
    cases.push_back({"CalendarServerOnItsBus",
                     [] { return fs::exists("/usr/libexec/evolution-source-registry"); },
                     [] {
                         auto* session = new trasa::testing::EvolutionSession;
                         // Reading the calendar has the bus start the registry and the calendar
                         // factory.
                         return session->up() && (session->events(), true);
                     },
                     {"dbus-daemon", "evolution-sourc", "evolution-calen"}});
#endif
    cases.push_back(
        {"ProgramUnderTest",
         [] { return fs::exists("/bin/sleep"); },
         [] { return (new trasa::testing::ChildProcess("/bin/sleep", {"600"}))->started(); },
         {"sleep"}});
    return cases;
}

enum class Ending { Killed, Halted };

// The list of processes the test process below writes before it ends.
fs::path recordOf(pid_t testProcess) {
    return fs::path(::testing::TempDir()) / ("helpers-of-" + std::to_string(testProcess));
}

class HelperProcesses : public ::testing::TestWithParam<std::tuple<HelperCase, Ending>> {};

TEST_P(HelperProcesses, EndWithATestThatDiesWithoutItsCleanUp) {
    const auto& [helper, ending] = GetParam();
    if (!helper.available())
        GTEST_SKIP() << helper.what << " cannot run on this machine";
    // A new process runs the test's start again: nothing of this one (threads, buses) is in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path record = recordOf(::getpid());
    fs::remove(record);
    const auto dieAfterStarting = [&helper = helper, ending = ending] {
        const bool up = helper.start();
        {
            std::ofstream out(recordOf(::getppid()));
            out << (up ? "up" : "down") << "\n";
            for (const auto& [pid, name] : descendants())
                out << pid << " " << name << "\n";
        }
        // A sanitizer's halt ends the process at once, with its own exit code.
        if (ending == Ending::Halted)
            ::_exit(66);
        ::raise(SIGKILL);
    };
    if (ending == Ending::Killed)
        EXPECT_EXIT(dieAfterStarting(), ::testing::KilledBySignal(SIGKILL), "");
    else
        EXPECT_EXIT(dieAfterStarting(), ::testing::ExitedWithCode(66), "");

    std::ifstream in(record);
    std::string state;
    ASSERT_TRUE(std::getline(in, state)) << "the test process wrote no list";
    ASSERT_EQ(state, "up") << helper.what << " did not start";
    std::vector<std::pair<pid_t, std::string>> started;
    pid_t pid = 0;
    std::string name;
    while (in >> pid && std::getline(in >> std::ws, name))
        started.emplace_back(pid, name);
    fs::remove(record);
    for (const std::string& expected : helper.expected) {
        EXPECT_TRUE(
            std::ranges::any_of(started, [&](const auto& p) { return p.second == expected; }))
            << expected << " was not running below the test: " << ::testing::PrintToString(started);
    }
    const auto left = [&] {
        std::vector<std::string> names;
        for (const auto& [p, n] : started) {
            if (!gone(p))
                names.push_back(std::to_string(p) + " " + n);
        }
        return names;
    };
    EXPECT_TRUE(
        trasa::testing::eventually([&] { return left().empty(); }, std::chrono::seconds(15)))
        << "left behind: " << ::testing::PrintToString(left());
    for (const auto& [p, n] : started) {
        if (!gone(p))
            ::kill(p, SIGKILL);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHelper, HelperProcesses,
                         ::testing::Combine(::testing::ValuesIn(helperCases()),
                                            ::testing::Values(Ending::Killed, Ending::Halted)),
                         [](const ::testing::TestParamInfo<std::tuple<HelperCase, Ending>>& info) {
                             return std::string(std::get<0>(info.param).what) +
                                    (std::get<1>(info.param) == Ending::Killed ? "Killed"
                                                                               : "Halted");
                         });

}  // namespace
}  // namespace pelorvant
