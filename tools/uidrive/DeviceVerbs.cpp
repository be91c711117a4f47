// The verbs on the devices around the program: the GPS receiver the script plugs in and feeds,
// and the recording doubles of the modem, the calendar and the desktop, which the script can
// make refuse and whose records it checks.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/VerbFamilies.h"

#include "app/core/CalendarWriter.h"

#include "platform/services/gps/FakeGpsSource.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace uidrive {

namespace fs = std::filesystem;

namespace {

// The program's receiver position source, or null when the program has none.
platform::services::FakeGpsSource* gpsSource(Drive& d, std::string& failure) {
    if (d.gps == nullptr)
        failure = "the program has no GPS receiver";
    return d.gps;
}

std::string gpsOn(Drive& d, const Step&) {
    std::string failure;
    platform::services::FakeGpsSource* source = gpsSource(d, failure);
    if (source == nullptr)
        return failure;
    // A receiver is plugged in; it reports nothing yet.
    d.gpsAttached = true;
    source->setAttached(true);
    return {};
}

std::string gpsLost(Drive& d, const Step&) {
    std::string failure;
    platform::services::FakeGpsSource* source = gpsSource(d, failure);
    if (source == nullptr)
        return failure;
    const int before = source->handedOut();
    // The receiver's connection breaks; it stays unplugged until it reports again.
    d.gpsAttached = false;
    source->setAttached(false);
    if (!source->isOpen())
        return {};
    source->pushFailure();
    return d.deliverGps(before, true);
}

// Plugs a receiver in and has it report the position; while the receiver is closed the
// report waits for it to open.
std::string report(Drive& d, const platform::services::GpsPosition& position) {
    std::string failure;
    platform::services::FakeGpsSource* source = gpsSource(d, failure);
    if (source == nullptr)
        return failure;
    const int before = source->handedOut();
    d.gpsAttached = true;
    source->setAttached(true);
    source->pushPosition(position);
    return source->isOpen() ? d.deliverGps(before, false) : std::string();
}

std::string gps(Drive& d, const Step& s) {
    // A fix at the position; without a heading it has no course (a traveller standing).
    platform::services::GpsPosition position;
    position.latitude = std::atof(s[1].c_str());
    position.longitude = std::atof(s[2].c_str());
    if (s.has(3))
        position.heading = std::atof(s[3].c_str());
    position.fixQuality = 1;
    position.fixType = 3;
    return report(d, position);
}

std::string gpsNoFix(Drive& d, const Step&) {
    return report(d, {});
}

std::string expectOpened(Drive& d, const Step& s) {
    // The last address or file handed to the desktop (help, composer, calendar).
    if (d.opener.opened.empty())
        return "nothing was opened";
    if (d.opener.opened.back().find(s[1]) == std::string::npos)
        return "the last opened was " + d.opener.opened.back();
    return {};
}

std::string expectSms(Drive& d, const Step& s) {
    // The last text message asked for went to that number with that text.
    const auto messages = d.sms.messages();
    if (messages.empty())
        return "no text message was sent";
    const auto& last = messages.back();
    if (last.number != s[1] || last.text != s[2])
        return "the last text message was " + last.text + " to " + last.number;
    return {};
}

std::string expectNoSms(Drive& d, const Step&) {
    if (const auto messages = d.sms.messages(); !messages.empty())
        return "a text message was sent: " + messages.back().text;
    return {};
}

std::string smsRefuse(Drive& d, const Step&) {
    // The modem refuses to send what follows.
    d.sms.refuse();
    return {};
}

std::string smsHold(Drive& d, const Step&) {
    d.sms.hold();
    return {};
}

std::string smsRelease(Drive& d, const Step&) {
    d.sms.release();
    return {};
}

std::string composerRefuse(Drive& d, const Step&) {
    // No program takes what the desktop is handed from now on.
    d.opener.succeeds = false;
    return {};
}

std::string calendarRefuse(Drive& d, const Step&) {
    // No calendar service answers, and a file stands where the form's calendar folder
    // belongs: no calendar entry can be made either way.
    d.calendar.refuse();
    const fs::path folder = pelorvant::calendarFolder();
    std::error_code ec;
    if (fs::exists(folder, ec))
        return "the calendar folder exists already";
    fs::create_directories(folder.parent_path(), ec);
    std::ofstream(folder) << "not a folder\n";
    if (!fs::is_regular_file(folder, ec))
        return "cannot block " + folder.string();
    return {};
}

std::string expectCalendar(Drive& d, const Step& s) {
    // The last event given to the calendar service holds the text, or (with the form) a
    // calendar file of the run does.
    std::error_code ec;
    bool found = false;
    std::string all;
    if (const auto events = d.calendar.events(); !events.empty()) {
        found = events.back().find(s[1]) != std::string::npos;
        all = events.back();
    }
    for (const auto& entry : fs::directory_iterator(pelorvant::calendarFolder(), ec)) {
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        found = found || text.find(s[1]) != std::string::npos;
        all += text;
    }
    if (!found)
        return "no calendar entry holds \"" + s[1] + "\" in\n" + all;
    return {};
}

constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"gps-on", "", 0, 0, kRuns, gpsOn,
     "plugs a GPS receiver in: the program's receiver opens, and reports nothing until told "
     "(without it, and after `gps-lost`, opening the receiver fails as where no gpsd runs)"},
    {"gps", "LAT LON [HEADING]", 2, 3, kRuns, gps,
     "the receiver reports a fix at the position (degrees), heading in degrees from north; "
     "without HEADING the fix has no course (a traveller standing still). Plugs a receiver in; "
     "waits until the program's receiver took the report (while it is closed, the report waits "
     "for it to open)"},
    {"gps-nofix", "", 0, 0, kRuns, gpsNoFix,
     "the receiver reports a position without a valid fix (plugs a receiver in, waits as `gps`)"},
    {"gps-lost", "", 0, 0, kRuns, gpsLost,
     "the connection to the receiver breaks: the open receiver gives up (the program hears it "
     "stopped) and the receiver stays unplugged; `wait 10000` instead lets a receiver that "
     "reports nothing time out"},
    {"expect-opened", "\"…\"", 1, 1, kRuns, expectOpened,
     "the last file or address handed to the desktop (help, composer, calendar) holds the text; "
     "nothing is really opened"},
    {"expect-sms", "\"NUMBER\" \"TEXT\"", 2, 2, kRuns, expectSms,
     "the last text message asked of the modem went to that number with that text (recorded, "
     "nothing is sent)"},
    {"expect-no-sms", "", 0, 0, kRuns, expectNoSms, "no text message was asked of the modem"},
    {"sms-refuse", "", 0, 0, kRuns, smsRefuse, "the modem refuses the text messages that follow"},
    {"sms-hold", "", 0, 0, kRuns, smsHold,
     "the modem keeps the messages that follow without answering, so the script sees the program "
     "while a message is on its way"},
    {"sms-release", "", 0, 0, kRuns, smsRelease, "the modem answers the messages it kept"},
    {"composer-refuse", "", 0, 0, kRuns, composerRefuse,
     "no program takes what the desktop is handed from now on (the composer, help, the calendar "
     "form)"},
    {"calendar-refuse", "", 0, 0, kRuns, calendarRefuse,
     "no calendar service answers, and the form's calendar folder cannot be made (a file stands "
     "in its place): no calendar entry can be made"},
    {"expect-calendar", "\"…\"", 1, 1, kRuns, expectCalendar,
     "the last event given to the calendar service holds the text, or (with the form) a calendar "
     "file of the run does (files go below the run's own folder)"},
};

}  // namespace

VerbFamily deviceVerbs() {
    return {"Devices: the GPS receiver, the modem, the calendar and the desktop", kVerbs};
}

}  // namespace uidrive
