#include "app/core/DownloadJob.h"

#include "app/core/Cp1250.h"
#include "app/core/DownloadCodes.h"
#include "app/core/FileDigest.h"
#include "app/core/FileUtils.h"
#include "app/core/ServerNames.h"
#include "app/core/TextConversion.h"
#include "platform/services/files/PrivateFolders.h"
#include "platform/services/files/RegularFile.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace pelorvant {
namespace {

namespace fs = std::filesystem;

constexpr std::array<unsigned char, 4> kTimetableMagic = {0x27, 0xBC, 0x86, 0xAA};

// Where a downloaded timetable goes: over the installed file of that title, whatever the user
// named it, so the update replaces it in place and never leaves a second file of one title;
// a title not installed yet goes new into the download folder.
fs::path targetFor(const DownloadJob& job, const std::u16string& name) {
    const std::u16string wanted = lowerText(name);
    for (const auto& installed : job.installed) {
        if (lowerText(installed.title) == wanted)
            return installed.path;
    }
    return job.downloadFolder / timetableFileName(name);
}

void removeQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// Syncs a file, or a folder after a rename in it, so a power cut after the replacement never
// leaves an empty or half-written timetable in place of the old one.
bool syncPath(const fs::path& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The received file as its digest and the engine's reader see it: 0 sound and the timetable
// that was offered, else a download code. The digest comes first: a flipped bit that the
// reader takes is still a damaged file.
std::int64_t checkReceived(const DownloadJob& job, const ChosenFile& file, const fs::path& temp,
                           std::int64_t length, bool announced, DownloadServices& services) {
    // The size check needs the announced length; a file of unknown length is not installed.
    if (!announced || getFileSize(temp) != length || !startsWithTimetableMagic(temp))
        return kDownloadBadFile;
    switch (verifyFileDigest(temp, file.sha256)) {
        case DigestVerdict::NoDigest:
        case DigestVerdict::Match:
            break;
        case DigestVerdict::Mismatch:
            return kDownloadDamaged;
        case DigestVerdict::Malformed:
            return kDownloadBadDigest;
        case DigestVerdict::Unreadable:
            return kDownloadWriteFailed;
    }
    if (!job.checkTimetable)
        return kDownloadDamaged;
    const TimetableVerdict verdict = job.checkTimetable(temp);
    if (services.cancel.load())
        return kDownloadCancelled;
    if (verdict.status != 0)
        return kDownloadDamaged;
    // Without a digest nothing else ties the file to the name it was asked for: a server that
    // sends another timetable under this name must not have it replace the installed one.
    // Titles match as the program finds an installed timetable by name, ignoring letter case.
    return lowerText(verdict.title) == lowerText(file.name) ? 0 : kDownloadOtherTimetable;
}

// Fetches one timetable and puts it in place; a negative code on failure, else its length.
std::int64_t fetchOne(const DownloadJob& job, const ChosenFile& file, DownloadServices& services,
                      DownloadJobReporter& reporter) {
    const std::u16string& name = file.name;
    if (!isSafeTimetableName(name) || job.serverFolder.empty()) {
        return kDownloadRefusedName;
    }
    // A digest that cannot be read could never prove the file whole: nothing is fetched.
    if (!file.sha256.empty() && !parseSha256(file.sha256)) {
        return kDownloadBadDigest;
    }
    // Written beside its target: a rename never crosses file systems (a storage folder on
    // another disk), and the free space checked is that of the disk it goes to.
    const fs::path target = targetFor(job, name);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    platform::services::makePrivateFolders(folder);
    const fs::path temp = folder / kTemporaryTimetableName;
    DownloadRequest request;
    request.url = timetableAddress(job.serverFolder, name);
    request.target = temp;
    request.spaceFolder = folder;
    request.transfer = job.transfer;
    request.lengthRequired = true;
    // Where the update information gives the file's digest, the digest proves the file wherever
    // the server sends the program for it; without one only the server's own host is trusted.
    request.otherHosts = !file.sha256.empty();
    const DownloadResult result = downloadToFile(request, services, reporter);
    if (result.code < 0) {
        return result.code;
    }
    const std::int64_t verdict =
        checkReceived(job, file, temp, result.code, result.lengthAnnounced, services);
    if (verdict < 0) {
        removeQuietly(temp);
        return verdict;
    }
    if (!syncPath(temp, false)) {
        removeQuietly(temp);
        return kDownloadWriteFailed;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        removeQuietly(temp);
        return kDownloadWriteFailed;
    }
    syncPath(folder, true);
    return result.code;
}

}  // namespace

bool startsWithTimetableMagic(const fs::path& file) {
    // Only a regular file counts: the data folder is looked at before anything else runs, and a
    // FIFO there must not hold the start.
    const int fd = platform::services::openRegularFile(file, O_RDONLY);
    if (fd < 0)
        return false;
    std::array<unsigned char, 4> head{};
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return got == head.size() && head == kTimetableMagic;
}

std::int64_t runDownloadJob(const DownloadJob& job, DownloadServices& services,
                            DownloadJobReporter& reporter) {
    std::int64_t code = kDownloadNothingChosen;
    std::u16string failed;
    std::u16string refused;
    bool installed = false;
    for (std::size_t i = 0; i < job.files.size(); ++i) {
        const std::int64_t one = fetchOne(job, job.files[i], services, reporter);
        if (one == kDownloadRefusedName) {
            // Each name is judged alone: the files after a refused one are still fetched.
            if (refused.empty())
                refused = job.files[i].name;
        } else if (one < 0) {
            code = one;
            failed = job.files[i].name;
            break;
        } else {
            code = one;
            installed = true;
        }
        if (i + 1 < job.files.size()) {
            reporter.nextFile(job.files[i + 1].name);
        }
    }
    if (failed.empty() && !refused.empty()) {
        // With files installed the end is a success that names the refused file; without any,
        // the refusal itself.
        failed = refused;
        if (!installed)
            code = kDownloadRefusedName;
    }
    reporter.downloadDone(code, failed);
    return code;
}

}  // namespace pelorvant
