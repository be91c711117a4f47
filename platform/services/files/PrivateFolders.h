#pragma once
// The modes of what the programs make, set by the programs themselves: a umask of 000 must not
// leave a folder or a file that another user could change. Folders are made 0700; the umask can
// only take more away.
#include <filesystem>

namespace platform::services {

inline constexpr unsigned kPrivateFolderMode = 0700;

// Makes the folder and every missing folder above it with mode 0700 (existing ones are left as
// they are). True when the folder exists as a folder afterwards.
bool makePrivateFolders(const std::filesystem::path& folder);

// True when no user but the owner can change the path: it belongs to the user or to root and is
// writable neither by its group nor by others (a link is judged itself, not what it names).
// False when it cannot be looked at.
bool onlyOwnerCanChange(const std::filesystem::path& path);

// Takes write access from the group and others on a folder of the user's own (one an earlier
// run made under a lax umask); nothing is done to a folder of another user. True when the
// folder is afterwards one only its owner can change.
bool closeOwnFolder(const std::filesystem::path& folder);

}  // namespace platform::services
