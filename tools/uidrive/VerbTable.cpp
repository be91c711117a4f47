#include "tools/uidrive/VerbTable.h"

#include <stdexcept>

namespace uidrive {

namespace {

std::string arguments(int count) {
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// What the verb takes, for a line that gave it something else.
std::string takes(const Verb& verb) {
    if (verb.most == 0)
        return "no arguments";
    if (verb.most == kAnyNumber)
        return "at least " + arguments(verb.least);
    if (verb.least == verb.most)
        return arguments(verb.least);
    return std::to_string(verb.least) + " to " + arguments(verb.most);
}

// A Markdown table cell holds no bare "|".
std::string cell(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '|')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

VerbTable::VerbTable(std::vector<VerbFamily> families) : families_(std::move(families)) {
    for (const VerbFamily& family : families_) {
        for (const Verb& verb : family.verbs) {
            const std::string name(verb.name);
            if (verb.handler == nullptr)
                throw std::logic_error("the verb \"" + name + "\" has no handler");
            if (verb.least < 0 || (verb.most != kAnyNumber && verb.most < verb.least))
                throw std::logic_error("the verb \"" + name + "\" takes no number of arguments");
            if (!byName_.emplace(verb.name, &verb).second)
                throw std::logic_error("the verb \"" + name + "\" is there twice");
        }
    }
}

const Verb* VerbTable::find(const std::vector<std::string>& words, std::string& failure) const {
    const std::string verbName = words.empty() ? std::string() : words[0];
    const auto it = byName_.find(verbName);
    if (it == byName_.end()) {
        failure = "unknown step \"" + verbName + "\"";
        return nullptr;
    }
    const Verb& verb = *it->second;
    const int given = static_cast<int>(words.size()) - 1;
    if (given < verb.least || (verb.most != kAnyNumber && given > verb.most)) {
        failure = verbName + " takes " + takes(verb) + ", not " + std::to_string(given) + ": " +
                  usageOf(verb);
        return nullptr;
    }
    return &verb;
}

std::string VerbTable::help() const {
    std::string text;
    for (const VerbFamily& family : families_) {
        if (!text.empty())
            text += '\n';
        text += "### " + std::string(family.title) + "\n\n| step | what it does |\n|---|---|\n";
        for (const Verb& verb : family.verbs)
            text += "| `" + cell(usageOf(verb)) + "` | " + cell(verb.help) + " |\n";
    }
    return text;
}

std::string usageOf(const Verb& verb) {
    std::string usage(verb.name);
    if (!verb.usage.empty())
        usage += " " + std::string(verb.usage);
    return usage;
}

}  // namespace uidrive
