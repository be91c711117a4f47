#pragma once
// Runs a call that must not wait on a FIFO. When it has not come back after a generous bound
// (it is held in an open of the FIFO), the FIFO is opened from the other end so that the call
// returns and the test can fail instead of hanging; the bound is no timing goal.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace trasa::testing {

template <typename Call>
bool returnsWithoutAWriter(const std::filesystem::path& fifo, Call call,
                           std::chrono::seconds bound = std::chrono::seconds(10)) {
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(bound) == std::future_status::ready) {
        done.get();
        return true;
    }
    // Read and write at once: wakes a reader and a writer that wait in their open.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    done.wait();
    if (fd >= 0)
        ::close(fd);
    return false;
}

}  // namespace trasa::testing
