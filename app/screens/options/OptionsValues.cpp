#include "app/screens/options/OptionsValues.h"

namespace pelorvant {
namespace {

// The keys the first-run wizard reads and writes, in its order; the device's kind follows.
constexpr const IniField<OptionsValues>* kWizardKeys[] = {
    &setupKey(&OptionsValues::fontHeight),
    &setupKey(&OptionsValues::showTabs),
    &setupKey(&OptionsValues::language),
};
constexpr const IniField<OptionsValues>* kWizardTouchKeys[] = {
    &setupKey(&OptionsValues::isGSM),
};
constexpr const IniField<OptionsValues>* kWizardKeypadKeys[] = {
    &setupKey(&OptionsValues::isStandardQwerty),
    &setupKey(&OptionsValues::isLandscapeQwerty),
};

void writeSetupKeys(const EngineIni& ini, WrittenOn kind, const OptionsValues& chosen) {
    for (const SetupKey& key : kSetupKeys) {
        if (key.writtenOn == kind) {
            writeIniField(ini, kSetupSection, key.field, chosen);
        }
    }
}

}  // namespace

OptionsValues loadOptionsValues(const EngineIni& ini, const AppSettings& s) {
    // A missing key takes what the program uses now; GPS and touch-friendliness start off.
    OptionsValues defaults;
    defaults.showTabs = s.showTabs;
    defaults.isGSM = s.isGSM;
    defaults.isStandardQwerty = s.orientation == 1;
    defaults.isLandscapeQwerty = s.isLandscapeQwerty;
    defaults.operatorName = s.operatorName;
    defaults.calendarCategory = s.calendarCategory;
    defaults.fontHeight = s.fontHeight;
    defaults.qb1 = s.qb1;
    defaults.qb2 = s.qb2;
    defaults.qb3 = s.qb3;
    defaults.language = s.language;
    defaults.calEdit = s.calEdit;
    defaults.calSaveData = s.calSaveData;
    defaults.checkAppAct = s.checkAppAct;
    defaults.defaultTT = s.defaultTT;
    defaults.isgps = false;
    defaults.touchfriendly = false;
    defaults.updaterEnabled = s.updaterEnabled;
    defaults.updaterStartsProgram = s.updaterStartsProgram;

    OptionsValues v = defaults;
    for (const SetupKey& key : kSetupKeys) {
        readIniField(ini, kSetupSection, key.field, defaults, v);
    }
    v.fontHeight = s.clampedFontHeight(v.fontHeight);
    v.qb1 = AppSettings::clampedQuickButton(0, v.qb1);
    v.qb2 = AppSettings::clampedQuickButton(1, v.qb2);
    v.qb3 = AppSettings::clampedQuickButton(2, v.qb3);
    v.language = AppSettings::clampedLanguage(v.language);
    return v;
}

bool saveOptionsValues(const EngineIni& ini, AppSettings& s, const OptionsValues& loaded,
                       const OptionsValues& chosen, SystemHooks& hooks) {
    writeSetupKeys(ini, WrittenOn::every, chosen);
    hooks.installUpdater(chosen.updaterEnabled);
    const bool touch = s.isNotSmartphone;
    writeSetupKeys(ini, touch ? WrittenOn::touch : WrittenOn::keypad, chosen);
    if (touch) {
        s.calEdit = chosen.calEdit;
        s.calSaveData = chosen.calSaveData;
        s.isgps = chosen.isgps;
        s.isGSM = chosen.isGSM;
        s.touchfriendly = chosen.touchfriendly;
        s.calendarCategory = chosen.calendarCategory;
    } else {
        s.isGSM = true;
    }
    s.operatorName = chosen.operatorName;
    s.updaterStartsProgram = chosen.updaterStartsProgram;
    s.updaterEnabled = chosen.updaterEnabled;
    s.checkAppAct = chosen.checkAppAct;

    bool restart = chosen.fontHeight != loaded.fontHeight || chosen.showTabs != loaded.showTabs ||
                   chosen.language != loaded.language;
    if (touch) {
        restart = restart || chosen.touchfriendly != loaded.touchfriendly ||
                  chosen.qb1 != loaded.qb1 || chosen.qb2 != loaded.qb2 || chosen.qb3 != loaded.qb3;
    } else {
        restart = restart || chosen.isStandardQwerty != loaded.isStandardQwerty ||
                  chosen.isLandscapeQwerty != loaded.isLandscapeQwerty;
    }
    return restart;
}

OptionsValues loadWizardValues(const EngineIni& ini, const AppSettings& s) {
    // A missing key takes the first run's choice: tabs shown, a phone, no QWERTY keyboard.
    OptionsValues defaults;
    defaults.fontHeight = s.fontHeight;
    defaults.language = s.language;
    OptionsValues v;
    const auto read = [&](const auto& keys) {
        for (const auto* key : keys) {
            readIniField(ini, kSetupSection, *key, defaults, v);
        }
    };
    read(kWizardKeys);
    read(kWizardTouchKeys);
    read(kWizardKeypadKeys);
    v.fontHeight = s.clampedFontHeight(v.fontHeight);
    v.language = AppSettings::clampedLanguage(v.language);
    return v;
}

void saveWizardValues(const EngineIni& ini, AppSettings& s, const OptionsValues& chosen) {
    const auto section = kSetupSection;
    for (const auto* key : kWizardKeys) {
        writeIniField(ini, section, *key, chosen);
    }
    if (s.isNotSmartphone) {
        for (const auto* key : kWizardTouchKeys) {
            writeIniField(ini, section, *key, chosen);
        }
        s.isGSM = chosen.isGSM;
    } else {
        for (const auto* key : kWizardKeypadKeys) {
            writeIniField(ini, section, *key, chosen);
        }
        s.isGSM = true;
    }
    s.isWizardFinished = true;
    ini.writeBool(section, u"isWizardFinished", true);
}

}  // namespace pelorvant
