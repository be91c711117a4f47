// One step of a script: its verb looked up in the table of every verb, the program started
// first when the step acts on it, and what the step left behind looked at after it.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/VerbFamilies.h"

namespace uidrive {

const VerbTable& allVerbs() {
    static const VerbTable table({fileVerbs(), faultVerbs(), programVerbs(), boxVerbs(),
                                  inputVerbs(), tabVerbs(), deviceVerbs(), holdVerbs(),
                                  screenVerbs(), menuVerbs(), layoutVerbs(), imageVerbs()});
    return table;
}

std::string Drive::step(const std::vector<std::string>& words, std::ostream& out) {
    std::string failure;
    const Verb* verb = allVerbs().find(words, failure);
    if (verb == nullptr)
        return failure;
    const Step step{words, out};
    if (verb->program == Program::NotNeeded)
        return verb->handler(*this, step);
    if (!started) {
        if (std::string failed = start(); !failed.empty())
            return failed;
    }
    if (std::string failed = verb->handler(*this, step); !failed.empty())
        return failed;
    return afterStep();
}

}  // namespace uidrive
