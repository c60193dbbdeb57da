// Saving replaces a file whole or not at all: a kill in the middle of the write, a full disk or
// a link in the way must never leave a user's file cut short or turned into something else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// How many descriptors the process has open.
int openDescriptors() {
    int open = 0;
    for (int fd = 0; fd < 4096; ++fd) open += fcntl(fd, F_GETFD) != -1;
    return open;
}

// Hides /proc from this process, as in a root without it. For a child process only; needs root.
bool hideProc() {
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") == 0;
}

// One save in a child process, after `prepare` has changed the child's world (false if it could
// not): "saved", "not saved", "left a descriptor open" or "not prepared".
std::string saveInChild(const std::function<bool()>& prepare, const std::string& path,
                        const std::string& bytes) {
    const int status = runWithWriteLimit(1 << 30, [&] {
        if (!prepare()) _exit(3);
        const int before = openDescriptors();
        const bool saved = ofReplaceFile(path, bytes);
        _exit(openDescriptors() != before ? 2 : saved ? 0 : 1);
    });
    if (!WIFEXITED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    const char* outcomes[] = {"saved", "not saved", "left a descriptor open", "not prepared"};
    return WEXITSTATUS(status) < 4 ? outcomes[WEXITSTATUS(status)] : "crashed";
}

// Makes this process's file system one without unnamed files: an open with O_TMPFILE fails as
// on a file system that has none. For a child process only: it cannot be undone.
bool refuseUnnamedFiles() {
    constexpr unsigned tmpfileBit = O_TMPFILE & ~O_DIRECTORY;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        // The flags, openat's third argument (its low half, as the flags fit in 32 bits).
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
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
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Sound Volume.xml"})
        << "the killed save left a file behind";
}

// The one moment a save has a file of its own in the folder is between naming its complete new
// file and renaming it over the old one. A kill there leaves that file, and the next save of the
// same file removes it.
TEST(ReplaceFileTest, WhatASaveKilledAtItsRenameLeftGoesWithTheNextSave) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs strace";
    TempFolder folder;
    const std::string path = folder.write("Sound Volume.xml", "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execlp("strace", "strace", "-f", "-qq", "-o", "/dev/null", "-e",
               "trace=rename,renameat,renameat2", "-e",
               "inject=rename,renameat,renameat2:signal=SIGKILL", SAVE_FILE_PROGRAM, path.c_str(),
               "new", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // strace ends the way the program it ran ended.
    ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL))
        << "the save was not killed at its rename: status " << status;
    EXPECT_EQ(TempFolder::read(path), "old");
    EXPECT_EQ(namesIn(folder.path()).size(), 2u) << "the complete new file, named, is left";

    ASSERT_TRUE(ofReplaceFile(path, "newer"));
    EXPECT_EQ(TempFolder::read(path), "newer");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Sound Volume.xml"});
}

// A rename that fails is reported with its own reason, even when taking the new file away fails
// too.
TEST(ReplaceFileTest, AFailedRenameIsReportedWithItsOwnReason) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs strace";
    TempFolder folder;
    const std::string path = folder.write("Sound Volume.xml", "old");
    // The leak checker of a sanitizer build refuses to run under a tracer and ends the process
    // with its own status.
    const std::string command =
        std::string(
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
            "strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2,unlink,unlinkat"
            " -e inject=rename,renameat,renameat2:error=EXDEV"
            " -e inject=unlink,unlinkat:error=EBUSY ") +
        SAVE_FILE_PROGRAM + " '" + path + "' new 2>&1";
    FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string printed;
    char piece[256];
    while (fgets(piece, sizeof piece, output) != nullptr) printed += piece;
    const int status = pclose(output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_NE(printed.find("replacing the old file: Invalid cross-device link"), std::string::npos)
        << printed;
    EXPECT_EQ(TempFolder::read(path), "old");
}

// Where the file system has no unnamed files, the new file is written under its temporary name:
// a kill in the middle of the write leaves it, and the next save of the same file removes it.
TEST(ReplaceFileTest, WithoutUnnamedFilesTheNextSaveRemovesWhatAKilledOneLeft) {
    TempFolder folder;
    const std::string path = folder.write("settings.xml", "old");
    const int status = runWithWriteLimit(64 << 10, [&] {
        if (!refuseUnnamedFiles()) _exit(3);
        ofReplaceFile(path, std::string(1 << 20, 'n'));
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "not killed in its write: status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(TempFolder::read(path), "old");
    ASSERT_EQ(namesIn(folder.path()).size(), 2u) << "the half-written file is left";

    EXPECT_EQ(saveInChild(refuseUnnamedFiles, path, "new"), "saved");
    EXPECT_EQ(TempFolder::read(path), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.xml"});

    // A save given up for a stop takes its file away with it.
    const auto stopping = [] {
        ofRequestStop(SIGINT);
        return refuseUnnamedFiles();
    };
    EXPECT_EQ(saveInChild(stopping, path, std::string(8 << 20, 'n')), "not saved");
    EXPECT_EQ(TempFolder::read(path), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.xml"});
}

// Without /proc the complete unnamed file cannot be named, and it is written again under a name.
TEST(ReplaceFileTest, WithoutProcTheFileIsSavedAllTheSame) {
    if (geteuid() != 0) GTEST_SKIP() << "hiding /proc needs root";
    TempFolder folder;
    const std::string path = folder.write("Sound Volume.xml", "old");
    EXPECT_EQ(saveInChild(hideProc, path, "new"), "saved");
    EXPECT_EQ(TempFolder::read(path), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Sound Volume.xml"});
}

// A save removes only temporary files of the same file whose save has ended: not the one that
// a save running in another process holds, nor anything that merely looks alike.
TEST(ReplaceFileTest, OnlyTheFilesLeftByEndedSavesOfTheSameFileAreRemoved) {
    TempFolder folder;
    const std::string path = folder.write("settings.xml", "old");
    const std::string left = folder.write(".settings.xml.tmp9081", "left by a killed save");
    const std::string running = folder.write(".settings.xml.tmp123456", "half written");
    const int runningSave = open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(runningSave, 0);
    ASSERT_EQ(flock(runningSave, LOCK_EX), 0);
    const std::vector<std::string> kept = {".settings.xml.tmp",    ".settings.xml.tmpabc",
                                           ".settings.xml.tmp12x", "settings.xml.tmp1",
                                           ".other.xml.tmp1",      ".settings.xml~"};
    for (const std::string& name : kept) folder.write(name, "keep");
    fs::create_directory(folder.path() + "/.settings.xml.tmp7");

    const int descriptors = openDescriptors();
    ASSERT_TRUE(ofReplaceFile(path, "new"));
    EXPECT_FALSE(ofReplaceFile(folder.path() + "/none/settings.xml", "new"));
    EXPECT_EQ(openDescriptors(), descriptors) << "a save left a descriptor open";
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running)) << "removed while its save ran";
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(folder.path() + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(folder.path() + "/.settings.xml.tmp7"));

    close(runningSave);
    ASSERT_TRUE(ofReplaceFile(path, "newer"));
    EXPECT_FALSE(fs::exists(running)) << "left after its save ended";
    EXPECT_EQ(TempFolder::read(path), "newer");
}

// Once the program is asked to stop (a signal), a save in progress gives up and the old file
// stays; a stop is no failure to report.
TEST(ReplaceFileTest, AStopRequestAbandonsTheSave) {
    TempFolder folder;
    const std::string path = folder.write("settings.xml", "old");
    const int status = runWithWriteLimit(1 << 30, [&] {
        ofRequestStop(SIGINT);
        testing::internal::CaptureStderr();
        const int before = openDescriptors();
        const bool saved = ofReplaceFile(path, std::string(8 << 20, 'n'));
        const bool closed = openDescriptors() == before;
        _exit(saved || !testing::internal::GetCapturedStderr().empty() ? 1 : closed ? 0 : 2);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved, or said something; 2: a descriptor left open";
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
