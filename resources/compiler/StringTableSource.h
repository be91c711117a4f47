#pragma once
// The string-table source: one entry a line, `id [Name] "text"`, ids from 1 to 65535, each once.
// The optional Name (CamelCase, starting with a capital) is how the code refers to the text: the
// compiler writes it to the header of ids as kText<Name>. Blank lines and lines starting with
// '#' are ignored.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace rescomp {

using StringTable = std::map<std::uint32_t, std::u16string>;
// The names given to texts, by id.
using StringNames = std::map<std::uint32_t, std::string>;

// Raises ResourceError for a malformed line, a repeated id or a name given twice. The names go
// to `names` when it is given.
StringTable parseStringTable(std::string_view source, StringNames* names = nullptr);

}  // namespace rescomp
