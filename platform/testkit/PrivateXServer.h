#pragma once
// A private X server (Xvfb) on a free display number, for tests and benchmarks that run the
// SDL backend; stopped with the object, or with the process when it ends without its clean-up.
// display() is empty when none could be started.

#include "platform/testkit/HelperProcess.h"

#include <sys/types.h>

#include <string>

namespace platform::testkit {

class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer() = default;
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty.
    const std::string& display() const { return display_; }
    // The server's process group; -1 when none runs.
    pid_t group() const { return server_.group(); }

private:
    HelperProcess server_;
    std::string display_;
};

}  // namespace platform::testkit
