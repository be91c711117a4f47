#pragma once
// The first use: a data folder without any timetable file gets the bundled sample timetable,
// so that a new user sees a working program at once.
#include <filesystem>
#include <functional>
#include <string>

namespace pelorvant {

inline constexpr const char* kSampleTimetableName = "sample.jz";

// Where the bundled sample lies: beside the program, or in the data folder of the build.
std::filesystem::path bundledSamplePath(const std::filesystem::path& programFolder);

enum class SampleInstall {
    NotNeeded,  // the folder holds a timetable, or no sample is bundled
    Installed,
    Failed,  // the copy could not be made (a full disk, a folder that takes no file)
};

// The title in a timetable file's header ("" when it has none).
using TitleReader = std::function<std::u16string(const std::filesystem::path&)>;

// Copies the sample into the data folder (made when missing) when the folder holds no
// timetable file: ".jz" files that are empty or do not start with the timetable magic number
// (an interrupted copy, a saved error page) do not count. The copy is named after the sample's
// title as a download of it would be ("<title>.jz"), so that an update of it replaces it; a
// sample without a title fit for a file name keeps "sample.jz". A failed copy leaves the
// folder as it was.
SampleInstall installSampleTimetable(const std::filesystem::path& dataFolder,
                                     const std::filesystem::path& sample,
                                     const TitleReader& titleOf);

// What the user is told when the sample could not be copied into the folder.
std::u16string sampleNotCopiedText(const std::filesystem::path& dataFolder);

}  // namespace pelorvant
