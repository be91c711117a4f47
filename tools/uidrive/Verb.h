#pragma once
// One step a uidrive script can take: the verb that starts its line, the arguments it takes,
// what carries it out, and the line of help that tells a script's writer what it does. The
// verbs come in families (files and the update server, input, expectations on the screen, …),
// each family in a file of its own; one table gathers them (VerbTable.h).
#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uidrive {

class Drive;

// A script line's words as the script gave them (quotes taken off): [0] is the verb, its
// arguments follow.
struct Step {
    const std::vector<std::string>& words;
    std::ostream& out;  // where a step prints ("dump")

    const std::string& operator[](std::size_t i) const { return words[i]; }
    // Argument i (from 1) was given.
    bool has(std::size_t i) const { return i < words.size(); }
    // Argument i read as a decimal number (0 when it is none).
    int number(std::size_t i) const { return std::atoi(words[i].c_str()); }
};

// "" when the step went well, else what failed.
using Handler = std::string (*)(Drive& drive, const Step& step);

// Whether a step acts on the running program. Such a step starts the program when it does not
// run yet; after it the driver hands the program its pending messages and fails on what the
// step left behind (a message box nobody answered, a device action that did not come back, a
// screen that is not whole under "layout-sweep on"). The other steps are taken as they are,
// without either: those that prepare the world around the program (files, the update server,
// answers for boxes to come), and those that do their own waiting and looking (a held worker's
// end, the menu sweep).
enum class Program { NotNeeded, Needed };

// A verb takes any number of arguments from its least on.
inline constexpr int kAnyNumber = -1;

struct Verb {
    std::string_view name;
    std::string_view usage;  // its arguments as the help spells them: PATH [NAME]
    int least;               // the fewest arguments it takes
    int most;                // the most, or kAnyNumber
    Program program;
    Handler handler;
    std::string_view help;  // what it does, one line
};

// Verbs that belong together, under a title for the help.
struct VerbFamily {
    std::string_view title;
    std::span<const Verb> verbs;
};

}  // namespace uidrive
