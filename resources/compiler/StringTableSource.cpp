#include "resources/compiler/StringTableSource.h"

#include "resources/compiler/SourceLine.h"

#include <set>

namespace rescomp {

StringTable parseStringTable(std::string_view source, StringNames* names) {
    StringTable table;
    std::set<std::string> seenNames;
    forEachLine(source, [&](SourceLine line) {
        if (line.atEnd()) {
            return;
        }
        std::uint32_t id = line.number(0xFFFF);
        if (id == 0) {
            line.fail("string id 0 is not allowed");
        }
        std::string name;
        if (line.nextIsName()) {
            name = line.identifier();
            if (!seenNames.insert(name).second) {
                line.fail("the name " + name + " is given to two texts");
            }
        }
        std::u16string text = line.text();
        line.expectEnd();
        if (!table.emplace(id, std::move(text)).second) {
            line.fail("string id " + std::to_string(id) + " appears twice");
        }
        if (names != nullptr && !name.empty()) {
            (*names)[id] = name;
        }
    });
    return table;
}

}  // namespace rescomp
