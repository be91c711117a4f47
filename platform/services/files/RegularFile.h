#pragma once
// Files that another program could replace (the data and configuration folders, the runtime
// folder) are opened here so that the open itself never waits: a plain open of a FIFO waits for
// a writer for ever, and one of a terminal or a device may wait too. The file is opened with
// O_NONBLOCK, kept only when it is a regular file, and then read and written as usual.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::services {

// An open descriptor of a regular file, or -1 (errno EINVAL when the path names a file of
// another kind). flags: the access and creation flags (O_RDONLY,
// O_RDWR | O_CREAT, O_NOFOLLOW, ...); O_NONBLOCK, O_NOCTTY and O_CLOEXEC are added, and
// O_NONBLOCK is cleared again once the file is known to be regular.
int openRegularFile(const std::filesystem::path& file, int flags, mode_t mode = 0600);

// The whole file when it is a regular file of at most maxBytes bytes; none otherwise or when it
// cannot be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           int flags = 0);

}  // namespace platform::services
