#pragma once
// A child process for tests of the device services (a private message bus, a mock daemon),
// ended with everything it started when its holder goes, or when the test dies without its
// clean-up.
#include "platform/testkit/HelperProcess.h"

#include <string>
#include <vector>

namespace platform::services::testing {

class SpawnedChild {
public:
    // Starts argv with the extra environment entries; stdout goes to outFd when it is >= 0.
    bool start(std::vector<std::string> argv, const std::vector<std::string>& env, int outFd) {
        return helper_.start({.argv = std::move(argv), .environment = env, .stdoutFd = outFd});
    }

private:
    platform::testkit::HelperProcess helper_;
};

}  // namespace platform::services::testing
