#include "updater/TrustedPaths.h"

#include "platform/services/files/PrivateFolders.h"

#include <system_error>

namespace obnovnik {

namespace fs = std::filesystem;
using platform::services::onlyOwnerCanChange;

bool valueTrusted(const fs::path& configHome, const fs::path& valueFile) {
    const fs::path relative = valueFile.lexically_relative(configHome);
    if (relative.empty() || *relative.begin() == "..")
        return false;
    std::error_code ec;
    // From the configuration home down to the value: what does not exist yet holds nothing.
    fs::path p = configHome;
    if (!fs::exists(fs::symlink_status(p, ec)))
        return true;
    if (!onlyOwnerCanChange(p))
        return false;
    for (const fs::path& part : relative) {
        p /= part;
        if (!fs::exists(fs::symlink_status(p, ec)))
            return true;
        if (!onlyOwnerCanChange(p))
            return false;
    }
    return true;
}

bool programTrusted(const fs::path& program) {
    if (program.empty() || !program.is_absolute())
        return false;
    std::error_code ec;
    const fs::path real = fs::canonical(program, ec);
    if (ec || !fs::is_regular_file(real, ec))
        return false;
    for (const fs::path& p : {program, program.parent_path(), real, real.parent_path()}) {
        if (!onlyOwnerCanChange(p))
            return false;
    }
    return true;
}

}  // namespace obnovnik
