#pragma once
// The menu source: menu resources written as nested blocks, one entry a line:
//
//   menu 130 Results              a menu resource (a menu bar or a context menu), optionally
//                                 named: kMenu<Name> in the header of resource ids
//   command 32779 Back "Zpět"     a command: id from 0 (placeholder) to 65535, optionally a
//                                 name (kCommand<Name>), text
//   popup 402 MenuKey "Menu"      a popup, optionally with an id (the soft-key button id),
//                                 which may be named (kPopup<Name>)
//       separator                 a dividing line (inside popups only)
//   end                           closes a popup or the menu
//
// A menu holds one or two top-level entries (the two soft keys; a context menu has one popup),
// and a popup holds at least one entry. Blank lines and '#' comments are ignored.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rescomp {

struct MenuNode {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    std::uint32_t id = 0;
    std::string name;  // empty when the code does not refer to the command or popup
    std::u16string text;
    std::vector<MenuNode> children;
};

struct MenuResource {
    std::uint32_t id = 0;
    std::string name;
    std::vector<MenuNode> entries;
};

// Raises ResourceError for a malformed line, an unbalanced block or a misplaced entry.
std::vector<MenuResource> parseMenus(std::string_view source);

}  // namespace rescomp
