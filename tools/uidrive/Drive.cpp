#include "tools/uidrive/Drive.h"

#include "tools/uidrive/EndHold.h"
#include "tools/uidrive/LanguageCheck.h"
#include "tools/uidrive/LayoutCheck.h"
#include "tools/uidrive/SearchHold.h"
#include "tools/uidrive/VisibleDump.h"
#include "tools/uidrive/WindowFind.h"

#include "app/core/CalendarWriter.h"
#include "app/core/DesktopServices.h"
#include "app/core/DeviceActions.h"
#include "app/core/SmsSender.h"
#include "app/core/StartedForUpdate.h"
#include "app/core/UpdateAddresses.h"
#include "app/program/tabs/TabFrame.h"
#include "app/shell/DateTimeValue.h"
#include "app/shell/FatalError.h"
#include "app/shell/RestartApplication.h"
#include "platform/services/http/LoopbackHttpServer.h"
#include "tools/mkupdate/UpdateFolder.h"

#include "platform/controls/Controls.h"
#include "platform/draw/Utf.h"
#include "platform/services/gps/FakeGpsSource.h"
#include "platform/shell/MessageBoxWindow.h"
#include "platform/shell/ShellMessages.h"
#include "platform/testkit/RepaintCheck.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowTree.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace uidrive {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::draw::fromUtf8;
using platform::draw::toUtf8;

namespace {

// Where the fresh folders go: /tmp, whatever TMPDIR says. The data folder's path shows on screen
// (the data view's "Umístění:"), and its length decides how many lines it takes and so where
// everything below it lies: a golden must not depend on where a machine keeps its temporary
// files. Only where /tmp cannot be written does the temporary folder stand in.
fs::path freshFolderRoot() {
    if (::access("/tmp", W_OK | X_OK) == 0)
        return "/tmp";
    return fs::temp_directory_path();
}

// A new private folder under freshFolderRoot. Its name ends in eight random digits rather than
// mkdtemp's letters: digits all have one width in the program's font, so a path shown on screen
// takes the same room in every run and goldens stay stable.
fs::path freshFolder(const char* what) {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned> digits(0, 99999999);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08u", digits(entropy));
        fs::path folder = freshFolderRoot() / (std::string("uidrive-") + what + "-" + suffix);
        if (::mkdir(folder.c_str(), 0700) == 0)
            return folder;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

}  // namespace

Drive::Drive(DriveOptions driveOptions)
    : options(std::move(driveOptions)), kit(options.profile, platform::testkit::Text::Real) {
    if (options.dataFolder.empty())
        madeFolders.push_back(options.dataFolder = freshFolder("data"));
    if (options.configHome.empty())
        madeFolders.push_back(options.configHome = freshFolder("config"));
    // Calendar entries go under the run's own folder.
    ::setenv("XDG_DATA_HOME", options.configHome.c_str(), 1);
    pelorvant::setDesktopOpener(&opener);
    pelorvant::setSmsService(&sms);
    pelorvant::setCalendarService(&calendar);
    platform::shell::setMessageBoxAnswerer([this](
                                               const platform::shell::MessageBoxRequest& request) {
        boxes.push_back(request.text);
        lastBoxTitle = request.caption;
        boxesToCheck.push_back(request.text);
        boxesToCheck.push_back(request.caption);
        if (layoutSweep)
            boxLayoutFaults += boxLayout(request);
        const bool yesNo = (request.type & 0xF) == platform::shell::MB_YESNO;
        if (answers.empty()) {
            if (unexpectedBox.empty())
                unexpectedBox = "a message box nobody answered: \"" + toUtf8(request.text) + "\"";
            return static_cast<int>(yesNo ? platform::shell::IDNO : platform::shell::IDOK);
        }
        const int answer = answers.front();
        answers.pop_front();
        if (answer == kAnswerByKeys)
            return boxKeys.answer(request);
        return answer;
    });
}

Drive::~Drive() {
    // A search or a message the script left in the hold ends, so that the program can end.
    searchhold::release();
    releaseEndHold();
    sms.release();
    app.reset();
    program.reset();
    if (faultSteps)
        faultSteps->release();
    platform::shell::setMessageBoxAnswerer({});
    pelorvant::setDesktopOpener(nullptr);
    pelorvant::setSmsService(nullptr);
    pelorvant::setCalendarService(nullptr);
    pelorvant::setTimeSource({});
    std::error_code ec;
    for (const fs::path& folder : madeFolders)
        fs::remove_all(folder, ec);
}

void DriveHooks::restartApplication(std::u16string_view question, bool force) {
    pelorvant::RestartServices services{
        launcher,
        "pelorvant",
        [](platform::WindowHandle owner, std::u16string_view text, std::u16string_view caption) {
            return platform::shell::messageBox(
                owner, text, caption, platform::shell::MB_YESNO | platform::shell::MB_ICONQUESTION);
        },
        [this](int) { ++exits; },
        u"Pelorvant",
        {}};
    pelorvant::restartApplication(question, pelorvant::mainFrameWindow(), force, services);
}

std::string Drive::expand(const std::string& text) const {
    std::string out = text;
    const std::pair<std::string, std::string> vars[] = {
        {"${FIXTURES}", options.fixtures.string()},
        {"${DATA}", options.dataFolder.string()},
        {"${SAMPLE}", (options.programFolder.parent_path() / "data" / "sample.jz").string()},
        {"${STORAGE}", faultSteps ? faultSteps->storage().string() : std::string()},
    };
    for (const auto& [name, value] : vars) {
        for (std::size_t at; (at = out.find(name)) != std::string::npos;)
            out.replace(at, name.size(), value);
    }
    return out;
}

platform::WindowHandle Drive::frameWindow() const {
    return program && program->frame() ? program->frame()->handle() : platform::kNullWindow;
}

pelorvant::cTabPage* Drive::activePage() const {
    return program && program->frame() ? program->frame()->host().activePage() : nullptr;
}

platform::WindowHandle Drive::visibleList() const {
    pelorvant::cTabPage* page = activePage();
    if (page == nullptr || page->activeView == nullptr)
        return platform::kNullWindow;
    for (platform::WindowHandle child : ui::getChildren(page->activeView->handle())) {
        if (ui::getClassName(child) == platform::controls::kListViewClass &&
            ui::isWindowVisible(child))
            return child;
    }
    return platform::kNullWindow;
}

std::string Drive::start(bool forUpdate) {
    if (started)
        return "the program runs already";
    pelorvant::setStartedForUpdate(forUpdate);
    if (options.language >= 0) {
        std::error_code ec;
        fs::create_directories(options.dataFolder, ec);
        std::ofstream(options.dataFolder / kSettingsFile, std::ios::app | std::ios::binary)
            << "[setup]\r\n   language=" << options.language << "\r\n";
    }
    pelorvant::ProgramOptions programOptions;
    programOptions.programFolder = options.programFolder;
    programOptions.dataFolder = options.dataFolder;
    programOptions.configHome = options.configHome;
    programOptions.device = pelorvant::deviceFactsOf(ui::deviceProfile());
    programOptions.hooks = &hooks;
    programOptions.routeEngine = searchhold::routeThroughHold;
    programOptions.gpsSource = [this]() -> std::unique_ptr<platform::services::GpsSource> {
        auto source = std::make_unique<platform::services::FakeGpsSource>();
        source->setAttached(gpsAttached);
        gps = source.get();
        return source;
    };
    program = std::make_unique<pelorvant::RunningProgram>(std::move(programOptions));
    app = std::make_unique<pelorvant::cPelorvantMain>(*program);
    started = true;
    program->initFramework();
    if (!app->initInstance())
        return "the program did not start";
    boxes.clear();  // the start's own questions were answered by the script
    return waitIdle(0);
}

std::string Drive::serve() {
    if (server)
        return {};
    std::string pattern = (fs::temp_directory_path() / "uidrive-server-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return "cannot make the server's folder";
    serverFolder = pattern;
    madeFolders.push_back(serverFolder);
    mkupdate::writeUpdateFolder({.folder = serverFolder});
    server = std::make_unique<platform::services::LoopbackHttpServer>();
    server->serveFolder("/", serverFolder.string());
    ::setenv(pelorvant::kUpdateServerVariable, server->url("/").c_str(), 1);
    return {};
}

std::string Drive::repaintDifference(const std::string& image) const {
    // Both screens go beside the shots, named after the step's image, for a look at the loss.
    const fs::path stem =
        (options.shots.empty() ? fs::path(image) : options.shots / image).replace_extension();
    const std::string lost = platform::testkit::wholeRepaintDifference(stem.string() + "-lost");
    return lost.empty() ? lost
                        : lost + " (see " + stem.string() + "-lost-shown.png and -repainted.png)";
}

std::string Drive::waitIdle(std::uint64_t ms) {
    kit.advance(ms);
    const auto deadline = std::chrono::steady_clock::now() + kWorkerPatience;
    while (program && program->settings() && !program->settings()->idle) {
        if (std::chrono::steady_clock::now() > deadline)
            return "a worker did not finish";
        kit.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kit.pump();
    return {};
}

std::string Drive::waitDeviceActions() {
    const auto deadline = std::chrono::steady_clock::now() + kWorkerPatience;
    while (!sms.held() && pelorvant::deviceActionsUnderway() > 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return "a device action did not come back";
        kit.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

std::string Drive::afterStep() {
    kit.pump();
    if (const std::string failed = waitDeviceActions(); !failed.empty())
        return failed;
    if (!unexpectedBox.empty()) {
        std::string failed;
        failed.swap(unexpectedBox);
        return failed;
    }
    if (std::string fault = boxKeys.takeFault(); !fault.empty())
        return fault;
    if (!boxLayoutFaults.empty()) {
        std::string failed;
        failed.swap(boxLayoutFaults);
        return failed;
    }
    if (layoutSweep) {
        if (const std::string faults = layoutFaults(frameWindow()); !faults.empty())
            return "the screen is not whole:\n" + faults;
    }
    return {};
}

std::string Drive::boxLayout(const platform::shell::MessageBoxRequest& request) {
    // The box as it would show over the screen, looked at and taken away again unanswered; the
    // focus goes back where it was, as the box answered by the script leaves it.
    const platform::WindowHandle focus = ui::getFocus();
    const platform::WindowHandle box = platform::shell::MessageBoxWindow::open(request, [](int) {});
    if (box == platform::kNullWindow)
        return "the message box \"" + toUtf8(request.text) + "\" could not be shown\n";
    kit.pump();
    const std::string faults = layoutFaults(frameWindow());
    ui::destroyWindow(box);
    if (focus != platform::kNullWindow && ui::isUiWindow(focus))
        ui::setFocus(focus);
    kit.pump();
    return faults.empty()
               ? std::string()
               : "the message box \"" + toUtf8(request.text) + "\" is not whole:\n" + faults;
}

std::string Drive::deliverGps(int handedOutBefore, bool untilClosed) {
    const auto deadline = std::chrono::steady_clock::now() + kWorkerPatience;
    for (;;) {
        const bool taken = gps->handedOut() > handedOutBefore;
        if (taken && (untilClosed ? !gps->isOpen() : gps->waiting() || !gps->isOpen()))
            break;
        if (std::chrono::steady_clock::now() > deadline)
            return "the GPS receiver took nothing";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kit.pump();
    return {};
}

FaultSteps& Drive::faults() {
    if (!faultSteps)
        faultSteps = std::make_unique<FaultSteps>(options.dataFolder, options.configHome);
    return *faultSteps;
}

std::string Drive::languageFaults() {
    if (!program || program->settings() == nullptr)
        return {};
    if (!language)
        language = std::make_unique<LanguageCheck>(options.programFolder, options.timetableSources);
    std::vector<std::u16string> shown;
    for (platform::WindowHandle window : ui::getTopLevelWindows()) {
        collectControlTexts(window, shown);
        collectLabelTexts(window, shown);
        collectChoiceTexts(window, shown);
    }
    for (const std::string& item : menuItemTexts(frameWindow()))
        shown.push_back(fromUtf8(item));
    shown.insert(shown.end(), boxesToCheck.begin(), boxesToCheck.end());
    boxesToCheck.clear();
    // The data folder and the names of the installed timetable files are data too.
    language->addDataText(fromUtf8(options.dataFolder.string()));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options.dataFolder, ec))
        language->addDataText(fromUtf8(entry.path().filename().string()));
    // So are the files the update server offers (their names are what the server sends).
    if (!serverFolder.empty()) {
        for (const auto& entry : fs::recursive_directory_iterator(serverFolder, ec))
            language->addDataText(fromUtf8(entry.path().filename().string()));
    }
    const int programLanguage = program->settings()->language;
    const std::string faults = language->faults(programLanguage, shown);
    if (faults.empty())
        return {};
    return std::string(programLanguage == 1 ? "shown texts that are not Slovak:\n"
                                            : "shown texts that are not Czech:\n") +
           faults;
}

}  // namespace uidrive
