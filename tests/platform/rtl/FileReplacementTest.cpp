#include "platform/rtl/FileReplacement.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/RecordedTemporaries.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "tests/platform/rtl/EndedProcess.h"
#include "tests/platform/rtl/TempFolder.h"
#include "tests/support/KilledProcess.h"
#include "tests/support/ProcessPipe.h"
#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Runs work in the first process of a pid namespace of its own (id 1 there, as a container's first
// process has), which it starts through a child of this process; answers that child, for waitpid.
// Where no namespace can be made, work does not run and unmade hears why.
pid_t RunFirstOfNewPidNamespace(const std::function<void()>& work, const tests::ProcessPipe& unmade) {
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (::unshare(CLONE_NEWPID) != 0) {
        unmade.Say(std::string("no pid namespace of its own can be made here: ") + std::strerror(errno));
        ::_exit(0);
    }
    const pid_t first = ::fork();
    if (first == 0) {
        work();
        ::_exit(0);
    }
    ::waitpid(first, nullptr, 0);
    ::_exit(0);
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileReplacement, TheNewFileIsMadeBesideTheOldOneAndTakesItsPlaceWhole) {
    TempFolder temp;
    const std::string target = temp.Path() + "y.Package";
    rtl::WriteFileBytes(target, "the old package");
    std::string seen;
    const bool replaced = rtl::WriteReplacing(target, [&](const std::string& temporary) {
        seen = temporary;
        // The old file is still whole while the new one is written, and the temporary stands
        // already, so that no other writer takes its name.
        EXPECT_EQ(rtl::ReadFileBytes(target), "the old package");
        EXPECT_EQ(rtl::ReadFileBytes(temporary), "");
        rtl::WriteFileBytes(temporary, "the new package");
        return true;
    });
    EXPECT_TRUE(replaced);
    EXPECT_EQ(rtl::ExtractFilePath(seen), temp.Path());
    EXPECT_FALSE(rtl::EndsText(".Package", seen)) << seen;
    EXPECT_EQ(rtl::ReadFileBytes(target), "the new package");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"y.Package"});

    // A file that is not there yet is made the same way; a name given in another letter case
    // replaces the file that is there.
    EXPECT_TRUE(rtl::WriteReplacing(temp.Path() + "new.PACKAGE", [](const std::string& temporary) {
        rtl::WriteFileBytes(temporary, "first");
        return true;
    }));
    EXPECT_EQ(rtl::ReadFileBytes(temp.Path() + "new.PACKAGE"), "first");
    rtl::CopyFileReplacing(target, temp.Path() + "Y.PACKAGE");
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"new.PACKAGE", "y.Package"}));
}

TEST(FileReplacement, AWriteThatFailsLeavesTheOldFileByteForByteAndNothingBesideIt) {
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> write;
        bool raises;
    };
    const std::vector<Case> cases = {
        {"answers false after writing part of it",
         [](const std::string& t) {
             rtl::WriteFileBytes(t, "half");
             return false;
         },
         false},
        {"raises after writing part of it",
         [](const std::string& t) -> bool {
             rtl::WriteFileBytes(t, "half");
             throw rtl::EInOutError("the disk is full");
         },
         true},
        {"answers true and leaves no file", [](const std::string& t) { return rtl::DeleteFile(t); }, false},
        {"leaves a folder in the file's place",
         [](const std::string& t) { return rtl::DeleteFile(t) && rtl::CreateDir(t); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::string target = temp.Path() + "old.Package";
        rtl::WriteFileBytes(target, "the old package");
        if (c.raises) {
            EXPECT_THROW(rtl::WriteReplacing(target, c.write), rtl::EInOutError);
        } else {
            EXPECT_FALSE(rtl::WriteReplacing(target, c.write));
        }
        EXPECT_EQ(rtl::ReadFileBytes(target), "the old package");
        // An empty folder the write made is left; no file is.
        for (const std::string& name : Names(temp.Path()))
            EXPECT_TRUE(name == "old.Package" || std::filesystem::is_directory(temp.Path() + name)) << name;
    }
}

TEST(FileReplacement, WhatMustNotBeReplacedIsNotWrittenAtAll) {
    TempFolder temp;
    rtl::WriteFileBytes(temp.Path() + "kept.Package", "read-only");
    ASSERT_EQ(rtl::FileSetAttr(temp.Path() + "kept.Package", rtl::faReadOnly), 0);
    ASSERT_TRUE(rtl::CreateDir(temp.Path() + "folder.Package"));
    int calls = 0;
    const auto write = [&](const std::string& temporary) {
        ++calls;
        rtl::WriteFileBytes(temporary, "new");
        return true;
    };
    for (const std::string target : {"kept.Package", "folder.Package", "folder.Package\\"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(rtl::WriteReplacing(temp.Path() + target, write));
    }
    EXPECT_FALSE(rtl::WriteReplacing("", write));
    EXPECT_EQ(calls, 0);
    // Nor is a file in a folder that is not there, where no temporary can be made.
    EXPECT_FALSE(rtl::WriteReplacing(temp.Path() + "missing/x.Package", write));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rtl::ReadFileBytes(temp.Path() + "kept.Package"), "read-only");
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"folder.Package", "kept.Package"}));
    rtl::FileSetAttr(temp.Path() + "kept.Package", 0);

    // A copy of a file that is not there raises and replaces nothing.
    EXPECT_THROW(rtl::CopyFileReplacing(temp.Path() + "none", temp.Path() + "kept.Package"), rtl::EInOutError);
    EXPECT_EQ(rtl::ReadFileBytes(temp.Path() + "kept.Package"), "read-only");
}

// A replaced file is as private as it was: the new content takes its permissions, and its owner and
// group where the process may give them (root may). New content never takes set-user or set-group bits.
TEST(FileReplacement, TheNewFileKeepsThePermissionsOwnerAndGroupOfTheOldOne) {
    struct Way {
        const char* name;
        std::function<void(const std::string& from, const std::string& to)> replace;
    };
    const std::vector<Way> ways = {
        {"written",
         [](const std::string& from, const std::string& to) {
             EXPECT_TRUE(rtl::WriteReplacing(to, [&](const std::string& temporary) {
                 rtl::WriteFileBytes(temporary, rtl::ReadFileBytes(from));
                 return true;
             }));
         }},
        {"copied", [](const std::string& from, const std::string& to) { rtl::CopyFileReplacing(from, to); }},
        {"moved", [](const std::string& from, const std::string& to) { rtl::MoveFileReplacing(from, to); }},
    };
    struct Mode {
        mode_t old, kept;
    };
    const Mode modes[] = {{0600, 0600}, {0751, 0751}, {06750, 0750}};
    const bool mayGiveAway = ::geteuid() == 0;
    for (const Way& way : ways)
        for (const Mode& mode : modes) {
            SCOPED_TRACE(::testing::Message() << way.name << ", mode " << std::oct << mode.old);
            TempFolder temp;
            const std::string target = temp.Path() + "私有.txt", source = temp.Path() + "new.txt";
            rtl::WriteFileBytes(target, "old");
            rtl::WriteFileBytes(source, "new");
            if (mayGiveAway) {
                ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
            }
            ASSERT_EQ(::chmod(target.c_str(), mode.old), 0);
            struct stat before {};
            ASSERT_EQ(::stat(target.c_str(), &before), 0);

            way.replace(source, target);

            EXPECT_EQ(rtl::ReadFileBytes(target), "new");
            struct stat after {};
            ASSERT_EQ(::stat(target.c_str(), &after), 0);
            EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written over";
            EXPECT_EQ(after.st_mode & 07777, mode.kept);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
        }
    // A new file is made as any other, for the process and with its umask.
    TempFolder temp;
    rtl::WriteFileBytes(temp.Path() + "a", "a");
    rtl::CopyFileReplacing(temp.Path() + "a", temp.Path() + "b");
    struct stat plain {};
    struct stat made {};
    ASSERT_EQ(::stat((temp.Path() + "a").c_str(), &plain), 0);
    ASSERT_EQ(::stat((temp.Path() + "b").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode, plain.st_mode);
    EXPECT_EQ(made.st_uid, ::geteuid());
}

// A process that may not give the new file the old one's group must not hand the old group's rights
// to its own group: the new file then grants its group nothing.
TEST(FileReplacement, AGroupThatCannotBeKeptGetsNoRightsOfTheOldOne) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of a group that the replacing process is not in";
    TempFolder temp;
    constexpr uid_t kUser = 65534;
    constexpr gid_t kOwnGroup = 65534, kOtherGroup = 0;
    const std::string target = temp.Path() + "共享.txt", source = temp.Path() + "new.txt";
    rtl::WriteFileBytes(target, "old");
    rtl::WriteFileBytes(source, "new");
    ASSERT_EQ(::chown(temp.Path().c_str(), kUser, kOwnGroup), 0);
    ASSERT_EQ(::chown(source.c_str(), kUser, kOwnGroup), 0);
    ASSERT_EQ(::chown(target.c_str(), kUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0754), 0);

    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOwnGroup) != 0 || ::setuid(kUser) != 0)
            ::_exit(3);
        try {
            rtl::CopyFileReplacing(source, target);
        } catch (...) {
            ::_exit(4);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "3: no user of its own; 4: not replaced";

    EXPECT_EQ(rtl::ReadFileBytes(target), "new");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kUser);
    EXPECT_EQ(after.st_gid, kOwnGroup);
    EXPECT_EQ(after.st_mode & 07777, 0704u);
}

// The new file is given the old one's permissions by what it is, never through a name: a temporary
// that was put in place as a link (as anyone who may write the folder could) replaces nothing, and
// the file it names keeps its permissions, owner and group.
TEST(FileReplacement, ATemporaryThatIsALinkLendsNothingToWhatItNames) {
    TempFolder temp;
    const std::string target = temp.Path() + "私有.txt", named = temp.Path() + "别处.txt";
    rtl::WriteFileBytes(target, "old");
    rtl::WriteFileBytes(named, "elsewhere");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(named.c_str(), 0644), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(named.c_str(), &before), 0);

    EXPECT_FALSE(rtl::WriteReplacing(target, [&](const std::string& temporary) {
        return ::symlink(named.c_str(), temporary.c_str()) == 0;
    }));

    struct stat after {};
    ASSERT_EQ(::stat(named.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(rtl::ReadFileBytes(target), "old");
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"别处.txt", "私有.txt"}));
}

TEST(FileReplacement, ACopyOntoAFullDiskKeepsTheOldFile) {
    TempFolder temp;
    tests::SmallFileSystem disk(temp.Path() + "disk", 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string target = disk.Path() + "满盘.Package";
    rtl::WriteFileBytes(target, "the old package");
    rtl::WriteFileBytes(temp.Path() + "big.Package", tests::IncompressibleBytes(256 * 1024));
    EXPECT_THROW(rtl::CopyFileReplacing(temp.Path() + "big.Package", target), rtl::EInOutError);
    EXPECT_EQ(rtl::ReadFileBytes(target), "the old package");
    EXPECT_EQ(Names(disk.Path()), std::vector<std::string>{"满盘.Package"});
}

// Two processes of one id, each the first of a pid namespace of its own (two containers that share a
// folder), write one file at the same time. Each writes under a temporary name the other does not
// have, whatever the order of their steps: the one that fails removes only its own temporary, and the
// other's replacement is whole.
TEST(FileReplacement, ProcessesOfOneIdInTwoPidNamespacesNeverShareATemporary) {
    TempFolder temp;
    const std::string target = temp.Path() + "y.Package";
    rtl::WriteFileBytes(target, "old");
    const tests::ProcessPipe unmade, aNamed, aWrite, aWritten, aFinish, aDone, bNamed, bFail, bDone;
    const pid_t a = RunFirstOfNewPidNamespace(
        [&] {
            const bool replaced = rtl::WriteReplacing(target, [&](const std::string& temporary) {
                aNamed.Say(std::to_string(::getpid()) + " " + rtl::ExtractFileName(temporary));
                aWrite.Hear();
                rtl::WriteFileBytes(temporary, "A's whole file");
                aWritten.Say("w");
                aFinish.Hear();
                return true;
            });
            aDone.Say(replaced ? "replaced" : "not replaced");
        },
        unmade);
    const std::string aName = aNamed.Hear();
    if (aName.empty()) {
        ::waitpid(a, nullptr, 0);
        const std::string why = unmade.Hear(0);
        ASSERT_FALSE(why.empty()) << "the first process of the new namespace did not answer";
        GTEST_SKIP() << why;
    }
    // The second writes while the first has named its temporary and has not written it yet.
    const pid_t b = RunFirstOfNewPidNamespace(
        [&] {
            const bool replaced = rtl::WriteReplacing(target, [&](const std::string& temporary) {
                bNamed.Say(std::to_string(::getpid()) + " " + rtl::ExtractFileName(temporary));
                bFail.Hear();
                return false;
            });
            bDone.Say(replaced ? "replaced" : "not replaced");
        },
        unmade);
    const std::string bName = bNamed.Hear();
    aWrite.Say("w");
    EXPECT_EQ(aWritten.Hear(), "w");
    bFail.Say("f");
    EXPECT_EQ(bDone.Hear(), "not replaced");
    aFinish.Say("f");
    EXPECT_EQ(aDone.Hear(), "replaced");
    ::waitpid(a, nullptr, 0);
    ::waitpid(b, nullptr, 0);

    ASSERT_EQ(aName.substr(0, 2), "1 ");
    ASSERT_EQ(bName.substr(0, 2), "1 ");
    EXPECT_NE(aName, bName);
    EXPECT_EQ(rtl::ReadFileBytes(target), "A's whole file");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"y.Package"});
}

// A process killed while it writes leaves its temporary (and what a tool made beside it) under a
// name that tells the file and the process; the next write of the same file removes them, and only
// them.
TEST(FileReplacement, WhatAKilledWriteLeftIsSweptWhenTheSameFileIsWrittenAgain) {
    TempFolder temp;
    const std::vector<std::string> targets = {"y.Package", "y", "z.Package"};
    // The leftovers' names but their attempt numbers.
    std::vector<std::string> expected;
    for (const std::string& name : targets) {
        rtl::WriteFileBytes(temp.Path() + name, "old " + name);
        expected.push_back(name);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            rtl::WriteReplacing(temp.Path() + name, [](const std::string& temporary) {
                rtl::WriteFileBytes(temporary, "half");
                rtl::WriteFileBytes(temporary + ".x3Fq9Z", "the tool's own half");
                ::kill(::getpid(), SIGKILL);
                return true;
            });
            ::_exit(2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::string leftover = "." + name + ".replacing-" + std::to_string(child) + "-#";
        expected.push_back(leftover);
        expected.push_back(leftover + ".x3Fq9Z");
    }
    const auto namesButAttempts = [&] {
        std::vector<std::string> names;
        for (std::string name : Names(temp.Path())) {
            const std::size_t dash = name.rfind('-');
            if (name.find(".replacing-") != std::string::npos && dash != std::string::npos) {
                const std::size_t end = name.find('.', dash);
                name.replace(dash + 1, (end == std::string::npos ? name.size() : end) - dash - 1, "#");
            }
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesButAttempts(), expected);
    for (const std::string& name : targets)
        EXPECT_EQ(rtl::ReadFileBytes(temp.Path() + name), "old " + name);

    EXPECT_EQ(rtl::SweepLeftoversOf(temp.Path() + "y.Package"), 2);
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [](const std::string& n) { return n.rfind(".y.Package.", 0) == 0; }),
                   expected.end());
    EXPECT_EQ(namesButAttempts(), expected);
}

// In a folder whose names are recorded, as an installation's are, what a killed write left goes by
// its record when the file is written again, and a name only like it stays.
TEST(FileReplacement, InARecordedFolderOnlyWhatAKilledWriteRecordedIsSwept) {
    TempFolder temp;
    rtl::BeginRecordingIn(temp.Path());
    const std::string target = temp.Path() + "y.Package";
    rtl::WriteFileBytes(target, "old");
    tests::RunKilled([&] {
        rtl::WriteReplacing(target, [](const std::string& temporary) {
            rtl::WriteFileBytes(temporary, "half");
            rtl::WriteFileBytes(temporary + ".x3Fq9Z", "the tool's own half");
            tests::KillThisProcess();
            return true;
        });
    });
    const std::string lookalike = ".y.Package.replacing-" + std::to_string(EndedProcess()) + "-1";
    rtl::WriteFileBytes(temp.Path() + lookalike, "the user's");

    EXPECT_EQ(rtl::SweepLeftoversOf(target), 2);
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{lookalike, "Temp", "y.Package"}));
    EXPECT_EQ(rtl::ReadFileBytes(target), "old");
    rtl::EndRecordingIn(temp.Path());
}

} // namespace
