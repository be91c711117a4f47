#pragma once
// The verbs of the script language in one table: a script line's verb is looked up once and its
// arguments counted against what the verb takes, and the help lists every verb with its
// arguments, family by family, as the README shows them.
#include "tools/uidrive/Verb.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace uidrive {

class VerbTable {
public:
    // Throws std::logic_error for a verb no script line could reach as meant: one without a
    // handler, one whose most arguments are fewer than its least, a second one of a name.
    explicit VerbTable(std::vector<VerbFamily> families);

    // The verb of words[0] when it takes that many arguments; null with `failure` set when the
    // verb is unknown or its arguments are too few or too many (naming its usage).
    const Verb* find(const std::vector<std::string>& words, std::string& failure) const;

    // Every verb, family by family: a heading with the family's title and a table of rows
    // "| `verb ARGUMENTS` | what it does |" in Markdown (a "|" inside a cell escaped).
    std::string help() const;

private:
    std::vector<VerbFamily> families_;
    std::map<std::string_view, const Verb*> byName_;
};

// The verb with its arguments, as a script line spells it: install PATH [NAME].
std::string usageOf(const Verb& verb);

}  // namespace uidrive
