#pragma once
// Sets the process's umask for the scope and restores it: the modes of what the code under test
// makes must not depend on a umask that happens to be kind.
#include <sys/stat.h>

#include <filesystem>

namespace trasa::testing {

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t old_;
};

// The permission bits of a path (a link's own, not its target's).
inline unsigned modeOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return 0xFFFF;
    return st.st_mode & 07777;
}

}  // namespace trasa::testing
