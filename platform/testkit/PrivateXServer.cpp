#include "platform/testkit/PrivateXServer.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace platform::testkit {

PrivateXServer::PrivateXServer() {
    for (int n = 140 + static_cast<int>(getpid() % 50); n < 240 && display_.empty(); n += 7) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists(socket) ||
            std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
            continue;
        }
        const std::string display = ":" + std::to_string(n);
        if (!server_.start(
                {.argv = {"Xvfb", display, "-screen", "0", "800x800x24", "-nolisten", "tcp"},
                 .quiet = true})) {
            return;  // no Xvfb on this machine
        }
        for (int i = 0; i < 100 && !std::filesystem::exists(socket) && server_.running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        if (std::filesystem::exists(socket) && server_.running()) {
            display_ = display;
        } else {
            server_.stop();
        }
    }
}

}  // namespace platform::testkit
