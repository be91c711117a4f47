#pragma once
// The ids a script may give by name rather than by number: "command Find", "expect-view
// SearchForm". A command is named as the menu sources name it (kCommandFind is "Find"), or as the
// program names the commands it makes itself (kCommandTrainPosition is "TrainPosition"); an entry
// of a list of commands the program fills at run time is the list's name and the entry's index
// ("Ticket+0" is kCommandFirstTicket). A view is named as app/shell/ViewTable.h does
// (kViewSearchForm is "SearchForm"). A control (a child window) is named as its constant in the
// program's headers less "k" and "Id" (kFromBoxId is "FromBox"); a button that sends a command
// the program makes itself is named as that command ("QuickOptions").
#include <cstdint>
#include <optional>
#include <string>

namespace uidrive {

// A decimal number as it stands, or the id of a named command or list entry; nothing for
// anything else, and for an index past the end of its list.
std::optional<std::uint32_t> commandId(const std::string& word);
// A decimal number as it stands, or the control id of a named window; nothing for anything else.
std::optional<std::uintptr_t> controlId(const std::string& word);
// A decimal number as it stands, or the id of a named view; nothing for anything else.
std::optional<int> viewId(const std::string& word);

}  // namespace uidrive
