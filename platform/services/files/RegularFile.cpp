#include "platform/services/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace platform::services {

int openRegularFile(const std::filesystem::path& file, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           int flags) {
    const int fd = openRegularFile(file, O_RDONLY | flags);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[8192];
    bool whole = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (n == 0) {
            whole = true;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes)
            break;
    }
    ::close(fd);
    if (!whole)
        return std::nullopt;
    return text;
}

}  // namespace platform::services
