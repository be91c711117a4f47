#pragma once
// Programs a test runs beside itself (a message bus, a mock daemon, an X server, gpsd, the
// program under test) end with the test however the test ends: at its clean-up, or when it
// dies without one (a failed check that aborts, a sanitizer's halt, a kill). Left behind, they
// would hold the test's output open and keep its runner waiting.
//
// A HelperProcess runs its program in a process group of its own under a small keeper process.
// The keeper holds the read end of a lifeline pipe whose only write end is the test's; the
// kernel closes that end when the test process goes, whichever way, and the keeper then ends
// the whole group: the helper and everything it started (gpsd under gpsfake, the services a
// bus starts on demand). spawnTiedChild starts a program as a direct child that the kernel
// kills when the test dies (its own children are its business).
//
// Header-only: tests that do not link the test kit use it as well. Between fork and exec only
// system calls run, so it is safe in a test that already has threads.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace platform::testkit {

// The name the keeper processes show (/proc/PID/comm), so a test that lists its own children
// can tell them from the program's.
inline constexpr const char* kHelperKeeperName = "helper-keeper";

// What a helper runs.
struct HelperCommand {
    // argv[0] without a slash is looked up on PATH.
    std::vector<std::string> argv;
    // "NAME=value" entries that replace or join the test's own environment.
    std::vector<std::string> environment;
    // The helper's standard output when >= 0 (for programs that print where they listen).
    int stdoutFd = -1;
    // Standard error goes to /dev/null.
    bool quiet = false;
    // The child leads a process group of its own (see ChildProcess).
    bool ownGroup = false;
};

namespace detail {

// The executable argv[0] names: itself when it has a slash, else the first match on PATH.
inline std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= folders.size()) {
        const std::size_t to = std::min(folders.find(':', from), folders.size());
        const std::string folder = folders.substr(from, to - from);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        from = to + 1;
    }
    return {};
}

// argv and the environment as execve takes them, made before the fork (no allocation after).
struct ExecImage {
    explicit ExecImage(const HelperCommand& command) : program(findProgram(command.argv.at(0))) {
        args = command.argv;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            bool replaced = false;
            for (const std::string& extra : command.environment) {
                if (entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1))
                    replaced = true;
            }
            if (!replaced)
                env.push_back(entry);
        }
        env.insert(env.end(), command.environment.begin(), command.environment.end());
        for (std::string& a : args)
            argPointers.push_back(a.data());
        argPointers.push_back(nullptr);
        for (std::string& e : env)
            envPointers.push_back(e.data());
        envPointers.push_back(nullptr);
    }
    std::string program;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::vector<char*> argPointers;
    std::vector<char*> envPointers;
};

// In a forked child: the standard streams as asked, default signal handling, then the program.
[[noreturn]] inline void execImage(const ExecImage& image, int stdoutFd, int nullFd) {
    if (stdoutFd >= 0)
        ::dup2(stdoutFd, STDOUT_FILENO);
    if (nullFd >= 0)
        ::dup2(nullFd, STDERR_FILENO);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(image.program.c_str(), image.argPointers.data(), image.envPointers.data());
    ::_exit(127);
}

inline void pause(long milliseconds) {
    timespec t{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    ::nanosleep(&t, nullptr);
}

inline int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The keeper's life, in the forked keeper: start the helper in its own group, report its pid,
// wait until the lifeline breaks or the helper ends, then end the group.
[[noreturn]] inline void runKeeper(const ExecImage& image, int stdoutFd, int nullFd, int lifeline,
                                   int report) {
    ::prctl(PR_SET_NAME, kHelperKeeperName, 0, 0, 0);
    const pid_t helper = ::fork();
    if (helper == 0) {
        ::setpgid(0, 0);
        execImage(image, stdoutFd, nullFd);
    }
    if (helper < 0)
        ::_exit(127);
    ::setpgid(helper, helper);
    (void)!::write(report, &helper, sizeof helper);
    // Nothing of the test stays open here but the lifeline: other keepers' lifelines and the
    // test's pipes close when their owners go, not when this keeper does.
    if (lifeline != 3) {
        ::dup2(lifeline, 3);
        lifeline = 3;
    }
    if (::syscall(SYS_close_range, 4U, ~0U, 0U) != 0) {
        // A kernel without close_range: every descriptor a test may have open.
        for (int fd = 4; fd < 4096; ++fd)
            ::close(fd);
    }
    int status = 0;
    bool ended = false;
    for (;;) {
        pollfd watch{lifeline, POLLIN, 0};
        if (::poll(&watch, 1, 100) > 0)
            break;
        if (::waitpid(helper, &status, WNOHANG) == helper) {
            ended = true;
            break;
        }
    }
    ::kill(-helper, SIGTERM);
    for (int i = 0; i < 300 && !ended; ++i) {
        if (::waitpid(helper, &status, WNOHANG) == helper)
            ended = true;
        else
            pause(10);
    }
    ::kill(-helper, SIGKILL);
    if (!ended)
        ::waitpid(helper, &status, 0);
    ::_exit(exitCodeOf(status));
}

}  // namespace detail

class HelperProcess {
public:
    HelperProcess() = default;
    explicit HelperProcess(const HelperCommand& command) { start(command); }
    ~HelperProcess() { stop(); }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Starts the command (after stopping the last one); false when its program is not found
    // or no process could be made.
    bool start(const HelperCommand& command) {
        stop();
        const detail::ExecImage image(command);
        if (image.program.empty())
            return false;
        int lifeline[2];
        int report[2];
        if (::pipe2(lifeline, O_CLOEXEC) != 0)
            return false;
        if (::pipe2(report, O_CLOEXEC) != 0) {
            ::close(lifeline[0]);
            ::close(lifeline[1]);
            return false;
        }
        const int nullFd = command.quiet ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
        keeper_ = ::fork();
        if (keeper_ == 0) {
            ::close(lifeline[1]);
            ::close(report[0]);
            detail::runKeeper(image, command.stdoutFd, nullFd, lifeline[0], report[1]);
        }
        ::close(lifeline[0]);
        ::close(report[1]);
        if (nullFd >= 0)
            ::close(nullFd);
        if (keeper_ > 0) {
            lifeline_ = lifeline[1];
            pid_t helper = -1;
            ssize_t n;
            do {
                n = ::read(report[0], &helper, sizeof helper);
            } while (n < 0 && errno == EINTR);
            group_ = n == sizeof helper ? helper : -1;
        } else {
            ::close(lifeline[1]);
        }
        ::close(report[0]);
        if (keeper_ > 0 && group_ <= 0)
            stop();
        return keeper_ > 0;
    }

    // The helper's process group (its own pid); -1 when none was started.
    pid_t group() const { return group_; }
    bool started() const { return keeper_ > 0; }

    // Whether the helper still runs (its keeper ends as soon as it does).
    bool running() {
        if (keeper_ <= 0 || exitCode_)
            return false;
        int status = 0;
        if (::waitpid(keeper_, &status, WNOHANG) == keeper_) {
            exitCode_ = detail::exitCodeOf(status);
            return false;
        }
        return true;
    }

    // Ends the helper's group (a polite signal, then a kill after a few seconds) and waits for
    // it; the helper's exit code, when one was started.
    std::optional<int> stop() {
        if (lifeline_ >= 0) {
            ::close(lifeline_);
            lifeline_ = -1;
        }
        if (keeper_ > 0 && !exitCode_) {
            int status = 0;
            while (::waitpid(keeper_, &status, 0) < 0 && errno == EINTR) {
            }
            exitCode_ = detail::exitCodeOf(status);
        }
        keeper_ = -1;
        group_ = -1;
        return std::exchange(exitCode_, std::nullopt);
    }

private:
    pid_t keeper_ = -1;
    pid_t group_ = -1;
    int lifeline_ = -1;
    std::optional<int> exitCode_;
};

// Starts the command as a direct child that the kernel kills when this process ends; the
// child's pid, or -1 (errno set) when it could not be started. Call it from a thread that
// outlives the child: the kernel ties the child to the thread that made it.
inline pid_t spawnTiedChild(const HelperCommand& command) {
    const detail::ExecImage image(command);
    if (image.program.empty()) {
        errno = ENOENT;
        return -1;
    }
    int failure[2];
    if (::pipe2(failure, O_CLOEXEC) != 0)
        return -1;
    const pid_t parent = ::getpid();
    const int nullFd = command.quiet ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(failure[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
        // The parent may have gone before the tie was made.
        if (::getppid() != parent)
            ::_exit(127);
        if (command.ownGroup)
            ::setpgid(0, 0);
        if (command.stdoutFd >= 0)
            ::dup2(command.stdoutFd, STDOUT_FILENO);
        if (nullFd >= 0)
            ::dup2(nullFd, STDERR_FILENO);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(image.program.c_str(), image.argPointers.data(), image.envPointers.data());
        const int error = errno;
        (void)!::write(failure[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(failure[1]);
    if (nullFd >= 0)
        ::close(nullFd);
    if (child < 0) {
        ::close(failure[0]);
        return -1;
    }
    // The pipe closes on a successful exec; an error number in it means the exec failed.
    int error = 0;
    ssize_t n;
    do {
        n = ::read(failure[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(failure[0]);
    if (n == sizeof error) {
        ::waitpid(child, nullptr, 0);
        errno = error;
        return -1;
    }
    return child;
}

}  // namespace platform::testkit
