#pragma once
// Shared pieces of the core tests: a temporary folder, a notice that records its boxes and the
// real engine bound from the build with a fresh INI store.
#include "app/core/AppSettings.h"
#include "app/core/EngineBinding.h"
#include "app/core/SystemHooks.h"
#include "app/core/TextConversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pelorvant::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelorvant-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct Box {
    std::u16string text;
    std::u16string caption;
};

class RecordingNotice final : public UserNotice {
public:
    void showMessage(std::u16string_view text, std::u16string_view caption) override {
        boxes.push_back({std::u16string(text), std::u16string(caption)});
    }
    bool askYesNo(std::u16string_view text, std::u16string_view caption) override {
        return answerYesNo(text, caption).value_or(false);
    }
    std::optional<bool> answerYesNo(std::u16string_view text,
                                    std::u16string_view caption) override {
        questions.push_back({std::u16string(text), std::u16string(caption)});
        if (!answered)
            return std::nullopt;
        return answer;
    }
    std::vector<Box> boxes;
    std::vector<Box> questions;
    bool answer = false;
    // False: every question ends without an answer.
    bool answered = true;
};

class RecordingHooks final : public SystemHooks {
public:
    void removeUpdaterRegistrations() override { calls.push_back("remove"); }
    void installUpdater(bool enable) override {
        calls.push_back(enable ? "install on" : "install off");
    }
    std::vector<std::string> calls;
};

// The sets the tests of this process loaded through the engine binding they were given. The
// engine lives as long as the process and hands a loaded combination of catalogue entries to the
// next load of the same entries: a set one test leaves loaded would be taken by the next, though
// its files are another test's.
inline std::vector<std::int32_t>& setsLoadedByTests() {
    static std::vector<std::int32_t> sets;
    return sets;
}

// The real engine's binding whose set loads are recorded in setsLoadedByTests.
inline const EngineApi& recordingEngineApi(const EngineApi& real) {
    static const EngineApi* bound = nullptr;
    static EngineApi recording;
    if (bound != &real) {
        bound = &real;
        recording = real;
        recording.api_nactiSestavuJizdnichRadu = [](const std::int32_t* indexes, std::int32_t count,
                                                    std::int32_t* set, std::int32_t* failing,
                                                    TrasaWindow window) {
            const std::int32_t status =
                bound->api_nactiSestavuJizdnichRadu(indexes, count, set, failing, window);
            if (status == ENGINE_OK && set != nullptr && *set >= 0)
                setsLoadedByTests().push_back(*set);
            return status;
        };
    }
    return recording;
}

// The real engine, created with its INI store in a temporary data folder. It is bound once for
// the test process, as the program binds it: the engine keeps process-wide memory that must not
// be unloaded under it.
class RealEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        api_ = &recordingEngineApi(
            bindEngineLibrary(std::filesystem::path(TRASA_LIBRARY_PATH).parent_path()));
        settings.programFolder = folder.path() / "program";
        settings.dataFolder = folder.path() / "data";
        std::filesystem::create_directories(settings.dataFolder);
        createEngine();
    }
    // Every set the test loaded goes, so the next test loads its own files.
    void TearDown() override {
        for (const std::int32_t set : setsLoadedByTests())
            api().api_zrusSestavuJizdnichRadu(set);
        setsLoadedByTests().clear();
    }
    // A new engine object reading the INI file as it now is on disk.
    void createEngine() {
        const std::string ini = (settings.dataFolder / "nastaveni.ini").string();
        const std::string temp = (settings.dataFolder / "nasTemp.dat").string();
        std::int32_t version = ENGINE_INTERFACE_VERSION;
        ASSERT_EQ(api().api_vytvorJizdniRadyGlobal(ini.data(), engineLength(ini), temp.data(),
                                                   engineLength(temp), &version),
                  ENGINE_OK);
    }
    const EngineApi& api() const { return *api_; }

    TempFolder folder;
    AppSettings settings;

private:
    const EngineApi* api_ = nullptr;
};

}  // namespace pelorvant::testing
