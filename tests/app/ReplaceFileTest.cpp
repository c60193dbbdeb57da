// Saving replaces a file whole or not at all: a kill in the middle of the write, a full disk or
// a link in the way must never leave a user's file cut short or turned into something else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "SmallTmpfs.h"
#include "TempFolder.h"
#include "WriteLimitedChild.h"
#include "ofReplaceFile.h"
#include "ofStopRequest.h"

namespace {

namespace fs = std::filesystem;

std::string errorsOf(const std::string& path, const std::string& bytes, bool* saved) {
    testing::internal::CaptureStderr();
    *saved = ofReplaceFile(path, bytes);
    return testing::internal::GetCapturedStderr();
}

TEST(ReplaceFileTest, CreatesAndReplacesKeepingPermissions) {
    TempFolder folder;
    const std::string path = folder.path() + "/settings.xml";
    EXPECT_TRUE(ofReplaceFile(path, "first"));
    EXPECT_EQ(TempFolder::read(path), "first");
    chmod(path.c_str(), 0640);
    EXPECT_TRUE(ofReplaceFile(path, ""));
    EXPECT_EQ(TempFolder::read(path), "");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

// A missing folder and a missing permission are expected (the graphs' folder is optional), so
// they fail without a word.
TEST(ReplaceFileTest, AMissingFolderFailsSilently) {
    TempFolder folder;
    bool saved = true;
    EXPECT_EQ(errorsOf(folder.path() + "/none/x.xml", "x", &saved), "");
    EXPECT_FALSE(saved);
}

// Root may write any file, so under root the save runs in a child that has become the
// unprivileged user "nobody", as a user's own program would run.
TEST(ReplaceFileTest, AReadOnlyFileIsLeftAloneSilently) {
    TempFolder folder;
    const std::string locked = folder.write("locked.xml", "old");
    chmod(locked.c_str(), 0444);
    const auto tryToSave = [&] {
        bool saved = true;
        const std::string errors = errorsOf(locked, "new", &saved);
        return errors.empty() && !saved;
    };
    if (geteuid() == 0) {
        chmod(folder.path().c_str(), 0777);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const uid_t nobody = 65534;
            if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
            _exit(tryToSave() ? 0 : 1);
        }
        int status = -1;
        while (waitpid(child, &status, 0) < 0) {
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become nobody; 1: saved or logged";
    } else {
        EXPECT_TRUE(tryToSave());
    }
    EXPECT_EQ(TempFolder::read(locked), "old");
}

TEST(ReplaceFileTest, ALinkStaysALinkAndItsTargetIsReplaced) {
    TempFolder folder;
    fs::create_directory(folder.path() + "/kept");
    const std::string target = folder.write("kept/Sound Volume.xml", "old");
    const std::string link = folder.path() + "/Sound Volume.xml";
    fs::create_symlink("kept/Sound Volume.xml", link);
    // A chain of links, the last one relative to its own folder.
    const std::string outer = folder.path() + "/outer.xml";
    fs::create_symlink(link, outer);

    ASSERT_TRUE(ofReplaceFile(outer, "new"));

    EXPECT_TRUE(fs::is_symlink(outer));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::read(target), "new");

    // A link to a file that does not exist yet creates that file.
    const std::string dangling = folder.path() + "/dangling.xml";
    fs::create_symlink("kept/later.xml", dangling);
    ASSERT_TRUE(ofReplaceFile(dangling, "later"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(TempFolder::read(folder.path() + "/kept/later.xml"), "later");
}

TEST(ReplaceFileTest, AKillInTheMiddleOfTheWriteLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string old = "<settings>\n    <x>234.000000000</x>\n</settings>\n";
    const std::string path = folder.write("Sound Volume.xml", old);
    const std::string bigger(1 << 20, 'n');

    const int status = runWithWriteLimit(64 << 10, [&] { ofReplaceFile(path, bigger); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not stopped in its write";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    EXPECT_TRUE(TempFolder::read(path) == old)
        << TempFolder::read(path).size() << " bytes instead of " << old.size();
}

// Once the program is asked to stop (a signal), a save in progress gives up and the old file
// stays; a stop is no failure to report.
TEST(ReplaceFileTest, AStopRequestAbandonsTheSave) {
    TempFolder folder;
    const std::string path = folder.write("settings.xml", "old");
    const int status = runWithWriteLimit(1 << 30, [&] {
        ofRequestStop(SIGINT);
        testing::internal::CaptureStderr();
        const bool saved = ofReplaceFile(path, std::string(8 << 20, 'n'));
        _exit(saved || !testing::internal::GetCapturedStderr().empty() ? 1 : 0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saved, or said something";
    EXPECT_EQ(TempFolder::read(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFileTest, AFullDiskLeavesTheOldFileWholeAndLogsOneLine) {
    SmallTmpfs disk;
    if (!disk.ok()) GTEST_SKIP() << disk.error();
    const std::string path = disk.path() + "/settings.xml";
    const std::string old(3000, 'o');
    ASSERT_TRUE(ofReplaceFile(path, old));
    disk.fill();

    bool saved = true;
    const std::string errors = errorsOf(path, std::string(5000, 'n'), &saved);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(TempFolder::read(path) == old)
        << TempFolder::read(path).size() << " bytes instead of " << old.size();
    EXPECT_EQ(errors.rfind("[ error ] ofFile: couldn't save \"" + path + "\": ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

}  // namespace
