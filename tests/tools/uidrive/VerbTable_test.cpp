#include "tools/uidrive/VerbTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using uidrive::kAnyNumber;
using uidrive::Program;
using uidrive::Verb;
using uidrive::VerbFamily;
using uidrive::VerbTable;

std::string passes(uidrive::Drive&, const uidrive::Step&) {
    return {};
}

constexpr Verb kHands[] = {
    {"tap", "X Y", 2, 2, Program::Needed, passes, "a finger tap"},
    {"keys", "DIGITS…", 1, kAnyNumber, Program::Needed, passes, "presses keypad keys"},
};
constexpr Verb kFiles[] = {
    {"install", "PATH [NAME]", 1, 2, Program::NotNeeded, passes, "copies a file"},
    {"serve", "", 0, 0, Program::NotNeeded, passes, "starts the server"},
    {"damage", "PATH half|64", 2, 2, Program::NotNeeded, passes, "cut to half | to 64 bytes"},
};

const VerbTable& table() {
    static const VerbTable verbs({{"Hands", kHands}, {"Files", kFiles}});
    return verbs;
}

struct LookUpCase {
    std::vector<std::string> words;
    const char* verb;     // the verb found, or null
    const char* failure;  // what the lookup says when it finds none
};

TEST(VerbTable, FindsAVerbOnlyWithArgumentsItTakes) {
    const LookUpCase cases[] = {
        {{"tap", "10", "20"}, "tap", ""},
        {{"tapp", "10", "20"}, nullptr, "unknown step \"tapp\""},
        {{"Tap", "10", "20"}, nullptr, "unknown step \"Tap\""},
        {{"tap", "10"}, nullptr, "tap takes 2 arguments, not 1: tap X Y"},
        {{"tap", "10", "20", "30"}, nullptr, "tap takes 2 arguments, not 3: tap X Y"},
        {{"install", "a.jz"}, "install", ""},
        {{"install", "a.jz", "b.jz"}, "install", ""},
        {{"install"}, nullptr, "install takes 1 to 2 arguments, not 0: install PATH [NAME]"},
        {{"install", "a", "b", "c"},
         nullptr,
         "install takes 1 to 2 arguments, not 3: install PATH [NAME]"},
        {{"serve"}, "serve", ""},
        {{"serve", "now"}, nullptr, "serve takes no arguments, not 1: serve"},
        {{"keys", "2"}, "keys", ""},
        {{"keys", "2", "7", "6", "6", "#", "*"}, "keys", ""},
        {{"keys"}, nullptr, "keys takes at least 1 argument, not 0: keys DIGITS…"},
        {{}, nullptr, "unknown step \"\""},
    };
    for (const LookUpCase& c : cases) {
        std::string failure;
        const Verb* verb = table().find(c.words, failure);
        const std::string line = c.words.empty() ? "(no words)" : c.words[0];
        if (c.verb == nullptr) {
            EXPECT_EQ(verb, nullptr) << line;
            EXPECT_EQ(failure, c.failure) << line;
        } else {
            ASSERT_NE(verb, nullptr) << line << ": " << failure;
            EXPECT_EQ(verb->name, c.verb);
        }
    }
}

TEST(VerbTable, RefusesVerbsNoLineCouldReach) {
    constexpr Verb twice[] = {{"tap", "X", 1, 1, Program::Needed, passes, "another tap"}};
    EXPECT_THROW(VerbTable({{"Hands", kHands}, {"More hands", twice}}), std::logic_error);
    constexpr Verb noHandler[] = {{"look", "", 0, 0, Program::Needed, nullptr, "looks"}};
    EXPECT_THROW(VerbTable({{"Eyes", noHandler}}), std::logic_error);
    constexpr Verb fewerMostThanLeast[] = {{"look", "A B", 2, 1, Program::Needed, passes, "looks"}};
    EXPECT_THROW(VerbTable({{"Eyes", fewerMostThanLeast}}), std::logic_error);
}

TEST(VerbTable, HelpListsEachFamilyAsAMarkdownTable) {
    // A "|" inside a cell would end the cell: the help escapes it, in the usage and in the text.
    EXPECT_EQ(table().help(),
              "### Hands\n"
              "\n"
              "| step | what it does |\n"
              "|---|---|\n"
              "| `tap X Y` | a finger tap |\n"
              "| `keys DIGITS…` | presses keypad keys |\n"
              "\n"
              "### Files\n"
              "\n"
              "| step | what it does |\n"
              "|---|---|\n"
              "| `install PATH [NAME]` | copies a file |\n"
              "| `serve` | starts the server |\n"
              "| `damage PATH half\\|64` | cut to half \\| to 64 bytes |\n");
}

}  // namespace
