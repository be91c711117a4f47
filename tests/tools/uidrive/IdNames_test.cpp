#include "tools/uidrive/IdNames.h"

#include <gtest/gtest.h>

#include <cstdint>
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

struct ControlCase {
    const char* word;
    std::optional<std::uintptr_t> id;
};

TEST(IdNames, ControlsByNumberOrByName) {
    const ControlCase cases[] = {
        {"2037", 2037},
        {"58964", 58964},  // a number needs no name
        {"0", 0},
        {"FromBox", 2037},
        {"StFromBox", 2037},  // views reuse ids: each constant has its own name
        {"ToBox", 2038},
        {"StDirectionBox", 2038},
        {"TextBoxEdit", 58964},  // the id the edit takes after it is made, by which it is found
        {"StLineBoxTouch", 100},
        {"DateTimeField", 45646},
        {"TabHeader", 452},
        {"TabAddButton", 2053},
        {"TabCloseButton", 2052},
        {"TabHost", 0xE900},
        {"UpdateButton", 2055},
        {"DownloadButton", 2056},
        {"DeleteButton", 2056},
        {"ProgressTitle", 1001},
        {"DataCaption", 1001},
        {"ScrollListBar", 5172},
        {"OptionsScrollBar", 5172},
        {"TextBoxHint", 456123},  // past the four-digit ids
        {"QuickOptions", 2066},   // a button that sends a command the program makes itself
        {"QuickUpdateLoaded", 32850},
        {"ClearLine", 2097},
        {"kFromBoxId", std::nullopt},  // the constant's prefix and suffix are not part of the name
        {"FromBoxId", std::nullopt},
        {"frombox", std::nullopt},
        {"TextBoxEditCreate", std::nullopt},  // an id a window only carries while it is made
        {"ChoiceComboNotify", std::nullopt},  // an id of a notification, no window's
        {"Find", std::nullopt},               // a menu command is no control
        {"SearchForm", std::nullopt},         // nor is a view
        {"Timetable+0", std::nullopt},
        {"", std::nullopt},
        {"20x7", std::nullopt},
        {"-2037", std::nullopt},
    };
    for (const ControlCase& c : cases) {
        EXPECT_EQ(uidrive::controlId(c.word), c.id) << c.word;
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
