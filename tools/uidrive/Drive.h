#pragma once
// The program a script drives and the world around it: the headless screen, the program's
// folders, the update server, the recording doubles behind the device services, the answers
// queued for message boxes to come. The steps of a script act on it (Verb.h).
#include "app/program/RunningProgram.h"
#include "app/program/life/PelorvantMain.h"

#include "platform/services/launcher/DesktopOpener.h"
#include "platform/services/process/ProcessLauncher.h"
#include "platform/shell/MessageBox.h"
#include "platform/testkit/UiTestKit.h"
#include "tools/uidrive/BoxKeys.h"
#include "tools/uidrive/DriveDevices.h"
#include "tools/uidrive/FaultSteps.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace platform::services {
class FakeGpsSource;
class LoopbackHttpServer;
}  // namespace platform::services

namespace uidrive {

class LanguageCheck;

struct DriveOptions {
    std::string profile = "480x640";
    std::filesystem::path programFolder;  // the engine and the sample's build folder
    std::filesystem::path dataFolder;     // made fresh when empty
    std::filesystem::path configHome;     // made fresh when empty
    std::filesystem::path fixtures;       // ${FIXTURES} in scripts
    std::filesystem::path shots;          // where "shot" writes; the working folder when empty
    std::filesystem::path goldens;        // the golden images "golden" compares with
    std::vector<std::filesystem::path> timetableSources;  // the JSON the timetables are made of
    int language = -1;                                    // preset before the start when 0 or 1
};

// The system hooks of the driven program: the updater's registration is only recorded, and a
// restart asks its question and starts the program through a recording launcher, ending
// nothing.
class DriveHooks final : public pelorvant::SystemHooks {
public:
    void installUpdater(bool enable) override { updaterCalls.push_back(enable); }
    void restartApplication(std::u16string_view question, bool force) override;

    std::vector<bool> updaterCalls;
    platform::services::ProcessLauncherDouble launcher;
    int exits = 0;
};

// The settings file in the data folder, and the temporary file the program writes it through.
inline constexpr const char* kSettingsFile = "nastaveni.ini";
inline constexpr const char* kSettingsTemporary = "nasTemp.dat";

// The queued answer of a box that the keys of "answer-keys" answer.
inline constexpr int kAnswerByKeys = -1;

// Real time a worker may take before the driver gives up on it.
inline constexpr std::chrono::milliseconds kWorkerPatience = std::chrono::seconds(60);

// The steps reach into everything here, so it is all in the open.
class Drive {
public:
    explicit Drive(DriveOptions driveOptions);
    ~Drive();
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    // Takes one step of the script, its verb looked up in the table of every verb; "" when it
    // passed, else what failed.
    std::string step(const std::vector<std::string>& words, std::ostream& out);

    // forUpdate: started by the updater ("allways"), so the start-up runs the update check.
    std::string start(bool forUpdate = false);
    // Moves virtual time on, then waits for a running load or search to end.
    std::string waitIdle(std::uint64_t ms);
    // Starts the update server over a folder that mkupdate fills, when it does not run yet.
    std::string serve();
    // Empty when the screen equals a repaint of every window from nothing; else where it
    // differs, with both screens written beside the shots under the name of `image`.
    std::string repaintDifference(const std::string& image) const;
    // The shown texts, menu items and boxes that are not in the program's language; "" when all
    // are.
    std::string languageFaults();
    // Waits until the GPS receiver took what was fed to its source and posted it, then hands
    // the program what it posted.
    std::string deliverGps(int handedOutBefore, bool untilClosed);
    // ${FIXTURES}, ${DATA}, ${SAMPLE} and ${STORAGE} replaced by the folders they name.
    std::string expand(const std::string& text) const;
    platform::WindowHandle frameWindow() const;
    pelorvant::cTabPage* activePage() const;
    platform::WindowHandle visibleList() const;
    // Damaged offers, storage and full disks; made on first use.
    FaultSteps& faults();

    DriveOptions options;
    std::vector<std::filesystem::path> madeFolders;
    platform::testkit::UiTestKit kit;
    std::unique_ptr<pelorvant::RunningProgram> program;
    std::unique_ptr<pelorvant::cPelorvantMain> app;
    bool started = false;
    std::deque<int> answers;            // for the message boxes to come: an id, or kAnswerByKeys
    std::vector<std::u16string> boxes;  // the texts of the boxes since the last check
    std::u16string lastBoxTitle;        // the caption of the last box shown
    // The texts and captions of the boxes shown since the last language check.
    std::vector<std::u16string> boxesToCheck;
    std::unique_ptr<LanguageCheck> language;
    // "layout-sweep on": the layout is checked after every step and in every message box.
    bool layoutSweep = false;
    std::string boxLayoutFaults;
    std::string unexpectedBox;
    // The boxes a person answers with the keys ("answer-keys"), in the order of answers.
    BoxKeys boxKeys{kit, options.shots};
    DriveHooks hooks;
    std::map<std::filesystem::path, std::string> snapshot;
    // The update server of "serve" and "offer": a loopback server over a folder mkupdate fills.
    std::unique_ptr<platform::services::LoopbackHttpServer> server;
    std::filesystem::path serverFolder;
    // What the program hands to the desktop is recorded, never opened.
    platform::services::DesktopOpenerDouble opener;
    // Text messages and calendar entries are recorded, never sent.
    DriveSms sms;
    DriveCalendar calendar;
    // The GPS receiver's position source, owned by the running program's receiver (null while
    // the program does not run); the script plugs a receiver in and feeds it.
    platform::services::FakeGpsSource* gps = nullptr;
    bool gpsAttached = false;
    // Null until a fault step needs it (faults()).
    std::unique_ptr<FaultSteps> faultSteps;

private:
    // What a step on the running program left behind; "" when nothing.
    std::string afterStep();
    std::string waitDeviceActions();
    std::string boxLayout(const platform::shell::MessageBoxRequest& request);
};

}  // namespace uidrive
