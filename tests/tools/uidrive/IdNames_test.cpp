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
