#pragma once
// The keys a script names ("key RETURN", "answer-keys DOWN RETURN") and the virtual keys they
// press.
#include <cstdint>
#include <map>
#include <string>

namespace uidrive {

// LEFT, RIGHT, UP, DOWN, RETURN (or ENTER), BACK (or ESCAPE), SPACE, TAB, SOFT1, SOFT2.
const std::map<std::string, std::uint32_t>& keyNames();

}  // namespace uidrive
