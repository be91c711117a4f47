#include "tools/uidrive/IdNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct CommandCase {
    const char* word;
    std::optional<std::uint32_t> id;
};

TEST(IdNames, CommandsByNumberOrByName) {
    const CommandCase cases[] = {
        {"32778", 32778},
        {"4002", 4002},  // a number needs no name
        {"Find", 32778},
        {"DataManagement", 32812},
        {"Back", 32786},  // one id, named differently in different menus
        {"Options", 32786},
        {"find", std::nullopt},  // names are spelled as the sources spell them
        {"Nothing", std::nullopt},
        {"TextWarning", std::nullopt},  // a text is no command
        {"MenuResults", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const CommandCase& c : cases) {
        EXPECT_EQ(uidrive::commandId(c.word), c.id) << c.word;
    }
}

TEST(IdNames, CommandsTheProgramMakesItself) {
    const CommandCase cases[] = {
        {"Done", 1},  // the Done button sends IDOK
        {"TrainPosition", 32799},
        {"ResetStopForm", 32820},
        {"BackToSearchForm", 32818},
        {"QuickFind", 2061},
        {"QuickUpdateLoaded", 32850},
        {"UpdateAllCzech", 4000},  // 3 x country code + 1000 + kind
        {"UpdateLoadedCzech", 4001},
        {"DetailedUpdateCzech", 4002},
        {"DetailedUpdateSlovak", 7002},
        {"CommandFind", std::nullopt},  // the constant's prefix is not part of the name
        {"done", std::nullopt},
    };
    for (const CommandCase& c : cases) {
        EXPECT_EQ(uidrive::commandId(c.word), c.id) << c.word;
    }
}

TEST(IdNames, EntriesOfTheListsTheProgramFills) {
    const CommandCase cases[] = {
        {"Category+0", 32900},  // "(bez omezení)", the menu's own entry
        {"Category+2", 32902},
        {"Timetable+0", 33501},
        {"StopTimetablePage+0", 33500},
        {"StopTimetablePage+5", 33505},
        {"StopTimetablePage+150", 33650},         // the list's last entry
        {"StopTimetablePage+151", std::nullopt},  // past it
        {"ParametersPage+0", 33500},              // the options' pages of one timetable alternate
        {"LineKindsPage+0", 33501},
        {"ParametersPage+1", 33502},
        {"LineKindsPage+74", 33649},
        {"LineKindsPage+75", std::nullopt},  // 33651 is past the list
        {"Ticket+1", 33313},
        {"Ticket+50", 33362},
        {"Ticket+51", std::nullopt},
        {"Ticket+", std::nullopt},
        {"Ticket+x", std::nullopt},
        {"Ticket+-1", std::nullopt},
        {"Ticket", std::nullopt},  // a list needs an index
        {"Find+0", std::nullopt},  // a command is no list
        {"+1", std::nullopt},
    };
    for (const CommandCase& c : cases) {
        EXPECT_EQ(uidrive::commandId(c.word), c.id) << c.word;
    }
}

struct ViewCase {
    const char* word;
    std::optional<int> id;
};

TEST(IdNames, ViewsByNumberOrByName) {
    const ViewCase cases[] = {
        {"4028", 4028},          {"SearchForm", 4028}, {"SetChoice", 4025},
        {"GpsNavigation", 4045}, {"Wizard", 4039},     {"searchform", std::nullopt},
        {"Find", std::nullopt},  // a command is no view
        {"", std::nullopt},
    };
    for (const ViewCase& c : cases) {
        EXPECT_EQ(uidrive::viewId(c.word), c.id) << c.word;
    }
}

}  // namespace
