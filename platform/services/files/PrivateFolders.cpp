#include "platform/services/files/PrivateFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <system_error>
#include <vector>

namespace platform::services {

bool makePrivateFolders(const std::filesystem::path& folder) {
    if (folder.empty())
        return false;
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
        if (std::filesystem::exists(p, ec))
            break;
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
            return false;
    }
    return std::filesystem::is_directory(folder, ec);
}

bool onlyOwnerCanChange(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    const bool owner = st.st_uid == ::geteuid() || st.st_uid == 0;
    // A link's own mode means nothing; who owns the folder it lies in decides.
    if (S_ISLNK(st.st_mode))
        return owner;
    return owner && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool closeOwnFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool closed = ::fstat(fd, &st) == 0;
    if (closed && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        closed = ::fchmod(fd, st.st_mode & 07777 & ~(S_IWGRP | S_IWOTH)) == 0;
    else if (closed)
        closed =
            (st.st_uid == ::geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    ::close(fd);
    return closed;
}

}  // namespace platform::services
