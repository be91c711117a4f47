// The verbs on the program as a whole: its start and restart, steps for one kind of device, its
// settings, its clock, and what it asked of the system (restarts, the updater, its end).
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/VerbFamilies.h"

#include "app/core/AppSettings.h"
#include "app/core/EngineIni.h"
#include "app/core/PrivateMessages.h"
#include "app/program/tabs/TabFrame.h"
#include "app/shell/DateTimeValue.h"

#include "platform/core/LocalTime.h"
#include "platform/core/MessageLoop.h"
#include "platform/draw/Utf.h"
#include "platform/services/gps/FakeGpsSource.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowTree.h"

#include <cstdio>
#include <ctime>
#include <thread>

namespace uidrive {

namespace ui = platform::ui;
using platform::draw::fromUtf8;
using platform::draw::toUtf8;

namespace {

std::string start(Drive& d, const Step&) {
    return d.start();
}

std::string startForUpdate(Drive& d, const Step&) {
    return d.start(true);
}

std::string restart(Drive& d, const Step&) {
    // A real restart is a new process with an engine of its own: the sets of the program that
    // ends go with it, and the next start's catalogue reads every header anew.
    // The engine is bound once for the process, so it outlives the program object.
    const pelorvant::EngineApi* api = d.program ? d.program->context().api : nullptr;
    std::vector<std::int32_t> sets;
    if (d.program && d.program->frame()) {
        for (const auto& page : d.program->frame()->host().pages) {
            if (page->setIndex() >= 0)
                sets.push_back(page->setIndex());
        }
    }
    if (ui::isUiWindow(d.frameWindow()))
        platform::sendMessage(d.frameWindow(), pelorvant::WM_APP_TERMINATE, 0, 0);
    d.kit.pump();
    d.app.reset();
    d.program.reset();
    for (const std::int32_t set : sets)
        api->api_zrusSestavuJizdnichRadu(set);
    d.gps = nullptr;
    d.kit.pump();
    d.started = false;
    return d.start();
}

std::string handOver(Drive& d, const Step&) {
    // A later start with "UpdateData" hands its update request to the running program.
    platform::sendMessage(d.frameWindow(), pelorvant::WM_UPDATE_HANDOVER, 0, 0);
    return {};
}

// "touch:" and "keypad:": a step for one kind of device only, so that a script runs in every
// profile and moves as each device's user does.
std::string onDevice(Drive& d, const Step& s, bool touchScreen) {
    if (!d.started) {
        if (const std::string failed = d.start(); !failed.empty())
            return failed;
    }
    const bool touch = d.program->settings() != nullptr && d.program->settings()->isNotSmartphone;
    if (touch != touchScreen)
        return {};
    return d.step(std::vector<std::string>(s.words.begin() + 1, s.words.end()), s.out);
}

std::string onTouch(Drive& d, const Step& s) {
    return onDevice(d, s, true);
}

std::string onKeypad(Drive& d, const Step& s) {
    return onDevice(d, s, false);
}

std::string setting(Drive& d, const Step& s) {
    const pelorvant::EngineIni ini(*d.program->context().api);
    if (!ini.writeString(pelorvant::kSetupSection, fromUtf8(s[1]), fromUtf8(s[2])) || !ini.flush())
        return "cannot store " + s[1];
    return {};
}

std::string expectSetting(Drive& d, const Step& s) {
    const pelorvant::EngineIni ini(*d.program->context().api);
    const std::u16string value = ini.readString(pelorvant::kSetupSection, fromUtf8(s[1]), u"");
    if (value != fromUtf8(s[2]))
        return s[1] + " is \"" + toUtf8(value) + "\"";
    return {};
}

std::string expectIni(Drive& d, const Step& s) {
    const pelorvant::EngineIni ini(*d.program->context().api);
    const std::u16string value = ini.readString(fromUtf8(s[1]), fromUtf8(s[2]), u"");
    if (value != fromUtf8(s[3]))
        return s[1] + "/" + s[2] + " is \"" + toUtf8(value) + "\"";
    return {};
}

std::string now(Drive& d, const Step& s) {
    // The date and time the program's fields take as "now": YYYY-MM-DD HH:MM, local time.
    std::tm parts{};
    if (std::sscanf((s[1] + " " + s[2]).c_str(), "%d-%d-%d %d:%d", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min) != 5) {
        return "now takes YYYY-MM-DD HH:MM";
    }
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_isdst = -1;
    const std::time_t fixed = std::mktime(&parts);
    pelorvant::setTimeSource([fixed] { return fixed; });
    // The program's clock shows the same time (the hour grid opens on its hour).
    platform::SystemTime local;
    local.year = parts.tm_year + 1900;
    local.month = parts.tm_mon + 1;
    local.day = parts.tm_mday;
    local.dayOfWeek = parts.tm_wday;
    local.hour = parts.tm_hour;
    local.minute = parts.tm_min;
    d.kit.clock().setLocalTime(local);
    // The search form takes the time at once, as its "Aktualizovat čas" does; not a menu
    // command, which the frame obeys only while a menu offers it.
    if (pelorvant::cTabPage* page = d.started ? d.activePage() : nullptr)
        page->searchForm.routeCommand(307, 0);
    return {};
}

std::string wait(Drive& d, const Step& s) {
    return d.waitIdle(s.has(1) ? static_cast<std::uint64_t>(s.number(1)) : 0);
}

std::string pass(Drive& d, const Step& s) {
    // An open GPS receiver listens first: the time passes while it waits for a report.
    const auto deadline = std::chrono::steady_clock::now() + kWorkerPatience;
    while (d.gps != nullptr && d.gps->isOpen() && !d.gps->waiting()) {
        if (std::chrono::steady_clock::now() > deadline)
            return "the GPS receiver does not listen";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    d.kit.advance(static_cast<std::uint64_t>(s.number(1)));
    d.kit.pump();
    return {};
}

std::string rotate(Drive&, const Step&) {
    ui::rotateScreen();
    return {};
}

std::string expectEnded(Drive& d, const Step&) {
    if (ui::isUiWindow(d.frameWindow()))
        return "the program still runs";
    return {};
}

std::string expectRestart(Drive& d, const Step& s) {
    const int launched = static_cast<int>(d.hooks.launcher.starts.size());
    if (launched != s.number(1))
        return "restarts launched: " + std::to_string(launched);
    for (const auto& started : d.hooks.launcher.starts) {
        if (started.args != std::vector<std::string>{"restart"})
            return "a restart without \"restart\"";
    }
    return {};
}

std::string expectUpdater(Drive& d, const Step& s) {
    if (d.hooks.updaterCalls.empty())
        return "the updater was never installed or removed";
    const bool on = d.hooks.updaterCalls.back();
    if (on != (s[1] == "on"))
        return std::string("the updater was last turned ") + (on ? "on" : "off");
    return {};
}

constexpr auto kAlone = Program::NotNeeded;
constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"start", "", 0, 0, kAlone, start,
     "starts the program (the first step that acts on the program starts it too)"},
    {"restart", "", 0, 0, kRuns, restart,
     "ends the program in order and starts it again on the same folders; the engine's sets go "
     "with the program, as they go with a process that ends"},
    {"start-for-update", "", 0, 0, kAlone, startForUpdate,
     "starts the program as the updater does (\"allways\"): the start-up runs the update of all "
     "timetables of the first country"},
    {"hand-over", "", 0, 0, kRuns, handOver,
     "a later start with \"UpdateData\" hands its update request to the running program"},
    {"touch:", "STEP", 1, kAnyNumber, kAlone, onTouch,
     "the step on a touch screen only (a script that runs in every profile)"},
    {"keypad:", "STEP", 1, kAnyNumber, kAlone, onKeypad,
     "the step on a keypad phone only (a script that runs in every profile)"},
    {"setting", "KEY \"VALUE\"", 2, 2, kRuns, setting, "stores a \"setup\" key of the INI store"},
    {"expect-setting", "KEY \"VALUE\"", 2, 2, kRuns, expectSetting,
     "a \"setup\" key of the INI store"},
    {"expect-ini", "SECTION KEY \"VALUE\"", 3, 3, kRuns, expectIni,
     "a key of any section of the INI store"},
    {"now", "YYYY-MM-DD HH:MM", 2, 2, kRuns, now,
     "the local time the date fields take as now, and the program's clock; the search form takes "
     "it at once"},
    {"wait", "[MS]", 0, 1, kRuns, wait,
     "moves virtual time on, then waits for a running load or search to end"},
    {"pass", "MS", 1, 1, kRuns, pass,
     "moves virtual time on without waiting for anything (a GPS wait goes on until its receiver "
     "reports: with `hold-end gps`, a receiver that reports nothing gives up after `pass 10000`)"},
    {"rotate", "", 0, 0, kRuns, rotate, "turns the screen"},
    {"expect-ended", "", 0, 0, kRuns, expectEnded, "the program has ended"},
    {"expect-restart", "N", 1, 1, kAlone, expectRestart,
     "N restarts were launched, each with \"restart\" (recorded, nothing is started)"},
    {"expect-updater", "on|off", 1, 1, kRuns, expectUpdater,
     "the updater was last installed / removed (recorded)"},
};

}  // namespace

VerbFamily programVerbs() {
    return {"The program: its start, settings and clock, and what it asked of the system", kVerbs};
}

}  // namespace uidrive
