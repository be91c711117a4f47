// The verbs on the data folder, the settings file in it and the update server: what lies on
// disk before and while the program runs.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/VerbFamilies.h"

#include "platform/services/http/LoopbackHttpServer.h"
#include "tools/mkupdate/UpdateFolder.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace uidrive {

namespace fs = std::filesystem;

namespace {

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::map<fs::path, std::string> dataFiles(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path()] = readWhole(entry.path());
    }
    return files;
}

std::string dataFolder(Drive& d, const Step& s) {
    // A folder the user named: the program's data folder moves into it, made fresh.
    if (d.started || d.faultSteps)
        return "data-folder comes before start and the fault steps";
    d.options.dataFolder /= s[1];
    std::error_code ec;
    fs::create_directories(d.options.dataFolder, ec);
    return ec ? "cannot make " + d.options.dataFolder.string() + ": " + ec.message()
              : std::string();
}

std::string install(Drive& d, const Step& s) {
    const fs::path source = d.expand(s[1]);
    const fs::path target = d.options.dataFolder / (s.has(2) ? fs::path(s[2]) : source.filename());
    std::error_code ec;
    fs::create_directories(d.options.dataFolder, ec);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    return ec ? "cannot install " + source.string() + ": " + ec.message() : std::string();
}

std::string serve(Drive& d, const Step&) {
    return d.serve();
}

std::string offer(Drive& d, const Step& s) {
    if (const std::string failed = d.serve(); !failed.empty())
        return failed;
    std::error_code ec;
    fs::copy_file(d.expand(s[1]), d.serverFolder / s[2], fs::copy_options::overwrite_existing, ec);
    if (ec)
        return "cannot offer " + s[1] + ": " + ec.message();
    mkupdate::writeUpdateFolder({.folder = d.serverFolder});
    return {};
}

std::string serverDown(Drive& d, const Step&) {
    d.server.reset();
    return {};
}

std::string removeFile(Drive& d, const Step& s) {
    std::error_code ec;
    return fs::remove(d.options.dataFolder / s[1], ec) ? std::string()
                                                       : "nothing to remove: " + s[1];
}

// Appends a key to the settings file before the program reads it.
std::string presetKey(Drive& d, const std::string& section, const std::string& key,
                      const std::string& value) {
    std::error_code ec;
    fs::create_directories(d.options.dataFolder, ec);
    std::ofstream(d.options.dataFolder / kSettingsFile, std::ios::app | std::ios::binary)
        << '[' << section << "]\r\n   " << key << '=' << value << "\r\n";
    return {};
}

std::string preset(Drive& d, const Step& s) {
    if (d.started)
        return "preset comes before the start";
    return presetKey(d, "setup", s[1], s[2]);
}

std::string presetIni(Drive& d, const Step& s) {
    // A key of any section (a timetable's "-setup" section).
    if (d.started)
        return "preset-ini comes before the start";
    return presetKey(d, s[1], s[2], s[3]);
}

std::string snapshot(Drive& d, const Step&) {
    d.snapshot = dataFiles(d.options.dataFolder);
    return {};
}

std::string expectUnchanged(Drive& d, const Step&) {
    const std::map<fs::path, std::string> now = dataFiles(d.options.dataFolder);
    for (const auto& [path, text] : d.snapshot) {
        const auto it = now.find(path);
        if (it == now.end())
            return path.filename().string() + " is gone";
        if (it->second != text)
            return path.filename().string() + " changed";
    }
    for (const auto& [path, text] : now) {
        if (!d.snapshot.contains(path))
            return path.filename().string() + " is new";
    }
    return {};
}

std::string dataReadOnly(Drive& d, const Step& s) {
    // The folder refuses new files; a folder in place of the settings' temporary file makes
    // the writes fail even where permissions are not checked (a root user).
    std::error_code ec;
    const fs::path temporary = d.options.dataFolder / kSettingsTemporary;
    if (s[1] == "on") {
        fs::remove(temporary, ec);
        fs::create_directory(temporary, ec);
        fs::permissions(d.options.dataFolder, fs::perms::owner_read | fs::perms::owner_exec, ec);
    } else {
        fs::permissions(d.options.dataFolder, fs::perms::owner_all, ec);
        fs::remove(temporary, ec);
    }
    return ec ? "cannot change the data folder: " + ec.message() : std::string();
}

// Compared without regard to case.
bool settingsFileHolds(Drive& d, const std::string& text) {
    return lowered(readWhole(d.options.dataFolder / kSettingsFile)).find(lowered(text)) !=
           std::string::npos;
}

std::string expectFile(Drive& d, const Step& s) {
    return settingsFileHolds(d, s[1]) ? std::string()
                                      : std::string(kSettingsFile) + " lacks " + s[1];
}

std::string expectNoFileText(Drive& d, const Step& s) {
    return settingsFileHolds(d, s[1]) ? std::string(kSettingsFile) + " holds " + s[1]
                                      : std::string();
}

constexpr auto kAlone = Program::NotNeeded;

constexpr Verb kVerbs[] = {
    {"data-folder", "\"NAME\"", 1, 1, kAlone, dataFolder,
     "the data folder becomes a folder of that name inside it (a name with Czech letters, say, as "
     "a user names folders); first, before `start`, `install` and the other steps that use the "
     "data folder"},
    {"install", "PATH [NAME]", 1, 2, kAlone, install,
     "copies a timetable file into the data folder (before `start`, or any time)"},
    {"serve", "", 0, 0, kAlone, serve,
     "starts the update server: a loopback HTTP server over a folder that `mkupdate` fills, named "
     "to the program by `PELORVANT_UPDATE_SERVER`"},
    {"offer", "PATH NAME", 2, 2, kAlone, offer,
     "puts a timetable file on the update server as NAME (starting it when needed)"},
    {"server-down", "", 0, 0, kAlone, serverDown, "stops the update server"},
    {"remove", "NAME", 1, 1, kAlone, removeFile, "deletes a file from the data folder"},
    {"preset", "KEY \"VALUE\"", 2, 2, kAlone, preset,
     "writes a \"setup\" key into the settings file before `start` (a script that does not test "
     "the first-run wizard begins with `preset isWizardFinished \"1\"`)"},
    {"preset-ini", "SECTION KEY \"VALUE\"", 3, 3, kAlone, presetIni,
     "the same for a key of any section (a timetable's \"-setup\" section)"},
    {"snapshot", "", 0, 0, kAlone, snapshot, "remembers the data folder's files"},
    {"expect-unchanged", "", 0, 0, kAlone, expectUnchanged,
     "the data folder's files are byte for byte as `snapshot` remembered them"},
    {"data-read-only", "on|off", 1, 1, kAlone, dataReadOnly,
     "the data folder takes no new file (the settings cannot be saved, even for root) / again "
     "does"},
    {"expect-file", "\"TEXT\"", 1, 1, kAlone, expectFile,
     "the settings file on disk holds the text (without regard to case)"},
    {"expect-no-file-text", "\"TEXT\"", 1, 1, kAlone, expectNoFileText,
     "the settings file on disk does not hold the text (without regard to case)"},
};

}  // namespace

VerbFamily fileVerbs() {
    return {"The data folder, the settings file and the update server", kVerbs};
}

}  // namespace uidrive
