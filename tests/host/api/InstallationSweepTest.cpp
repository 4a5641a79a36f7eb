// What the host removes when it starts on an installation: exactly what processes that ended while
// they worked there recorded, wherever it lies, and nothing else, however it is named; a process
// that runs keeps its work, whichever pid namespace it runs in.
#include "host/AppInterface.h"
#include "host/Database.h"
#include "host/HostControl.h"
#include "host/ProjectStaging.h"
#include "host/ziptool/StagingFolder.h"
#include "tests/platform/rtl/EndedProcess.h"
#include "tests/support/KilledProcess.h"
#include "tests/support/ProcessPipe.h"
#include "tests/support/SampleInstallationTest.h"

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StagingFolders.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

using sharemem::CountedText;
namespace fs = std::filesystem;

namespace {

constexpr char kMaterials[] = "Projects/XM2026001/ResFile/";
// A process id that no process of this machine has, as a user's look-alike may carry.
constexpr char kNoProcess[] = "99999999";

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The names in folder that begin with prefix.
std::vector<std::string> NamesBeginning(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// A folder on another file system than the installation's (a memory disk), for a move that copies.
std::string OtherDisk() {
    return std::string("/dev/shm/") + program_invocation_short_name + "_other_disk/";
}

class InstallationSweepTest : public SampleInstallationTest {
protected:
    InstallationSweepTest() : SampleInstallationTest("installation_sweep_test") {}

    void SetUp() override {
        SampleInstallationTest::SetUp();
        m_root = m_folder + "/";
        m_aside = m_folder + "_aside/";
        fs::remove_all(m_aside);
        fs::create_directories(m_aside);
    }
    void TearDown() override {
        SampleInstallationTest::TearDown();
        fs::remove_all(m_aside);
        fs::remove_all(OtherDisk());
    }

    void Restart() {
        host::CloseInstallation();
        host::OpenInstallation(m_folder);
    }

    // A project made from a part that holds only its id.
    void CreateProjectNamed(const std::string& prjId) {
        const std::string part = m_aside + "part-" + std::to_string(++m_parts) + "/";
        rtl::ForceDirectories(part);
        rtl::WriteFileBytes(part + "PrjInfo.xml", "<VekProject><PrjInfo PrjID=\"" + prjId + "\"/></VekProject>");
        ASSERT_EQ(VekCreatePrj(CountedText(part).Get(), nullptr), 1) << prjId;
    }

    std::string m_root, m_aside;
    int m_parts = 0;
};

// A leftover of a killed process, made by a road of the system's own: the names in folder that begin
// with prefix ("#" stands for the process's id) are what it left.
struct Leftover {
    const char* road;
    std::string folder, prefix;
    std::function<void(const std::string& root, const std::string& aside)> work;
};

// A copy into target, from a pipe that stops halfway, killed while the copy's temporary stands.
void KilledCopy(const std::string& aside, const std::string& target,
                const std::function<void(const std::string& from)>& copy) {
    const std::string from = aside + "pipe-" + std::to_string(::getpid()) + "/" + rtl::ExtractFileName(target);
    rtl::ForceDirectories(rtl::ExtractFilePath(from));
    tests::FeedHalfway(from, "the first half");
    tests::KillOnceNameAppears(rtl::ExtractFileDir(target),
                               "." + rtl::ExtractFileName(target) + ".replacing-" + std::to_string(::getpid()) + "-");
    copy(from);
}

void CopyKilled(const std::string& aside, const std::string& target) {
    KilledCopy(aside, target, [&](const std::string& from) { rtl::CopyFileReplacing(from, target); });
}

std::vector<Leftover> KilledWork() {
    const std::string materials = kMaterials;
    return {
        {"an unpacking into the import's materials", "~Vek~Temp/XMGL", ".ResFile.unpacking-#-",
         [](const std::string& root, const std::string&) {
             host::TStagingFolder staging(root + "~Vek~Temp/XMGL/ResFile");
             rtl::WriteFileBytes(staging.Content() + "a.txt", "half");
             tests::KillThisProcess();
         }},
        {"an unpacking into the work folder", "~Vek~Temp", ".CommonReader.unpacking-#-",
         [](const std::string& root, const std::string&) {
             host::TStagingFolder staging(root + "~Vek~Temp/CommonReader");
             rtl::WriteFileBytes(staging.Content() + "Package.XML", "<VekPackage/>");
             tests::KillThisProcess();
         }},
        {"an unpacking of a project part", "Temp/XMGL", ".CreatePrj.unpacking-#-",
         [](const std::string& root, const std::string&) {
             host::TStagingFolder staging(root + "Temp/XMGL/CreatePrj");
             rtl::WriteFileBytes(staging.Content() + "PrjInfo.xml", "<VekProject/>");
             tests::KillThisProcess();
         }},
        {"a module's scratch folder", "Temp/XMGL", ".ResFile.working-#-",
         [](const std::string& root, const std::string&) {
             const rtl::TRecordedName scratch =
                 rtl::CreateStagingFolder(root + "Temp/XMGL/", "ResFile", rtl::WorkingMarker);
             rtl::WriteFileBytes(scratch.Path() + "/底稿.dat", "half");
             tests::KillThisProcess();
         }},
        {"a packed result and the tool's file beside it", "Temp/XMGL", ".ResFile.pck.replacing-#-",
         [](const std::string& root, const std::string&) {
             rtl::WriteReplacing(root + "Temp/XMGL/ResFile.pck", [](const std::string& temporary) {
                 rtl::WriteFileBytes(temporary, "half");
                 rtl::WriteFileBytes(temporary + ".x3Fq9Z", "the tool's half");
                 tests::KillThisProcess();
                 return true;
             });
         }},
        {"a package the host stores from another disk", "PackageStore", ".出口.Package.replacing-#-",
         [](const std::string& root, const std::string&) {
             // The store moves a package on its own disk; from another it copies it first.
             KilledCopy(OtherDisk(), root + "PackageStore/出口.Package",
                        [](const std::string& from) { ReferenceDataPackage(CountedText(from).Get(), 0); });
         }},
        {"a picture written into the installation", "pictures", ".01-page.png.replacing-#-",
         [](const std::string& root, const std::string&) {
             // Large enough that the picture is still being written when its temporary is seen.
             gdi::Surface page(2000, 2000, 32);
             std::mt19937 noise(7);
             for (int y = 0; y < page.Height(); ++y)
                 for (int x = 0; x < page.Width(); ++x)
                     page.Row(y)[x] = noise() & 0xFFFFFF;
             rtl::ForceDirectories(root + "pictures");
             tests::KillOnceNameAppears(root + "pictures", ".01-page.png.replacing-" + std::to_string(::getpid()) + "-");
             gdi::SavePng(page, root + "pictures/01-page.png");
         }},
        {"a material the import replaces", materials, ".审计通知书.txt.replacing-#-",
         [materials](const std::string& root, const std::string& aside) {
             CopyKilled(aside, root + materials + "审计通知书.txt");
         }},
        {"a material in a sub-folder", materials + "子目录", ".底稿.dat.replacing-#-",
         [materials](const std::string& root, const std::string& aside) {
             rtl::ForceDirectories(root + materials + "子目录");
             CopyKilled(aside, root + materials + "子目录/底稿.dat");
         }},
        {"the full plug-in copied into the installation", "", ".Tarnwick.so.replacing-#-",
         [](const std::string& root, const std::string& aside) { CopyKilled(aside, root + "Tarnwick.so"); }},
        {"the reduced plug-in copied into the installation", "", ".TarnwickReduced.so.replacing-#-",
         [](const std::string& root, const std::string& aside) {
             CopyKilled(aside, root + "TarnwickReduced.so");
         }},
        {"a project whose files are built", "Projects", ".XM2026777.creating-#-",
         [](const std::string& root, const std::string&) {
             host::detail::ProjectStaging staging(root + "Projects", "XM2026777");
             rtl::WriteFileBytes(staging.Folder() + "Project.db", "half");
             tests::KillThisProcess();
         }},
        {"a project moved into place, its rows not committed", "Projects", "XM2026778",
         [](const std::string& root, const std::string&) {
             host::detail::ProjectStaging staging(root + "Projects", "XM2026778");
             rtl::WriteFileBytes(staging.Folder() + "Project.db", "no rows");
             staging.MoveIntoPlace();
             tests::KillThisProcess();
         }},
        {"a recorded name that is a link", "Temp/XMGL", ".x.unpacking-#-",
         [](const std::string& root, const std::string& aside) {
             const rtl::TRecordedName link(root + "Temp/XMGL/" + rtl::StagingFolderName("x", 0));
             ::symlink(aside.c_str(), link.Path().c_str());
             tests::KillThisProcess();
         }},
    };
}

std::string WithProcess(const std::string& prefix, pid_t pid) {
    std::string text = prefix;
    const std::size_t hash = text.find('#');
    return hash == std::string::npos ? text : text.replace(hash, 1, std::to_string(pid));
}

// What killed processes left goes at the next start, and everything that only reads like a leftover
// (projects, materials, stored packages, users' files and folders) stays where it is, with what
// depends on it.
TEST_F(InstallationSweepTest, WhatKilledProcessesLeftGoesAndWhatOnlyLooksLikeItStays) {
    const std::string ended = std::to_string(EndedProcess());
    // The user's: projects, a material, files and folders, a stored package, named like leftovers.
    const std::string oddProject = ".P.replacing-" + ended + "-0";
    const std::string creatingProject = ".XM7.creating-" + ended + "-1";
    CreateProjectNamed(oddProject);
    CreateProjectNamed(creatingProject);
    const std::string material = std::string(kMaterials) + ".底稿.replacing-" + kNoProcess + "-0";
    rtl::WriteFileBytes(m_aside + "底稿", "the material");
    rtl::CopyFileReplacing(m_aside + "底稿", m_root + material);
    const std::string storedName = ".年度.replacing-" + std::string(kNoProcess) + "-0.Package";
    rtl::WriteFileBytes(m_aside + storedName, "the package");
    ASSERT_EQ(ReferenceDataPackage(CountedText(m_aside + storedName).Get(), 0), 1);
    const std::vector<std::string> userFiles = {
        std::string(kMaterials) + "sub/.x.replacing-" + kNoProcess + "-3",
        "Projects/.备份.creating-" + std::string(kNoProcess) + "-0/a.txt",
        "Projects/MyNotes/deep/important.txt",
        "Projects/MyNotes/.old.creating-" + std::string(kNoProcess) + "-7",
        ".Tarnwick.so.replacing-" + std::string(kNoProcess) + "-0",
        "~Vek~Temp/XMGL/.ResFile.unpacking-" + ended + "-0/content/a.txt",
        "Temp/XMGL/.ResFile.pck.replacing-" + ended + "-2.x3Fq9Z",
    };
    for (const std::string& file : userFiles) {
        rtl::ForceDirectories(rtl::ExtractFilePath(m_root + file));
        rtl::WriteFileBytes(m_root + file, "the user's");
    }
    // A name recorded through a link in the materials is never reached: what lies outside stays.
    const std::string outside = m_aside + "outside/";
    rtl::ForceDirectories(outside);
    ASSERT_EQ(::symlink(outside.c_str(), (m_root + kMaterials + "链接").c_str()), 0);
    const pid_t throughLink = tests::RunKilled([&] {
        rtl::CopyFileReplacing(m_aside + "底稿", m_root + kMaterials + "链接/a.txt");
        const rtl::TRecordedName beyond(m_root + kMaterials + "链接/" + rtl::StagingFolderName("b.txt", 1, rtl::ReplacingMarker));
        rtl::WriteFileBytes(beyond.Path(), "outside");
        tests::KillThisProcess();
    });

    // What killed processes left, each through its own road.
    struct stat installation {}, other {};
    rtl::ForceDirectories(OtherDisk());
    ASSERT_TRUE(::stat(m_root.c_str(), &installation) == 0 && ::stat(OtherDisk().c_str(), &other) == 0 &&
                installation.st_dev != other.st_dev)
        << OtherDisk() << " is not on another file system than the installation";
    const std::vector<Leftover> killed = KilledWork();
    std::vector<pid_t> pids;
    for (const Leftover& leftover : killed) {
        pids.push_back(tests::RunKilled([&] { leftover.work(m_root, m_aside); }));
        ASSERT_FALSE(NamesBeginning(m_root + leftover.folder, WithProcess(leftover.prefix, pids.back())).empty())
            << leftover.road << ": the process was not killed inside its work";
    }
    // A process that runs keeps its work.
    const tests::ProcessPipe ready, go;
    const pid_t live = ::fork();
    ASSERT_NE(live, -1);
    if (live == 0) {
        host::TStagingFolder staging(m_root + "~Vek~Temp/XMGL/ResFile");
        ready.Say("r");
        go.Hear(-1);
        tests::KillThisProcess();
    }
    ASSERT_EQ(ready.Hear(), "r");

    Restart();
    for (std::size_t i = 0; i < killed.size(); ++i)
        EXPECT_EQ(NamesBeginning(m_root + killed[i].folder, WithProcess(killed[i].prefix, pids[i])),
                  std::vector<std::string>{})
            << killed[i].road;
    EXPECT_EQ(NamesBeginning(m_root + "Projects", ".XM2026778.removing-"), std::vector<std::string>{});
    EXPECT_FALSE(VekProjectExist(CountedText("XM2026778").Get()));
    EXPECT_EQ(NamesBeginning(m_root + "~Vek~Temp/XMGL", ".ResFile.unpacking-" + std::to_string(live) + "-").size(), 1u)
        << "the work of a process that runs";
    EXPECT_EQ(rtl::ReadFileBytes(outside + "a.txt"), "the material");
    EXPECT_EQ(rtl::ReadFileBytes(outside + ".b.txt.replacing-" + std::to_string(throughLink) + "-1"), "outside");

    for (const std::string& prjId : {oddProject, creatingProject}) {
        EXPECT_TRUE(host::OpenProject(prjId)) << prjId;
        EXPECT_TRUE(rtl::FileExists(host::ProjectDatabasePath(prjId))) << prjId;
    }
    EXPECT_EQ(rtl::ReadFileBytes(m_root + material), "the material");
    EXPECT_EQ(rtl::ReadFileBytes(m_root + "PackageStore/" + storedName), "the package");
    host::Database base;
    base.Open(m_root + "base.db", false);
    EXPECT_EQ(base.Query("select count(*) from Vek_DataPackage where StoredAs like ?", {"%" + storedName}).at(0).at(0),
              "1");
    for (const std::string& file : userFiles)
        EXPECT_EQ(rtl::ReadFileBytes(m_root + file), "the user's") << file;

    // Once the process has ended, its work goes at the next start.
    go.Say("g");
    ASSERT_EQ(::waitpid(live, nullptr, 0), live);
    Restart();
    EXPECT_EQ(NamesBeginning(m_root + "~Vek~Temp/XMGL", ".ResFile.unpacking-" + std::to_string(live) + "-"),
              std::vector<std::string>{});
}

// A list no process of the system wrote (one edited or put there by hand) takes only what a process
// of the list's own id could have made there: its temporaries and staging names, and a creation's
// folder in the project's place holding that creation's mark. The installation's files, projects,
// stored packages, a user's look-alike of another process and whatever a list of no such name holds
// stay.
TEST_F(InstallationSweepTest, AListNoProcessWroteTakesOnlyWhatItsProcessCouldHaveMade) {
    const std::string own = std::to_string(EndedProcess());
    const std::string other = std::to_string(EndedProcess());
    struct Row {
        std::string line;
        std::string made; // a file made before the sweep ("" for none)
        bool goes;
    };
    const std::vector<Row> rows = {
        {"T\tbase.db", "", false},
        {"T\tTarnwick.so", "Tarnwick.so", false},
        {"T\tPackageStore", "PackageStore/年度.Package", false},
        {"T\tProjects/XM2026001", "", false},
        {"T\tProjects/XM2026001/ResFile/审计通知书.txt", "", false},
        {"T\tProjects/XM2026001/ResFile/.底稿.replacing-" + other + "-0", "Projects/XM2026001/ResFile/.底稿.replacing-" + other + "-0", false},
        {"P\tProjects/XM2026001\tProject.db", "", false},
        {"P\tPackageStore\t年度.Package", "", false},
        {"P\tProjects/MyNotes\t.MyNotes.creating-" + other + "-0", "Projects/MyNotes/.MyNotes.creating-" + other + "-0", false},
        {"P\tProjects/MyOther\t.XM2026009.creating-" + own + "-0", "Projects/MyOther/.XM2026009.creating-" + own + "-0", false},
        {"P\tProjects/MyAside\t.MyAside.removing-" + own + "-0", "Projects/MyAside/.MyAside.removing-" + own + "-0", false},
        {"P\t~Vek~Temp/XMGL\t.XMGL.creating-" + own + "-0", "~Vek~Temp/XMGL/.XMGL.creating-" + own + "-0", false},
        {"T\tTemp/XMGL/.ResFile.working-" + own + "-0", "Temp/XMGL/.ResFile.working-" + own + "-0/a.txt", true},
        {"P\tProjects/XM2026002\t.XM2026002.creating-" + own + "-0", "Projects/XM2026002/.XM2026002.creating-" + own + "-0", true},
    };
    std::string list;
    for (const Row& row : rows) {
        list += row.line + "\n";
        if (!row.made.empty()) {
            rtl::ForceDirectories(rtl::ExtractFilePath(m_root + row.made));
            rtl::WriteFileBytes(m_root + row.made, "made");
        }
    }
    rtl::ForceDirectories(m_root + "Temp/~Intents");
    rtl::WriteFileBytes(m_root + "Temp/~Intents/" + own + "-0123456789abcdef.list", list);
    // A list not named as the system names its lists is no process's.
    const std::string unnamed = "Temp/XMGL/.ResFile.working-" + own + "-1";
    rtl::ForceDirectories(m_root + unnamed);
    rtl::WriteFileBytes(m_root + "Temp/~Intents/mine.list", "T\t" + unnamed + "\n");

    Restart();
    for (const Row& row : rows)
        EXPECT_TRUE(row.made.empty() || Exists(m_root + row.made) != row.goes) << row.line;
    EXPECT_FALSE(Exists(m_root + "Temp/XMGL/.ResFile.working-" + own + "-0"));
    EXPECT_TRUE(Exists(m_root + unnamed));
    for (const char* kept : {"base.db", "Projects/XM2026001/ResFile/审计通知书.txt"})
        EXPECT_TRUE(rtl::FileExists(m_root + kept)) << kept;
    for (const char* prjId : {"XM2026001", "XM2026002"}) {
        EXPECT_TRUE(host::OpenProject(prjId)) << prjId;
        EXPECT_TRUE(rtl::FileExists(host::ProjectDatabasePath(prjId))) << prjId;
    }
    EXPECT_EQ(NamesBeginning(m_root + "Temp/~Intents", own + "-"), std::vector<std::string>{});
}

// A process of another pid namespace, as in a container that shares the installation, keeps its
// work while it runs: its id says nothing here (no process here has it), its lock does. Once it has
// ended its work goes.
TEST_F(InstallationSweepTest, AProcessOfAnotherPidNamespaceKeepsItsWorkWhileItRuns) {
    host::CloseInstallation(); // no database connection crosses a fork
    const tests::ProcessPipe ready, go;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::unshare(CLONE_NEWPID) != 0) {
            ready.Say(std::string("no pid namespace of its own can be made here: ") + std::strerror(errno));
            ::_exit(0);
        }
        const pid_t init = ::fork(); // the first process of the new namespace
        if (init == 0) {
            // A worker whose id no process has outside the namespace (procfs still shows the outer one).
            for (;;) {
                const pid_t worker = ::fork();
                if (worker == 0) {
                    if (::access(("/proc/" + std::to_string(::getpid())).c_str(), F_OK) == 0)
                        ::_exit(1);
                    host::OpenInstallation(m_folder);
                    host::TStagingFolder staging(m_root + "~Vek~Temp/XMGL/ResFile");
                    const std::string content = rtl::ExcludeTrailingPathDelimiter(staging.Content());
                    ready.Say("@" + rtl::ExtractFileName(rtl::ExtractFileDir(content)));
                    go.Hear(-1);
                    tests::KillThisProcess();
                }
                int status = 0;
                ::waitpid(worker, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 1)
                    ::_exit(0);
            }
        }
        ::waitpid(init, nullptr, 0);
        ::_exit(0);
    }
    const std::string said = ready.Hear();
    if (said.empty() || said.front() != '@') {
        ::waitpid(child, nullptr, 0);
        host::OpenInstallation(m_folder);
        ASSERT_FALSE(said.empty()) << "the process in the new namespace did not answer";
        GTEST_SKIP() << said;
    }
    const std::string work = m_root + "~Vek~Temp/XMGL/" + said.substr(1);
    const std::string pid = said.substr(said.find("unpacking-") + 10, said.rfind('-') - said.find("unpacking-") - 10);
    ASSERT_NE(::kill(std::stoi(pid), 0), 0) << "its id names a process here: " << said;

    host::OpenInstallation(m_folder);
    EXPECT_TRUE(Exists(work)) << "the work of a process that runs in another pid namespace";

    go.Say("g");
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    Restart();
    EXPECT_FALSE(Exists(work));
}

} // namespace
