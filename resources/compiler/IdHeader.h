#pragma once
// Writes the header of resource ids: one named constant for every text, menu, popup and command
// the sources name, so that the code refers to them by name and never by number.

#include "resources/compiler/MenuSource.h"
#include "resources/compiler/StringTableSource.h"

#include <ostream>
#include <string>
#include <vector>

namespace rescomp {

// A string table of another language, which must hold every text the code names.
struct OtherTable {
    std::string file;
    StringTable table;
};

// Raises std::invalid_argument naming every text that has a name but is missing from one of
// `others` (the program would show "???" in that language), and every name that stands for two
// different ids. One command id may have several names: menus reuse ids for different commands.
void writeIdHeader(std::ostream& out, const StringTable& strings, const StringNames& names,
                   const std::vector<OtherTable>& others,
                   const std::vector<MenuResource>& menus = {});

}  // namespace rescomp
