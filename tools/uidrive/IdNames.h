#pragma once
// The ids a script may give by name rather than by number: "command Find", "expect-view
// SearchForm". A command is named as the menu sources name it (kCommandFind is "Find"), a view as
// app/shell/ViewTable.h does (kViewSearchForm is "SearchForm").
#include <cstdint>
#include <optional>
#include <string>

namespace uidrive {

// A decimal number as it stands, or the id of a named command; nothing for anything else.
std::optional<std::uint32_t> commandId(const std::string& word);
// A decimal number as it stands, or the id of a named view; nothing for anything else.
std::optional<int> viewId(const std::string& word);

}  // namespace uidrive
