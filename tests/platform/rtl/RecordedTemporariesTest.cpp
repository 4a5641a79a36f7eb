// Temporary and staging names recorded by the process that makes them: a sweep takes exactly what
// processes that ended recorded, never what only reads like it, never a running process's work, and
// never goes through a link.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/IntentList.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/RecordedTemporaries.h"
#include "platform/rtl/StagingFolders.h"
#include "tests/platform/rtl/TempFolder.h"
#include "tests/support/KilledProcess.h"
#include "tests/support/ProcessPipe.h"
#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Levels(std::size_t count) {
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path += "a/";
    return path;
}

// A folder whose names this process records, as the host records an installation's.
class RecordedFolder {
public:
    explicit RecordedFolder(const std::string& path) : m_path(path) { rtl::BeginRecordingIn(m_path); }
    ~RecordedFolder() { rtl::EndRecordingIn(m_path); }
    RecordedFolder(const RecordedFolder&) = delete;
    RecordedFolder& operator=(const RecordedFolder&) = delete;

    std::string Lists() const { return m_path + "Temp/~Intents"; }

private:
    std::string m_path;
};

std::string Pid(pid_t pid) {
    return std::to_string(pid);
}

TEST(RecordedTemporaries, WhatAnEndedProcessRecordedGoesAndNothingElse) {
    TempFolder temp, outside;
    const std::string root = temp.Path();
    RecordedFolder recorded(root);
    ASSERT_TRUE(rtl::ForceDirectories(root + "work"));
    ASSERT_TRUE(rtl::ForceDirectories(root + "data/sub"));
    rtl::WriteFileBytes(outside.Path() + "keep.txt", "outside");
    ASSERT_EQ(::symlink(outside.Path().c_str(), (root + "data/out").c_str()), 0);

    const pid_t child = tests::RunKilled([&] {
        // A temporary file, read-only by now, and what a tool made beside it.
        const rtl::TRecordedName file(root + "data/sub/" + rtl::StagingFolderName("a.txt", 1, rtl::ReplacingMarker));
        rtl::WriteFileBytes(file.Path(), "half");
        rtl::WriteFileBytes(file.Path() + ".x3Fq9Z", "the tool's half");
        ::chmod(file.Path().c_str(), 0444);
        // A staging folder holding a deep tree.
        const rtl::TRecordedName folder = rtl::CreateStagingFolder(root + "work/", "CommonReader", rtl::UnpackingMarker);
        rtl::ForceDirectories(folder.Path() + "/content/" + Levels(500));
        rtl::WriteFileBytes(folder.Path() + "/content/" + Levels(500) + "f.txt", "f");
        // A recorded name that is a link goes as a link.
        const rtl::TRecordedName link(root + "work/" + rtl::StagingFolderName("XMGL", 9));
        ::symlink(outside.Path().c_str(), link.Path().c_str());
        // A name recorded through a link is never reached.
        const rtl::TRecordedName through(root + "data/out/" + rtl::StagingFolderName("b.txt", 2, rtl::ReplacingMarker));
        rtl::WriteFileBytes(through.Path(), "outside");
        // A name the process withdrew is not its own.
        rtl::TRecordedName withdrawn(root + "data/" + rtl::StagingFolderName("c.txt", 3, rtl::ReplacingMarker));
        rtl::WriteFileBytes(withdrawn.Path(), "another's");
        withdrawn.Withdraw();
        tests::KillThisProcess();
    });
    const std::string swept[] = {
        "data/sub/.a.txt.replacing-" + Pid(child) + "-1",
        "data/sub/.a.txt.replacing-" + Pid(child) + "-1.x3Fq9Z",
        "work/.CommonReader.unpacking-" + Pid(child) + "-0",
        "work/.XMGL.unpacking-" + Pid(child) + "-9",
    };
    // Names like the killed process's, that it did not record.
    const std::string kept[] = {
        "data/.c.txt.replacing-" + Pid(child) + "-3",
        "data/sub/.a.txt.replacing-" + Pid(child) + "-2",
        "data/sub/.a.txt.replacing-" + Pid(child) + "-1.Package",
        "work/.CommonReader.unpacking-" + Pid(child) + "-1",
        "data/.备份.creating-" + Pid(child) + "-0/a.txt",
    };
    for (const std::string& name : kept) {
        rtl::ForceDirectories(rtl::ExtractFilePath(root + name));
        rtl::WriteFileBytes(root + name, "kept");
    }
    for (const std::string& name : swept)
        ASSERT_TRUE(Exists(root + name)) << name;
    ASSERT_EQ(NamesIn(recorded.Lists()).size(), 1u) << "the killed process's list";

    EXPECT_EQ(rtl::SweepLeftoversOfEndedProcesses(root), 4);
    for (const std::string& name : swept)
        EXPECT_FALSE(Exists(root + name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(rtl::ReadFileBytes(root + name), "kept") << name;
    EXPECT_EQ(rtl::ReadFileBytes(outside.Path() + "keep.txt"), "outside");
    EXPECT_EQ(rtl::ReadFileBytes(outside.Path() + ".b.txt.replacing-" + Pid(child) + "-2"), "outside");
    EXPECT_TRUE(fs::is_symlink(root + "data/out"));
    EXPECT_TRUE(NamesIn(recorded.Lists()).empty()) << "the list goes with what it recorded";
    EXPECT_EQ(rtl::SweepLeftoversOfEndedProcesses(root), 0);
}

// A list far larger than any a process writes (each is emptied whenever nothing it records is left)
// is none of theirs: it is not read, whatever it begins with, and costs a start nothing.
TEST(RecordedTemporaries, AListLargerThanAnyProcessWritesIsNotRead) {
    TempFolder temp;
    const std::string root = temp.Path();
    RecordedFolder recorded(root);
    const pid_t ended = tests::RunKilled([] { tests::KillThisProcess(); });
    const std::string own = ".ResFile.working-" + Pid(ended) + "-0";
    ASSERT_TRUE(rtl::ForceDirectories(root + own));
    ASSERT_TRUE(rtl::ForceDirectories(recorded.Lists()));
    const std::string list = recorded.Lists() + "/" + Pid(ended) + "-0123456789abcdef.list";
    rtl::WriteFileBytes(list, "T\t" + own + "\n");
    ASSERT_EQ(::truncate(list.c_str(), off_t{64} << 20), 0);

    EXPECT_EQ(rtl::SweepLeftoversOfEndedProcesses(root), 0);
    EXPECT_TRUE(Exists(root + own));
    EXPECT_TRUE(Exists(list));
}

// A process that runs keeps its work, and its lock says so, not its id: the same holds for a process
// of another pid namespace (tests/host/api).
TEST(RecordedTemporaries, AProcessThatRunsKeepsItsWorkUntilItEnds) {
    TempFolder temp;
    const std::string root = temp.Path();
    RecordedFolder recorded(root);
    const tests::ProcessPipe ready, go;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const rtl::TRecordedName folder = rtl::CreateStagingFolder(root, "ResFile", rtl::UnpackingMarker);
        ready.Say("r");
        go.Hear(-1);
        tests::KillThisProcess();
    }
    ASSERT_EQ(ready.Hear(), "r");
    const std::string work = root + ".ResFile.unpacking-" + Pid(child) + "-0";
    EXPECT_EQ(rtl::SweepLeftoversOfEndedProcesses(root), 0);
    EXPECT_TRUE(Exists(work));

    go.Say("g");
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_EQ(rtl::SweepLeftoversOfEndedProcesses(root), 1);
    EXPECT_FALSE(Exists(work));
}

// A forked child does not share its parent's list: its own leftovers go once it is killed, while
// the parent runs and keeps what it recorded.
TEST(RecordedTemporaries, AForkedChildRecordsInAListOfItsOwn) {
    TempFolder temp;
    const std::string root = temp.Path();
    std::optional<RecordedFolder> recorded(std::in_place, root);
    std::optional<rtl::TRecordedName> parents(std::in_place, root + rtl::StagingFolderName("p.txt", 1, rtl::ReplacingMarker));
    rtl::WriteFileBytes(parents->Path(), "the parent's");

    // A child that ends without recording leaves the parent's lock as it was.
    const pid_t quiet = ::fork();
    ASSERT_NE(quiet, -1);
    if (quiet == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(quiet, nullptr, 0), quiet);
    const pid_t child = tests::RunKilled([&] {
        const rtl::TRecordedName own(root + rtl::StagingFolderName("c.txt", 1, rtl::ReplacingMarker));
        rtl::WriteFileBytes(own.Path(), "the child's");
        tests::KillThisProcess();
    });
    EXPECT_EQ(rtl::SweepLeftoversOfEndedProcesses(root), 1);
    EXPECT_FALSE(Exists(root + ".c.txt.replacing-" + Pid(child) + "-1"));
    EXPECT_EQ(rtl::ReadFileBytes(parents->Path()), "the parent's");

    // Once the parent's name is gone its list holds nothing, and goes when the recording ends.
    rtl::DeleteFile(parents->Path());
    parents.reset();
    ASSERT_EQ(NamesIn(recorded->Lists()).size(), 1u);
    EXPECT_EQ(fs::file_size(recorded->Lists() + "/" + *NamesIn(recorded->Lists()).begin()), 0u);
    recorded.reset();
    EXPECT_TRUE(NamesIn(root + "Temp/~Intents").empty());
}

// A name that outlives its holder because it could not be removed stays recorded after the recording
// ends, for the next sweep; a name outside every recorded folder is not recorded at all.
TEST(RecordedTemporaries, ANameLeftBehindStaysRecordedAndOnlyNamesInsideAreRecorded) {
    TempFolder temp, elsewhere;
    const std::string root = temp.Path();
    {
        RecordedFolder recorded(root);
        EXPECT_TRUE(rtl::IsRecordedHere(root + "a\\b.txt"));
        EXPECT_FALSE(rtl::IsRecordedHere(root + "../" + fs::path(elsewhere.Path()).parent_path().filename().string()));
        EXPECT_FALSE(rtl::IsRecordedHere(elsewhere.Path() + "x.txt"));
        {
            const rtl::TRecordedName outside(elsewhere.Path() + rtl::StagingFolderName("x.txt", 1, rtl::ReplacingMarker));
            rtl::WriteFileBytes(outside.Path(), "x");
        }
        EXPECT_FALSE(Exists(recorded.Lists()));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(rtl::WriteReplacing(root + "y.Package", [](const std::string& temporary) {
                rtl::WriteFileBytes(temporary, "package");
                return true;
            }));
        const rtl::TRecordedName left(root + "sub\\" + rtl::StagingFolderName("z.txt", 1, rtl::ReplacingMarker));
        rtl::ForceDirectories(root + "sub");
        rtl::WriteFileBytes(left.Path(), "left");
    }
    EXPECT_TRUE(Exists(elsewhere.Path() + ".x.txt.replacing-" + Pid(::getpid()) + "-1"));
    EXPECT_EQ(NamesIn(root), (std::set<std::string>{"Temp", "sub", "y.Package"}));
    ASSERT_EQ(NamesIn(root + "Temp/~Intents").size(), 1u);
    RecordedFolder again(root);
    EXPECT_EQ(rtl::SweepLeftoversOfEndedProcesses(root + "sub"), 1);
    EXPECT_TRUE(NamesIn(root + "sub").empty());
    EXPECT_TRUE(NamesIn(root + "Temp/~Intents").empty());
}

// Recording comes first: where it fails (the lists' folder cannot be made, the disk is full) the
// work fails loudly and nothing unrecorded is made.
TEST(RecordedTemporaries, ANameThatCannotBeRecordedIsNeverMade) {
    TempFolder temp;
    const std::string root = temp.Path();
    RecordedFolder recorded(root);
    rtl::WriteFileBytes(root + "Temp", "a file in the lists' way");
    rtl::WriteFileBytes(root + "y.Package", "old");
    bool written = false;
    EXPECT_THROW(rtl::WriteReplacing(root + "y.Package",
                                     [&](const std::string&) {
                                         written = true;
                                         return true;
                                     }),
                 rtl::EInOutError);
    EXPECT_FALSE(written);
    EXPECT_THROW(rtl::CreateStagingFolder(root, "CommonReader", rtl::UnpackingMarker), rtl::EInOutError);
    EXPECT_EQ(NamesIn(root), (std::set<std::string>{"Temp", "y.Package"}));
    EXPECT_EQ(rtl::ReadFileBytes(root + "y.Package"), "old");
    // Nor is a list written through a link, out of the installation.
    TempFolder linked, outside;
    RecordedFolder recordedLinked(linked.Path());
    ASSERT_TRUE(rtl::ForceDirectories(linked.Path() + "Temp"));
    ASSERT_EQ(::symlink(outside.Path().c_str(), (linked.Path() + "Temp/~Intents").c_str()), 0);
    EXPECT_THROW(rtl::TRecordedName(linked.Path() + rtl::StagingFolderName("z", 1)), rtl::EInOutError);
    EXPECT_TRUE(NamesIn(outside.Path()).empty());

    tests::SmallFileSystem disk(root + "disk", 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    RecordedFolder onDisk(disk.Path());
    rtl::WriteFileBytes(disk.Path() + "y.Package", "old");
    ASSERT_TRUE(disk.FillUp(disk.Path() + "filler"));
    EXPECT_THROW(rtl::CopyFileReplacing(root + "y.Package", disk.Path() + "y.Package"), rtl::EInOutError);
    EXPECT_EQ(rtl::ReadFileBytes(disk.Path() + "y.Package"), "old");
    std::set<std::string> names = NamesIn(disk.Path());
    names.erase("Temp");
    EXPECT_EQ(names, (std::set<std::string>{"filler", "y.Package"}));
}

TEST(IntentList, EveryNameIsReadBackAsWrittenAndNothingElseIsRead) {
    using Kind = rtl::TIntent::TKind;
    const std::vector<rtl::TIntent> intents = {
        {Kind::Temporary, "Projects/XM1/ResFile/.底稿.txt.replacing-812-1", ""},
        {Kind::Temporary, "a\nProjects/b\t%41 c\r", ""},
        {Kind::Withdrawn, "Temp/XMGL/.x.working-812-3", ""},
        {Kind::Placed, "Projects/XM%1", ".XM%1.creating-812-0"},
    };
    std::string text;
    for (const rtl::TIntent& intent : intents)
        text += rtl::IntentLine(intent);
    EXPECT_EQ(rtl::ParseIntentLines(text), intents);
    // Lines a process could not have written: a name that leaves the folder, a broken escape, an
    // unknown kind, a placed folder without a plain mark; and one a kill cut short.
    const std::string unread = "T\t../outside\nT\t/etc/passwd\nT\ta/../../b\nT\ta//b\nT\t%zz\nX\tProjects\n"
                               "P\tProjects/XM1\nP\tProjects/XM1\ta/b\nT\t\nT\tProjects/XM1/.x.replacing-1-";
    EXPECT_EQ(rtl::ParseIntentLines(text + unread), intents);
}

} // namespace
