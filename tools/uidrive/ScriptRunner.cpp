#include "tools/uidrive/ScriptRunner.h"

#include <cctype>
#include <filesystem>

namespace uidrive {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x' &&
                    std::isxdigit(static_cast<unsigned char>(line[i + 2])) &&
                    std::isxdigit(static_cast<unsigned char>(line[i + 3]))) {
                    // \xHH is one byte: a file name that is not UTF-8.
                    word += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                    i += 3;
                    continue;
                }
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                    // \n is a line break (message boxes break their lines so); any other
                    // character after a backslash stands for itself.
                    word += line[i] == 'n' ? '\n' : line[i];
                    continue;
                }
                word += line[i];
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ')
                word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

int ScriptRunner::run(std::istream& script, const std::string& scriptName, std::ostream& out,
                      std::ostream& err) {
    std::string line;
    int number = 1;
    for (; std::getline(script, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        if (const std::string failed = drive_.step(words, out); !failed.empty()) {
            err << scriptName << ":" << number << ": " << line << "\n  " << failed << "\n";
            return 1;
        }
    }
    // The screen the script ends on is whole too, also in a script without shots.
    drive_.kit.pump();
    const std::string endImage = std::filesystem::path(scriptName).stem().string() + "-end.png";
    if (const std::string lost = drive_.repaintDifference(endImage); !lost.empty()) {
        err << scriptName << ":" << number << ": (the end of the script)\n  " << lost << "\n";
        return 1;
    }
    if (const std::string faults = drive_.languageFaults(); !faults.empty()) {
        err << scriptName << ":" << number << ": (the end of the script)\n  " << faults << "\n";
        return 1;
    }
    return 0;
}

}  // namespace uidrive
