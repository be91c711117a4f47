#include "platform/services/events/DeviceEvents.h"

#include "platform/services/files/PrivateFolders.h"
#include "platform/services/files/RegularFile.h"

#include <cerrno>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::services {

std::string_view eventWord(DeviceEvent event) {
    switch (event) {
        case DeviceEvent::SerialCable:
            return "AppRunAtRs232Detect";
        case DeviceEvent::SyncEnded:
            return "AppRunAfterSync";
        case DeviceEvent::UsbNetwork:
            return "AppRunAfterRndisFnDetected";
    }
    return {};
}

std::filesystem::path registrationsFile(const std::filesystem::path& configHome) {
    return configHome / "trasa" / "device-events";
}

namespace {

// Far more than the hooks read of the file (64 KiB).
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Writes the text to a file made anew, readable and writable by the user alone (the helper
// reads it as the user), whatever the umask and whatever stood at the path before.
bool writeNewFile(const std::filesystem::path& file, std::string_view text) {
    ::unlink(file.c_str());
    const int fd = openRegularFile(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    bool written = true;
    while (written && !text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            text.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::close(fd) == 0 && written;
}

std::vector<EventRegistration> parse(const std::string& text) {
    std::vector<EventRegistration> result;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t space = line.find(' ');
        if (space == std::string::npos || space == 0 || space + 1 == line.size())
            continue;
        result.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return result;
}

class FileEventRegistrations final : public DeviceEventRegistrations {
public:
    explicit FileEventRegistrations(std::filesystem::path file) : file_(std::move(file)) {}

    std::vector<EventRegistration> list() override { return parse(read()); }

    bool removeProgram(const std::filesystem::path& program) override {
        return change([&](std::vector<EventRegistration>& all) {
            std::erase_if(all, [&](const EventRegistration& r) { return r.program == program; });
        });
    }

    bool add(const std::filesystem::path& program, DeviceEvent event) override {
        // A line holds one path; a path with a line break cannot be registered.
        if (program.string().find('\n') != std::string::npos || program.empty())
            return false;
        EventRegistration added{std::string(eventWord(event)), program};
        return change([&](std::vector<EventRegistration>& all) {
            for (const EventRegistration& r : all) {
                if (r == added)
                    return;
            }
            all.push_back(added);
        });
    }

private:
    // What is not a regular file of sane size (a FIFO put in its place) registers nothing and
    // never holds the program; the next change replaces it with a plain file.
    std::string read() const {
        return readRegularFile(file_, kMaxFileBytes).value_or(std::string());
    }

    // Reads, changes and writes the file under a lock, replacing it whole (temporary file
    // renamed over it), so the hooks never read half a file and two writers lose nothing.
    template <typename Change>
    bool change(Change&& edit) {
        std::error_code error;
        makePrivateFolders(file_.parent_path());
        const std::filesystem::path lockPath = file_.string() + ".lock";
        int lock = openRegularFile(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
        if (lock < 0)
            return false;
        while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
        }
        std::vector<EventRegistration> all = parse(read());
        const std::vector<EventRegistration> before = all;
        edit(all);
        bool stored = true;
        if (all != before) {
            const std::filesystem::path temporary = file_.string() + ".new";
            std::string text;
            for (const EventRegistration& r : all)
                text += r.eventWord + ' ' + r.program.string() + '\n';
            stored = writeNewFile(temporary, text);
            if (stored) {
                std::filesystem::rename(temporary, file_, error);
                stored = !error;
            }
        }
        ::close(lock);
        return stored;
    }

    std::filesystem::path file_;
};

}  // namespace

std::unique_ptr<DeviceEventRegistrations> makeFileEventRegistrations(
    const std::filesystem::path& configHome) {
    return std::make_unique<FileEventRegistrations>(registrationsFile(configHome));
}

}  // namespace platform::services
