#pragma once
// Runs the program's whole user interface in-process on the headless backend and drives it
// from a script, one step a line (see README.md beside this file). The first failing step ends
// the run with its line.
#include "tools/uidrive/Drive.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace uidrive {

class ScriptRunner {
public:
    explicit ScriptRunner(DriveOptions options) : drive_(std::move(options)) {}

    // 0 when every step passed; 1 after printing the failing line to `err`.
    int run(std::istream& script, const std::string& scriptName, std::ostream& out,
            std::ostream& err);

private:
    Drive drive_;
};

// Splits a line into words; a word in double quotes may hold spaces (\" for a quote).
std::vector<std::string> splitWords(const std::string& line);

}  // namespace uidrive
