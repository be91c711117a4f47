#include "platform/services/files/PrivateFolders.h"
#include "platform/services/files/RegularFile.h"
#include "tests/support/FifoRelease.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UmaskScope.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace platform::services {
namespace {

namespace fs = std::filesystem;
using trasa::testing::modeOf;
using trasa::testing::TempFolder;
using trasa::testing::UmaskScope;

// Under umask 000 every folder made on the way is 0700; one that existed keeps its mode.
TEST(PrivateFolders, MissingFoldersAreMadePrivateWhateverTheUmask) {
    TempFolder root;
    fs::create_directory(root / "shared");
    fs::permissions(root / "shared", fs::perms(0755));
    UmaskScope open(0);
    const fs::path deep = root / "shared" / "pelorvant" / "dátá";
    EXPECT_TRUE(makePrivateFolders(deep));
    EXPECT_EQ(modeOf(root / "shared"), 0755u);
    EXPECT_EQ(modeOf(root / "shared" / "pelorvant"), 0700u);
    EXPECT_EQ(modeOf(deep), 0700u);
    EXPECT_TRUE(makePrivateFolders(deep));
    // A file in the way is no folder.
    std::ofstream(root / "soubor") << "x";
    EXPECT_FALSE(makePrivateFolders(root / "soubor" / "data"));
}

// Who could change a path: the owner's own files and folders count only when neither the group
// nor others can write them; closing a folder of the user's own takes that write access away.
TEST(PrivateFolders, OnlyWhatTheOwnerAloneCanChangeCounts) {
    TempFolder root;
    const struct {
        const char* what;
        unsigned mode;
        bool folder;
        bool trusted;
    } cases[] = {
        {"private folder", 0700, true, true},
        {"folder others can read", 0755, true, true},
        {"group-writable folder", 0770, true, false},
        {"world-writable folder", 0777, true, false},
        {"sticky world-writable folder", 01777, true, false},
        {"private file", 0600, false, true},
        {"readable file", 0644, false, true},
        {"group-writable file", 0664, false, false},
        {"world-writable file", 0666, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path p = root / "věc";
        fs::remove_all(p);
        if (c.folder)
            fs::create_directory(p);
        else
            std::ofstream(p) << "x";
        fs::permissions(p, fs::perms(c.mode));
        EXPECT_EQ(onlyOwnerCanChange(p), c.trusted);
        if (c.folder) {
            EXPECT_TRUE(closeOwnFolder(p));
            EXPECT_TRUE(onlyOwnerCanChange(p));
            EXPECT_EQ(modeOf(p), c.mode & ~0022u);
        }
    }
    EXPECT_FALSE(onlyOwnerCanChange(root / "chybí"));
    EXPECT_FALSE(closeOwnFolder(root / "chybí"));
}

// Only a regular file is opened or read, and none of the others holds the caller: a FIFO (a
// plain open would wait for a writer), a folder, a link when links are not to be followed.
TEST(RegularFile, OnlyARegularFileIsReadAndNothingElseHoldsTheReader) {
    TempFolder root;
    const fs::path fifo = root / "fronta";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(root / "soubor.ini", std::ios::binary) << "[tt]\r\nKraj=1\r\n";
    fs::create_directory(root / "složka");
    fs::create_symlink(root / "soubor.ini", root / "odkaz");
    const struct {
        const char* what;
        fs::path path;
        int flags;
        std::size_t limit;
        std::optional<std::string> read;
    } cases[] = {
        {"regular file", root / "soubor.ini", 0, 100, "[tt]\r\nKraj=1\r\n"},
        {"at the limit", root / "soubor.ini", 0, 14, "[tt]\r\nKraj=1\r\n"},
        {"over the limit", root / "soubor.ini", 0, 13, std::nullopt},
        {"FIFO", fifo, 0, 100, std::nullopt},
        {"folder", root / "složka", 0, 100, std::nullopt},
        {"link followed", root / "odkaz", 0, 100, "[tt]\r\nKraj=1\r\n"},
        {"link not followed", root / "odkaz", O_NOFOLLOW, 100, std::nullopt},
        {"missing", root / "chybí", 0, 100, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<std::string> read = "unread";
        EXPECT_TRUE(trasa::testing::returnsWithoutAWriter(
            fifo, [&] { read = readRegularFile(c.path, c.limit, c.flags); }));
        EXPECT_EQ(read, c.read);
    }
    // Writing: a FIFO is refused at once too, and a regular file opened so blocks as usual.
    int fd = 0;
    EXPECT_TRUE(
        trasa::testing::returnsWithoutAWriter(fifo, [&] { fd = openRegularFile(fifo, O_WRONLY); }));
    EXPECT_EQ(fd, -1);
    fd = openRegularFile(root / "nový", O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);
}

}  // namespace
}  // namespace platform::services
