#pragma once
// A program run by a test as a separate process, with its own arguments and extra environment
// entries; killed and reaped when the object goes unless it has ended and been waited for.
#include "platform/testkit/HelperProcess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace trasa::testing {

class ChildProcess {
public:
    // Starts program with args; environment entries "NAME=value" replace or join the test's.
    // The process dies with the test when the test ends without its clean-up. With ownGroup it
    // leads a process group of its own: one the test stops is then never continued by the
    // kernel when the test's group is left without its parent (an orphaned group with a stopped
    // member gets SIGHUP and SIGCONT).
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment = {}, bool ownGroup = false) {
        std::vector<std::string> argv{program.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = platform::testkit::spawnTiedChild(
            {.argv = argv, .environment = environment, .ownGroup = ownGroup});
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exitCode_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }

    // The exit code once the process ends within the limit (a signal gives 128 + its number);
    // nothing when it still runs then.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        if (exitCode_ || pid_ <= 0)
            return exitCode_;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return exitCode_;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Kills the process and waits until it has gone.
    void kill() {
        if (pid_ > 0 && !exitCode_) {
            ::kill(pid_, SIGKILL);
            waitForExit();
        }
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Polls until the condition holds or the limit passes; the condition's last answer.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace trasa::testing
