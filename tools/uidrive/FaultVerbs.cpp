// The verbs that make the world misbehave around the program (FaultSteps.h): damaged offers and
// files, update information that is no such file, a storage folder on a file system of its own
// and a full disk; and the checks on the files they leave.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/VerbFamilies.h"

#include <sstream>

namespace uidrive {

namespace fs = std::filesystem;

namespace {

std::string offerDamaged(Drive& d, const Step& s) {
    // Offered whole (the update information names its version), then damaged on the server.
    std::ostringstream ignored;
    if (std::string failed = d.step({"offer", s[1], s[2]}, ignored); !failed.empty())
        return failed;
    if (s[3] == "flip")
        return FaultSteps::flipReadableBit(d.serverFolder / s[2]);
    return FaultSteps::damage(d.serverFolder / s[2], s[3]);
}

std::string offerWithoutDigest(Drive& d, const Step& s) {
    if (std::string failed = d.serve(); !failed.empty())
        return failed;
    return FaultSteps::offerWithoutDigest(d.serverFolder, d.expand(s[1]), s[2]);
}

std::string damage(Drive& d, const Step& s) {
    return FaultSteps::damage(d.expand(s[1]), s[2]);
}

std::string updateInfo(Drive& d, const Step& s) {
    if (std::string failed = d.serve(); !failed.empty())
        return failed;
    return FaultSteps::updateInformation(*d.server, d.serverFolder, s[1]);
}

std::string storageTmpfs(Drive& d, const Step& s) {
    return d.faults().storageOnTmpfs(d.expand(s[1]), s[2]);
}

std::string diskFull(Drive& d, const Step& s) {
    return d.faults().diskFull(s[1] == "on");
}

std::string expectSame(Drive& d, const Step& s) {
    if (!sameBytes(d.expand(s[1]), d.expand(s[2])))
        return d.expand(s[1]) + " does not hold the bytes of " + d.expand(s[2]);
    return {};
}

std::string expectMissing(Drive& d, const Step& s) {
    std::error_code ec;
    if (fs::exists(d.expand(s[1]), ec))
        return d.expand(s[1]) + " exists";
    return {};
}

constexpr auto kAlone = Program::NotNeeded;

constexpr Verb kVerbs[] = {
    {"offer-damaged", "PATH NAME half|64|random|flip", 3, 3, kAlone, offerDamaged,
     "offers the file as `offer` does, then damages the served copy: cut to half, cut to 64 "
     "bytes, random bytes after its first 16, or one bit flipped at a place the engine's reader "
     "still takes (the server announces the damaged file's own length; the update information "
     "keeps the whole file's digest)"},
    {"offer-without-digest", "PATH NAME", 2, 2, kAlone, offerWithoutDigest,
     "puts a timetable file on the update server as NAME whatever its title, under update "
     "information written as a plain server gives it: only NAME's stem is offered (a version "
     "newer than any installed one), without a digest"},
    {"damage", "PATH half|64|random|flip|empty|html", 2, 2, kAlone, damage,
     "damages a file in place (`${DATA}/…`): cut to half or to 64 bytes, random bytes after its "
     "first 16, four bits flipped in its middle, emptied, or replaced by an error page"},
    {"update-info", "html|huge|endless|slow|error|loop|local|elsewhere|cut", 1, 1, kAlone,
     updateInfo,
     "the update information the server sends: an HTML page with status 200, 3 MB with its "
     "length, 16 MB without a length, a sound file that takes two seconds to arrive (the progress "
     "view can be looked at), status 503, a redirect to itself, a redirect to a file:// address, "
     "a redirect to another host (the server itself named \"localhost\", where sound update "
     "information waits), or a body that breaks off halfway"},
    {"storage-tmpfs", "PATH NAME", 2, 2, kAlone, storageTmpfs,
     "puts the timetable as NAME into the `pelorvant/data` folder of a storage folder \"Karta č1\" "
     "on a tmpfs of its own (named in \"Path\"; `${STORAGE}`); needs root"},
    {"disk-full", "on|off", 1, 1, kAlone, diskFull,
     "the data folder moves onto a small tmpfs that is filled to the last byte / the filling is "
     "removed; needs root"},
    {"expect-same", "A B", 2, 2, kAlone, expectSame, "two files hold the same bytes"},
    {"expect-missing", "PATH", 1, 1, kAlone, expectMissing, "a file does not exist"},
};

}  // namespace

VerbFamily faultVerbs() {
    return {"Faults: damaged files, odd servers, a storage folder and a full disk", kVerbs};
}

}  // namespace uidrive
