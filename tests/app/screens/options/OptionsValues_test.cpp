#include "app/screens/options/OptionsValues.h"

#include "app/screens/options/WizardFrame.h"
#include "tests/app/core/core/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace pelorvant {
namespace {

using testing::RealEngineTest;
using testing::RecordingHooks;

class OptionsValuesTest : public RealEngineTest {
protected:
    EngineIni ini() const { return EngineIni(api()); }
    RecordingHooks hooks;
};

TEST_F(OptionsValuesTest, MissingKeysTakeTheProgramsCurrentValues) {
    settings.operatorName = u"O2";
    settings.fontHeight = 18;
    settings.updaterEnabled = true;
    const OptionsValues v = loadOptionsValues(ini(), settings);
    EXPECT_EQ(v.operatorName, u"O2");
    EXPECT_EQ(v.fontHeight, 18);
    EXPECT_TRUE(v.updaterEnabled);
    EXPECT_FALSE(v.isgps);
}

struct RestartCase {
    const char* what;
    void (*change)(OptionsValues&);
    bool touch;
    bool restart;
};

class RestartRuleTest : public OptionsValuesTest,
                        public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartRuleTest, OnlyValuesTheRunningProgramCannotTakeAskForARestart) {
    const RestartCase c = GetParam();
    settings.isNotSmartphone = c.touch;
    const OptionsValues loaded = loadOptionsValues(ini(), settings);
    OptionsValues chosen = loaded;
    c.change(chosen);
    EXPECT_EQ(saveOptionsValues(ini(), settings, loaded, chosen, hooks), c.restart) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestartRuleTest,
    ::testing::Values(
        RestartCase{"nothing", [](OptionsValues&) {}, true, false},
        RestartCase{"operator", [](OptionsValues& v) { v.operatorName = u"O2"; }, true, false},
        RestartCase{"GSM", [](OptionsValues& v) { v.isGSM = !v.isGSM; }, true, false},
        RestartCase{"GPS", [](OptionsValues& v) { v.isgps = !v.isgps; }, true, false},
        RestartCase{"calendar", [](OptionsValues& v) { v.calEdit = !v.calEdit; }, true, false},
        RestartCase{"font", [](OptionsValues& v) { v.fontHeight += 1; }, true, true},
        RestartCase{"language", [](OptionsValues& v) { v.language = 1; }, true, true},
        RestartCase{"tabs", [](OptionsValues& v) { v.showTabs = !v.showTabs; }, true, true},
        RestartCase{"finger", [](OptionsValues& v) { v.touchfriendly = !v.touchfriendly; }, true,
                    true},
        RestartCase{"quick button", [](OptionsValues& v) { v.qb2 = 7; }, true, true},
        RestartCase{"quick button on a keypad", [](OptionsValues& v) { v.qb2 = 7; }, false, false},
        RestartCase{"keyboard", [](OptionsValues& v) { v.isLandscapeQwerty = true; }, false,
                    true}));

TEST_F(OptionsValuesTest, SavingWritesTheKeysAndHandsTheImmediateValuesToTheProgram) {
    const OptionsValues loaded = loadOptionsValues(ini(), settings);
    OptionsValues chosen = loaded;
    chosen.operatorName = u"T-Mobile";
    chosen.isGSM = false;
    chosen.defaultTT = u"-";
    chosen.updaterEnabled = true;
    chosen.fontHeight = 17;
    saveOptionsValues(ini(), settings, loaded, chosen, hooks);
    EXPECT_EQ(ini().readString(kSetupSection, u"operator", u""), u"T-Mobile");
    EXPECT_FALSE(ini().readBool(kSetupSection, u"isGSM", true));
    EXPECT_EQ(ini().readString(kSetupSection, u"defaultTT", u""), u"-");
    EXPECT_EQ(ini().readInt(kSetupSection, u"fontHeight", 0), 17);
    EXPECT_EQ(settings.operatorName, u"T-Mobile");
    EXPECT_FALSE(settings.isGSM);
    EXPECT_TRUE(settings.updaterEnabled);
    // The font takes effect at the next start only.
    EXPECT_EQ(settings.fontHeight, 16);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"install on"}));
}

TEST_F(OptionsValuesTest, AKeypadDeviceAlwaysHasGsmAndKeepsItsTouchKeys) {
    settings.isNotSmartphone = false;
    const OptionsValues loaded = loadOptionsValues(ini(), settings);
    OptionsValues chosen = loaded;
    chosen.isGSM = false;
    chosen.isStandardQwerty = true;
    saveOptionsValues(ini(), settings, loaded, chosen, hooks);
    EXPECT_TRUE(settings.isGSM);
    EXPECT_TRUE(ini().readBool(kSetupSection, u"isStandardQwerty", false));
    EXPECT_EQ(ini().readString(kSetupSection, u"isGSM", u"absent"), u"absent");
}

TEST_F(OptionsValuesTest, TheWizardStartsFromItsDefaultsAndMarksItselfFinished) {
    settings.isNotSmartphone = false;
    const OptionsValues v = loadWizardValues(ini(), settings);
    EXPECT_TRUE(v.showTabs);
    EXPECT_TRUE(v.isGSM);
    EXPECT_FALSE(v.isStandardQwerty);
    EXPECT_FALSE(v.isLandscapeQwerty);
    EXPECT_EQ(v.fontHeight, settings.fontHeight);
    OptionsValues chosen = v;
    chosen.isLandscapeQwerty = true;
    saveWizardValues(ini(), settings, chosen);
    EXPECT_TRUE(settings.isWizardFinished);
    EXPECT_TRUE(ini().readBool(kSetupSection, u"isWizardFinished", false));
    EXPECT_TRUE(ini().readBool(kSetupSection, u"isLandscapeQwerty", false));
}

// Values that differ from those of a program with default settings in every field the
// section keeps, so that a field read back from anywhere but its key shows.
OptionsValues everyFieldChanged() {
    OptionsValues v;
    v.fontHeight = 18;
    v.qb1 = 5;
    v.qb2 = 6;
    v.qb3 = 7;
    v.language = 1;
    v.calEdit = true;
    v.calSaveData = true;
    v.touchfriendly = true;
    v.showTabs = false;
    v.isGSM = false;
    v.isStandardQwerty = true;
    v.isLandscapeQwerty = true;
    v.checkAppAct = true;
    v.isgps = true;
    v.operatorName = u"Vodafone Česko";
    v.calendarCategory = u"Cesty vlakem";
    v.defaultTT = u"Vlaky ČR";
    return v;
}

class SetupRoundTripTest : public OptionsValuesTest, public ::testing::WithParamInterface<bool> {};

// What the dialog saves, a program starting afresh reads back: every key of the device is both
// written and read, and a key the device does not write keeps the fresh program's value.
TEST_P(SetupRoundTripTest, EverySavedKeyReadsBackInANewProgram) {
    const bool touch = GetParam();
    settings.isNotSmartphone = touch;
    const OptionsValues loaded = loadOptionsValues(ini(), settings);
    const OptionsValues chosen = everyFieldChanged();
    saveOptionsValues(ini(), settings, loaded, chosen, hooks);

    AppSettings fresh;
    fresh.isNotSmartphone = touch;
    const OptionsValues back = loadOptionsValues(ini(), fresh);
    const OptionsValues unwritten;  // a new program's values
    EXPECT_EQ(back.fontHeight, chosen.fontHeight);
    EXPECT_EQ(back.language, chosen.language);
    EXPECT_EQ(back.showTabs, chosen.showTabs);
    EXPECT_EQ(back.operatorName, chosen.operatorName);
    EXPECT_EQ(back.checkAppAct, chosen.checkAppAct);
    EXPECT_EQ(back.defaultTT, chosen.defaultTT);
    const OptionsValues& touchSide = touch ? chosen : unwritten;
    EXPECT_EQ(back.isGSM, touchSide.isGSM);
    EXPECT_EQ(back.touchfriendly, touchSide.touchfriendly);
    EXPECT_EQ(back.calendarCategory, touchSide.calendarCategory);
    EXPECT_EQ(back.qb1, touchSide.qb1);
    EXPECT_EQ(back.qb2, touchSide.qb2);
    EXPECT_EQ(back.qb3, touchSide.qb3);
    EXPECT_EQ(back.calEdit, touchSide.calEdit);
    EXPECT_EQ(back.calSaveData, touchSide.calSaveData);
    EXPECT_EQ(back.isgps, touchSide.isgps);
    const OptionsValues& keypadSide = touch ? unwritten : chosen;
    EXPECT_EQ(back.isStandardQwerty, keypadSide.isStandardQwerty);
    EXPECT_EQ(back.isLandscapeQwerty, keypadSide.isLandscapeQwerty);
}

INSTANTIATE_TEST_SUITE_P(Devices, SetupRoundTripTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "touch" : "keypad"; });

class WizardRoundTripTest : public OptionsValuesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WizardRoundTripTest, WhatTheWizardSavesItReadsBack) {
    const bool touch = GetParam();
    settings.isNotSmartphone = touch;
    const OptionsValues chosen = everyFieldChanged();
    saveWizardValues(ini(), settings, chosen);

    AppSettings fresh;
    fresh.isNotSmartphone = touch;
    const OptionsValues back = loadWizardValues(ini(), fresh);
    const OptionsValues unwritten;
    EXPECT_EQ(back.fontHeight, chosen.fontHeight);
    EXPECT_EQ(back.showTabs, chosen.showTabs);
    EXPECT_EQ(back.language, chosen.language);
    EXPECT_EQ(back.isGSM, (touch ? chosen : unwritten).isGSM);
    EXPECT_EQ(back.isStandardQwerty, (touch ? unwritten : chosen).isStandardQwerty);
    EXPECT_EQ(back.isLandscapeQwerty, (touch ? unwritten : chosen).isLandscapeQwerty);
    // The options dialog reads the same keys.
    const OptionsValues inDialog = loadOptionsValues(ini(), fresh);
    EXPECT_EQ(inDialog.fontHeight, chosen.fontHeight);
    EXPECT_EQ(inDialog.showTabs, chosen.showTabs);
    EXPECT_EQ(inDialog.language, chosen.language);
}

INSTANTIATE_TEST_SUITE_P(Devices, WizardRoundTripTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "touch" : "keypad"; });

TEST(WizardTextTest, TheTitleIsOneAndAFifthOfTheFontHeight) {
    const std::u16string text = wizardConfirmationText(16);
    EXPECT_EQ(text.find(u"<*b*><*19*>Nastavení uloženo"), 0u);
    EXPECT_NE(text.find(u"<*b*><*16*>  Prvotní nastavení"), std::u16string::npos);
}

}  // namespace
}  // namespace pelorvant
