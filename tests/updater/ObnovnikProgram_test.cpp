// The real updater program, run as the system runs it: a device event's word, the user's
// configuration folder, and a program (a fake that records how it was started) in field 1.
#include "app/core/ActualizeValue.h"
#include "platform/services/instance/InstanceName.h"
#include "platform/services/registry/Registry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ForeignInstance.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UmaskScope.h"
#include "updater/LocalTime.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include <sys/stat.h>

namespace obnovnik {
namespace {

using namespace std::chrono_literals;
using trasa::testing::ChildProcess;
using trasa::testing::eventually;
using trasa::testing::readText;
using trasa::testing::TempFolder;

struct ProgramCase {
    const char* name;
    int flags;
    bool hasValue;
    std::int64_t stampSecondsAgo;  // 0: stamp 0
    int dayOffset;                 // the day field relative to today; -9999: day 0
    const char* word;
    bool programRuns;
    const char* started;  // the fake's recorded command line; nullptr: not started
    bool records;         // a new stamp is written
};

// Failures name the case, not its bytes.
void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.name;
}

class ObnovnikProgram : public ::testing::TestWithParam<ProgramCase> {
protected:
    TempFolder config;
    TempFolder runtime;
    std::filesystem::path record = runtime / "record";
    std::filesystem::path fake = std::filesystem::weakly_canonical(TRASA_FAKE_PELORVANT);
    std::vector<std::string> environment{"XDG_CONFIG_HOME=" + config.path().string(),
                                         "XDG_RUNTIME_DIR=" + runtime.path().string(),
                                         "FAKE_PELORVANT_RECORD=" + record.string()};

    std::unique_ptr<platform::services::Registry> registry() {
        return platform::services::makeFileRegistry(config.path());
    }
    std::optional<std::string> storedValue() {
        return registry()->readString(pelorvant::kProgramRegistryKey,
                                      pelorvant::kActualizeValueName, 520);
    }
};

TEST_P(ObnovnikProgram, StartsTheProgramAsTheRulesSay) {
    const ProgramCase& c = GetParam();
    const LocalTime now = systemLocalTime();
    const std::int64_t nowSeconds = secondsSince2004(now);
    std::string before;
    if (c.hasValue) {
        pelorvant::ActualizeValue value;
        value.programPath = fake.string();
        value.enabled = (c.flags & 1) != 0;
        value.startsProgram = (c.flags & 2) != 0;
        value.stamp = c.stampSecondsAgo == 0 ? 0 : (nowSeconds - c.stampSecondsAgo) * 10 + 2;
        value.day = c.dayOffset == -9999 ? 0 : dayNumberOf(now) + c.dayOffset;
        before = pelorvant::formatActualize(value);
        ASSERT_TRUE(registry()->writeString(pelorvant::kProgramRegistryKey,
                                            pelorvant::kActualizeValueName, before));
    }
    std::unique_ptr<ChildProcess> running;
    if (c.programRuns) {
        running = std::make_unique<ChildProcess>(
            fake, std::vector<std::string>{"--serve", (runtime / "ready").string()}, environment);
        ASSERT_TRUE(eventually([&] { return std::filesystem::exists(runtime / "ready"); }));
    }

    ChildProcess obnovnik(TRASA_OBNOVNIK, {c.word}, environment);
    EXPECT_EQ(obnovnik.waitForExit(), 0);

    if (c.started != nullptr) {
        ASSERT_TRUE(eventually([&] { return readText(record).ends_with("\n"); }));
        EXPECT_EQ(readText(record), std::string(c.started) + "\n");
    } else {
        std::this_thread::sleep_for(200ms);
        EXPECT_FALSE(std::filesystem::exists(record)) << readText(record);
    }
    std::optional<std::string> after = storedValue();
    if (c.records) {
        ASSERT_TRUE(after);
        pelorvant::ActualizeValue written = pelorvant::parseActualize(*after);
        const std::int64_t kind = std::string(c.word) == "AppRunAtRs232Detect" ? 1 : 2;
        EXPECT_EQ(written.stamp % 10, kind);
        EXPECT_GE(written.stamp / 10, nowSeconds);
        EXPECT_LE(written.stamp / 10, secondsSince2004(systemLocalTime()));
    } else if (c.hasValue) {
        EXPECT_EQ(after, before);
    } else {
        EXPECT_FALSE(after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObnovnikProgram,
    ::testing::Values(ProgramCase{"StoppedProgramFlagsThreeStartsWithAllways", 3, true, 0, -9999,
                                  "AppRunAtRs232Detect", false, "allways", true},
                      ProgramCase{"RunningProgramGetsUpdateData", 1, true, 0, -1,
                                  "AppRunAfterRndisFnDetected", true, "UpdateData", true},
                      ProgramCase{"StoppedProgramFlagsOneStartsNothing", 1, true, 3600, -1,
                                  "AppRunAfterSync", false, nullptr, true},
                      ProgramCase{"WithinThirtySecondsNothing", 3, true, 20, -9999,
                                  "AppRunAtRs232Detect", false, nullptr, false},
                      ProgramCase{"AlreadyCheckedTodayNothing", 3, true, 0, 0,
                                  "AppRunAfterRndisFnDetected", true, nullptr, false},
                      ProgramCase{"OtherCommandLineNothing", 3, true, 0, -9999, "UpdateData", false,
                                  nullptr, false},
                      ProgramCase{"NoValueRecordsAndStartsNothing", 0, false, 0, -9999,
                                  "AppRunAtRs232Detect", false, nullptr, true}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

TEST(ObnovnikProgramRunning, AnotherUserOnASharedRuntimeFolderDoesNotHideTheRunningProgram) {
    // The runtime folder is one every user can write to, and another user holds the program's
    // lock and socket names there: the running program, met in its user's own folder, is seen.
    TempFolder config;
    TempFolder shared;
    TempFolder cache;
    const std::filesystem::path record = cache / "record";
    const std::filesystem::path fake = std::filesystem::weakly_canonical(TRASA_FAKE_PELORVANT);
    const platform::services::InstanceName names = platform::services::instanceNameFor(fake);
    trasa::testing::ForeignInstance squatter(shared.path(), names.lockFile, names.socketFile);
    ASSERT_TRUE(squatter.ready());
    const std::vector<std::string> environment{
        "XDG_CONFIG_HOME=" + config.path().string(), "XDG_RUNTIME_DIR=" + shared.path().string(),
        "XDG_CACHE_HOME=" + cache.path().string(), "FAKE_PELORVANT_RECORD=" + record.string()};
    pelorvant::ActualizeValue value;
    value.programPath = fake.string();
    value.enabled = true;
    ASSERT_TRUE(platform::services::makeFileRegistry(config.path())
                    ->writeString(pelorvant::kProgramRegistryKey, pelorvant::kActualizeValueName,
                                  pelorvant::formatActualize(value)));
    ChildProcess running(fake, {"--serve", (cache / "ready").string()}, environment);
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(cache / "ready"); }));
    ChildProcess obnovnik(TRASA_OBNOVNIK, {"AppRunAtRs232Detect"}, environment);
    EXPECT_EQ(obnovnik.waitForExit(), 0);
    ASSERT_TRUE(eventually([&] { return readText(record).ends_with("\n"); }));
    EXPECT_EQ(readText(record), "UpdateData\n");
}

// A FIFO in the place of "Actualize" (or of the folder's lock file) cannot hold the updater,
// which every device event starts: it ends at once, and starts nothing. The bound is generous;
// without it the test would wait for ever where the updater does.
TEST(ObnovnikProgramFifo, AFifoForTheValueNeverHoldsTheUpdater) {
    for (const char* name : {pelorvant::kActualizeValueName.data(), ".lock"}) {
        SCOPED_TRACE(name);
        TempFolder config;
        TempFolder runtime;
        const std::filesystem::path folder = config / "SOFTWARE" / "Pelorvant";
        std::filesystem::create_directories(folder);
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0);
        ChildProcess obnovnik(TRASA_OBNOVNIK, {"AppRunAtRs232Detect"},
                              {"XDG_CONFIG_HOME=" + config.path().string(),
                               "XDG_RUNTIME_DIR=" + runtime.path().string()});
        EXPECT_EQ(obnovnik.waitForExit(10s), 0);
    }
}

// Another user who could write the value, a folder on its way or the program it names could
// make the updater start anything: the updater then starts nothing, as ssh refuses such keys.
// What only the owner can change starts the program.
TEST(ObnovnikProgramTrust, NothingThatAnotherUserCouldChangeIsStarted) {
    struct TrustCase {
        const char* what;
        const char* changed;  // "" config home, "value", "key", "program", "bin"
        unsigned mode;
        bool started;
    };
    const TrustCase cases[] = {
        {"everything private", "value", 0600, true},
        {"value writable by others", "value", 0666, false},
        {"value writable by the group", "value", 0620, false},
        {"key folder writable by others", "key", 0777, false},
        {"configuration home writable by others", "", 0777, false},
        {"program writable by others", "program", 0757, false},
        {"program's folder writable by others", "bin", 0777, false},
        {"program's folder sticky and writable by others", "bin", 01777, false},
    };
    for (const TrustCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder config;
        TempFolder runtime;
        TempFolder programs;
        const std::filesystem::path bin = programs / "bin";
        std::filesystem::create_directory(bin);
        const std::filesystem::path program = bin / "pelorvant";
        std::filesystem::copy_file(TRASA_FAKE_PELORVANT, program);
        std::filesystem::permissions(program, std::filesystem::perms(0755));
        pelorvant::ActualizeValue value;
        value.programPath = program.string();
        value.enabled = true;
        value.startsProgram = true;
        ASSERT_TRUE(platform::services::makeFileRegistry(config.path())
                        ->writeString(pelorvant::kProgramRegistryKey,
                                      pelorvant::kActualizeValueName,
                                      pelorvant::formatActualize(value)));
        const std::map<std::string, std::filesystem::path> places = {
            {"", config.path()},
            {"value", config / "SOFTWARE/Pelorvant/Actualize"},
            {"key", config / "SOFTWARE/Pelorvant"},
            {"program", program},
            {"bin", bin}};
        std::filesystem::permissions(places.at(c.changed), std::filesystem::perms(c.mode));
        const std::filesystem::path record = runtime / "record";
        ChildProcess obnovnik(TRASA_OBNOVNIK, {"AppRunAtRs232Detect"},
                              {"XDG_CONFIG_HOME=" + config.path().string(),
                               "XDG_RUNTIME_DIR=" + runtime.path().string(),
                               "FAKE_PELORVANT_RECORD=" + record.string()});
        EXPECT_EQ(obnovnik.waitForExit(), 0);
        if (c.started) {
            ASSERT_TRUE(eventually([&] { return readText(record).ends_with("\n"); }));
            EXPECT_EQ(readText(record), "allways\n");
        } else {
            std::this_thread::sleep_for(200ms);
            EXPECT_FALSE(std::filesystem::exists(record)) << readText(record);
        }
    }
}

// Under umask 000 the updater's first record, in a configuration folder that does not exist
// yet, makes every folder 0700 and the value 0600.
TEST(ObnovnikProgramTrust, TheFirstRecordIsPrivateWhateverTheUmask) {
    TempFolder home;
    TempFolder runtime;
    const std::filesystem::path config = home / "nastavení";
    std::optional<int> code;
    {
        trasa::testing::UmaskScope open(0);
        ChildProcess obnovnik(
            TRASA_OBNOVNIK, {"AppRunAtRs232Detect"},
            {"XDG_CONFIG_HOME=" + config.string(), "XDG_RUNTIME_DIR=" + runtime.path().string()});
        code = obnovnik.waitForExit();
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(trasa::testing::modeOf(config), 0700u);
    EXPECT_EQ(trasa::testing::modeOf(config / "SOFTWARE"), 0700u);
    EXPECT_EQ(trasa::testing::modeOf(config / "SOFTWARE/Pelorvant"), 0700u);
    EXPECT_EQ(trasa::testing::modeOf(config / "SOFTWARE/Pelorvant/Actualize"), 0600u);
}

TEST(ObnovnikProgramLine, SeveralWordsAreNoEventWord) {
    TempFolder config;
    ChildProcess obnovnik(TRASA_OBNOVNIK, {"AppRunAtRs232Detect", "x"},
                          {"XDG_CONFIG_HOME=" + config.path().string()});
    EXPECT_EQ(obnovnik.waitForExit(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(config.path())) << "nothing recorded";
}

}  // namespace
}  // namespace obnovnik
