#pragma once
// The updater starts the program that "Actualize" names. A value, a folder on its way or a
// program that another user could write might name anything, so, as ssh does with keys, the
// updater acts only on what no user but the owner (or root) can change.
#include <filesystem>

namespace obnovnik {

// True when the value's file and every folder from it up to and including the configuration
// home, as far as they exist, can be changed by the user alone.
bool valueTrusted(const std::filesystem::path& configHome, const std::filesystem::path& valueFile);

// True when the program file exists and neither it (the file a link names, and the link) nor
// the folder that holds it can be changed by another user.
bool programTrusted(const std::filesystem::path& program);

}  // namespace obnovnik
