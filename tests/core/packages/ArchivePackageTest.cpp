/*
 * Tests ArchivePackage, which builds the archive of the open project from a tree view and hands it
 * to the package management. As the expectations show, the package holds a Package.xml with the
 * package, project, person and item information plus the materials under ResFile, and is
 * compressed to a file named by the time to the second in the host's XMGL temporary folder before
 * ReferenceDataPackageEx takes it. A progress window runs over the host's main form, and the work
 * folder under ~Vek~Temp\CommonReader is made afresh and removed afterwards. The tests check the
 * package contents, each early return and failure (log entries, boxes, errors passed to the host),
 * name clashes within one second, and the cleanup when the disk is full, using a small mounted
 * file system.
 */
#include "tests/core/packages/PackagesFixture.h"
#include "tests/support/FillUpAtFirstBox.h"
#include "tests/support/SmallFileSystem.h"

#include "core/Messages.h"

#include "core/PackageDocument.h"

#include "platform/framework/Dialogs.h"
#include "platform/framework/ScriptedUser.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;
using namespace tarnwick;

namespace {

using ArchivePackageTest = PackagesTest;

// Reads the package folder through GetPackageDir, which fills a shared-memory counted text; Str()
// gives it as a std::string.
std::string PackageDir() {
    sharemem::CountedText dir;
    GetPackageDir(dir.Var());
    return dir.Str();
}

// Collects the PerUUID of each person in document order, so the comparisons also check the order.
std::vector<std::string> PersonIds(const xml::TXMLNode& prjPerInfo) {
    std::vector<std::string> ids;
    for (const xml::TXMLNode& person : PackagePersons(prjPerInfo))
        ids.push_back(PackageAttributeText(person, "PerUUID"));
    return ids;
}

TEST_F(ArchivePackageTest, TheArchiveOfTheOpenProjectIsHandedToThePackageManagement) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    framework::TTreeView* tree = Tree({"2026年度财务收支审计", "审计通知书"});

    // A successful archive returns 1.
    EXPECT_EQ(ArchivePackage(tree, "年度归档", "归档说明"), 1);

    const std::vector<host::PackageTaken> taken = host::PackagesTaken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_TRUE(taken[0].Extended);
    EXPECT_EQ(taken[0].TypeName, ArchivePackageType);
    EXPECT_EQ(taken[0].Memo, "年度归档");
    const std::string tempFolder = host::TempFolder("XMGL");
    // The source must be the temporary folder, a backslash and a fourteen-digit name ending in
    // .PACKAGE; with the clock at 2026-12-10 21:05:09 the name is 20261210210509.PACKAGE.
    ASSERT_EQ(taken[0].Source.substr(0, tempFolder.size() + 1), tempFolder + "\\");
    EXPECT_TRUE(std::regex_match(taken[0].Source.substr(tempFolder.size() + 1), std::regex("[0-9]{14}\\.PACKAGE")));

    // The store took the package itself: the host's temporary folder keeps no copy of it.
    EXPECT_TRUE(Files(rtl::ToNativePath(tempFolder)).empty());
    // The package is unpacked from where the store keeps it, since the temporary copy is gone.
    const std::string unpacked = Unpack(taken[0].StoredAs);
    EXPECT_EQ(Files(unpacked), (std::vector<std::string>{"Package.xml", "ResFile/审计通知书.txt"}));
    xml::TXMLDocument doc;
    LoadDocument(unpacked, doc);
    const xml::TXMLNode info = FindRootNode(doc, PackageInfoNode);
    EXPECT_EQ(PackageAttributeText(info, "PackageTypeName"), ArchivePackageType);
    EXPECT_EQ(PackageAttributeText(info, "PackageCaption"), "年度归档");
    EXPECT_EQ(PackageAttributeText(info, "PackageMemo"), "归档说明");
    const xml::TXMLNode prjInfo = FindRootNode(doc, PrjInfoNode);
    EXPECT_EQ(PackageAttributeText(prjInfo, "PrjID"), host::SampleProjectId);
    // The flag is stored as the text "False".
    EXPECT_EQ(PackageAttributeText(prjInfo, "PrjInfoExport"), "False");
    // The persons are written twice: inside PrjInfo, where readers look, and under the root.
    const std::vector<std::string> persons = {host::SampleMemberId, "200000000000000012", "200000000000000013"};
    EXPECT_EQ(PersonIds(FindProjectPersons(doc)), persons);
    EXPECT_EQ(PersonIds(FindRootNode(doc, PrjPerInfoNode)), persons);
    std::vector<std::string> rootChildren;
    for (int i = 0; i < doc.DocumentElement().ChildNodes().Count(); ++i)
        rootChildren.push_back(doc.DocumentElement().ChildNodes()[i].NodeName());
    // The root's children must appear in exactly this order, with the persons between the project
    // and the exported items.
    EXPECT_EQ(rootChildren, (std::vector<std::string>{"PackageInfo", "PrjInfo", "PrjPerInfo", "ExportItemInfo"}));
    const std::vector<xml::TXMLNode> items = PackageItems(doc);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].NodeName(), "项目资料");
    // The item node carries the module's identity and library so a reader can find the module that
    // owns the materials.
    EXPECT_EQ(PackageAttributeText(items[0], "ModGuid"), "{6A1F0C2E-0002-4C57-9E10-000000000002}");
    EXPECT_EQ(PackageAttributeText(items[0], "ModDllFile"), "Modules\\ProjectMaterials.dll");
    EXPECT_EQ(PackageAttributeText(items[0], "AppName"), "项目资料");
    EXPECT_EQ(PackageAttributeText(items[0], "AppFileName"), "ResFile");

    // The progress window over the host's main form, closed at the end; the work folder is gone
    // but still reported.
    const std::vector<host::ProcessCall> calls = host::ProcessCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Kind, host::ProcessCallKind::Begin);
    EXPECT_EQ(calls[0].Text, "正在进行归档处理，请稍等．．．");
    // The progress window is owned by the host's main form from the fixture.
    EXPECT_EQ(calls[0].Owner, m_mainForm.get());
    EXPECT_EQ(calls[1].Kind, host::ProcessCallKind::Change);
    EXPECT_EQ(calls[1].Text, "正在生成归档包文件，请稍等．．．");
    EXPECT_EQ(calls[2].Kind, host::ProcessCallKind::End);
    EXPECT_FALSE(fs::exists(WorkFolder()));
    // GetPackageDir still gives the work folder's path after it is removed, built from the program
    // folder, a forward slash and the backslash-separated work path.
    EXPECT_EQ(PackageDir(), m_folder + "/~Vek~Temp\\CommonReader\\");
    // NewLogEntries returns only the entries written since its previous call.
    EXPECT_TRUE(NewLogEntries().empty());
    EXPECT_TRUE(BoxTexts().empty());
}

// One archive scenario with its setup and what it must produce.
struct ArchiveCase {
    const char* name;
    bool projectOpen;
    std::vector<std::string> nodes;
    // Whether the tree view has a window; without one the archive stops before doing anything.
    bool handle;
    // Sets up the host failure for the case; the cases without one use an empty lambda.
    void (*inject)();
    // Expected:
    std::int32_t result;
    // Whether a progress window is expected at all.
    bool progress;
    std::vector<std::string> log;
    std::vector<std::string> workFolder; // null for a folder that is gone
    bool workFolderGone;
    // Box texts expected in order; each gets an IDOK answer queued for that text.
    std::vector<std::string> boxes;
};

// Prefix of every archive log entry; errors passed to the host use the shorter "VekGDBPck: "
// instead.
const std::string Archive = "VekGDBPackage: ";

// An empty tree or one without a window returns 0 before any progress window and leaves the work
// folder untouched. With no project open, a progress window is shown but nothing is logged and an
// empty work folder remains. Every other failure logs an entry and removes the work folder.
TEST_F(ArchivePackageTest, ArchiveCases) {
    // clang-format off
    const ArchiveCase cases[] = {
        {"an empty tree view", true, {}, true, [] {}, 0, false, {}, {}, false, {}},
        {"a tree view without a window", true, {"项目"}, false, [] {}, 0, false, {}, {}, false, {}},
        {"no project open", false, {"项目"}, true, [] {}, 0, true, {}, {}, false, {}},
        {"no archive material", true, {"项目"}, true,
         [] { host::InjectTextAnswer("VekPackage_GDRes", ""); }, 0, true,
         {Archive + "VekPackage生成归档包文件不存在！"}, {}, true, {}},
        {"an archive material that is no folder", true, {"项目"}, true,
         [] { host::InjectTextAnswer("VekPackage_GDRes", "/nowhere/ResFile"); }, 0, true,
         {Archive + "VekPackage生成归档包文件不存在！"}, {}, true, {}},
        {"a package library that raises", true, {"项目"}, true,
         [] { host::InjectRaise("VekPackage_GDRes", "broken"); }, 0, true,
         {Archive + "VekPackage生成归档包文件不存在！"}, {}, true, {"Load API Error: Load VekPackage Error"}},
        {"the compression fails", true, {"项目"}, true, [] { host::InjectAnswer("CompressFile", 0); }, 0, true,
         {Archive + "引入报送包管理失败！"}, {}, true, {}},
        {"the package management refuses", true, {"项目"}, true,
         [] { host::InjectAnswer("ReferenceDataPackageEx", 0); }, 0, true, {Archive + "引入报送包管理失败！"}, {},
         true, {}},
        {"no package management", true, {"项目"}, true, [] { host::InjectAbsent("ReferenceDataPackageEx"); }, 0,
         true, {Archive + "引入报送包管理失败！"}, {}, true, {}},
    };
    // clang-format on
    for (const ArchiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The records, the project, the dialogs and the work folder are reset on every pass so
        // that one case cannot affect the next.
        host::ClearRecords();
        host::CloseProject();
        framework::DialogService().ClearRecords();
        fs::remove_all(WorkFolder());
        fs::create_directories(WorkFolder());
        // A leftover file from an earlier run shows whether the work folder was left alone or made
        // afresh.
        std::ofstream(WorkFolder() + "/stale.txt") << "from an earlier run";
        if (c.projectOpen) {
            ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
        }
        c.inject();
        for (const std::string& box : c.boxes)
            framework::ScriptedUser().AnswerBox(framework::IDOK, box);

        EXPECT_EQ(ArchivePackage(Tree(c.nodes, c.handle), "归档", ""), c.result);
        // Injections are cleared right after the call so that the checks below see the host
        // behaving normally.
        host::ClearInjections();

        // None of these failures hands an error to the host; each is reported only through the log
        // or a box.
        EXPECT_EQ(host::LastPluginError(), "");
        EXPECT_TRUE(host::PackagesTaken().empty());
        // A package the host did not take is not left in its temporary folder either.
        EXPECT_TRUE(Files(rtl::ToNativePath(host::TempFolder("XMGL"))).empty());
        EXPECT_EQ(NewLogEntries(), c.log);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(host::ProcessCalls().empty(), !c.progress);
        // Each progress window that was opened must also have been closed.
        EXPECT_TRUE(host::EveryProcessEnded());
        if (!c.progress) {
            // Nothing was touched.
            EXPECT_EQ(Files(WorkFolder()), std::vector<std::string>{"stale.txt"});
            continue;
        }
        // The work folder was made afresh: the earlier run's file never joins an archive.
        EXPECT_EQ(fs::exists(WorkFolder()), !c.workFolderGone);
        EXPECT_EQ(Files(WorkFolder()), c.workFolder);
    }
}

TEST_F(ArchivePackageTest, TwoArchivesWithinOneSecondShareTheirName) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    // The clock is fixed at 2026-12-10 21:05:09, so both archives are named
    // 20261210210509.PACKAGE.
    SetPackageClock([] { return rtl::EncodeDate(2026, 12, 10) + rtl::EncodeTime(21, 5, 9, 0); });
    framework::TTreeView* tree = Tree({"项目"});

    EXPECT_EQ(ArchivePackage(tree, "第一次", ""), 1);
    EXPECT_EQ(ArchivePackage(tree, "第二次", ""), 1);

    const std::vector<host::PackageTaken> taken = host::PackagesTaken();
    ASSERT_EQ(taken.size(), 2u);
    const std::string file = host::TempFolder("XMGL") + "\\20261210210509.PACKAGE";
    EXPECT_EQ(taken[0].Source, file);
    EXPECT_EQ(taken[1].Source, file);
    // The package management keeps each under a name of its own.
    EXPECT_NE(taken[0].StoredAs, taken[1].StoredAs);
    xml::TXMLDocument first, second;
    LoadDocument(Unpack(taken[0].StoredAs), first);
    LoadDocument(Unpack(taken[1].StoredAs), second);
    EXPECT_EQ(PackageAttributeText(FindRootNode(first, PackageInfoNode), "PackageCaption"), "第一次");
    EXPECT_EQ(PackageAttributeText(FindRootNode(second, PackageInfoNode), "PackageCaption"), "第二次");
}

// A sample installation on the small disk, the one the plug-in works in, with its project open.
std::string InstallationWithItsProjectOpenOn(const tests::SmallFileSystem& disk) {
    // The installation is placed on the small disk so that the work folder and the log are written
    // there.
    const std::string installation = disk.Path() + "installation";
    host::CreateSampleInstallation(installation);
    // Setting the executable's name moves the program folder, and with it the work folder, onto
    // the small disk.
    framework::Application()->SetExeName(installation + "/Velmora");
    EXPECT_TRUE(host::OpenProject(host::SampleProjectId));
    return installation;
}

// The package management failing with the installation's disk full by the time the user has read
// why: the failure's log entry cannot be written there, and the work folder still goes.
TEST_F(ArchivePackageTest, AHandOverThatFailsOnAFullInstallationDiskLeavesNoWorkFolder) {
    // A 48 MiB disk; the test is skipped where such a file system cannot be mounted.
    tests::SmallFileSystem disk(m_folder + "-disk", 48 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string installation = InstallationWithItsProjectOpenOn(disk);
    host::ClearRecords();
    host::InjectRaise("ReferenceDataPackageEx", "no space left on the installation's disk");
    bool filled = false;
    // Fills the disk when the first box appears, so the log entry written after the user answers
    // finds no room; filled reports whether this happened.
    tests::FillUpAtFirstBox(disk, filled);

    EXPECT_EQ(ArchivePackage(Tree({"项目"}), "归档", ""), 0);

    EXPECT_TRUE(filled);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{LoadVekProjectManageError});
    EXPECT_TRUE(host::PackagesTaken().empty());
    // Even with the log write failing on the full disk, the work folder is removed.
    EXPECT_FALSE(fs::exists(installation + "/~Vek~Temp/CommonReader"));
}

// Materials larger than the room left: the package library's copy fills the disk and gives no
// archive material. The work folder goes before the failure is logged, so the entry has its room.
TEST_F(ArchivePackageTest, MaterialsThatDoNotFitLeaveNoWorkFolderAndTheFailureIsLogged) {
    // The disk starts at 1 GiB and, after 24 MiB of incompressible materials are written, is
    // shrunk to what is used plus 8 MiB, so the package library's copy of the materials cannot
    // fit.
    tests::SmallFileSystem disk(m_folder + "-disk", std::size_t(1) << 30);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string installation = InstallationWithItsProjectOpenOn(disk);
    const std::string materials = rtl::ToNativePath(host::ProjectMaterialsFolder(host::SampleProjectId));
    rtl::WriteFileBytes(materials + "大底稿.dat", tests::IncompressibleBytes(24 << 20));
    ASSERT_TRUE(disk.Resize(disk.UsedBytes() + (8 << 20)));
    host::ClearRecords();
    // Discards the entries written during setup so that only the archive's entry is compared.
    NewLogEntries();

    EXPECT_EQ(ArchivePackage(Tree({"项目"}), "归档", ""), 0);

    EXPECT_EQ(host::LastPluginError(), "");
    EXPECT_EQ(NewLogEntries(), std::vector<std::string>{Archive + "VekPackage生成归档包文件不存在！"});
    EXPECT_TRUE(host::PackagesTaken().empty());
    EXPECT_FALSE(fs::exists(installation + "/~Vek~Temp/CommonReader"));
    // No partly written package is left in the temporary folder.
    EXPECT_TRUE(Files(installation + "/Temp/XMGL").empty());
    EXPECT_TRUE(host::EveryProcessEnded());
}

// A file that stands under the archive's name already (the store took the earlier archives) is kept
// by an archive that fails.
TEST_F(ArchivePackageTest, AnArchiveThatFailsUnderTheNameOfAFileThereKeepsThatFile) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    SetPackageClock([] { return rtl::EncodeDate(2026, 12, 10) + rtl::EncodeTime(21, 5, 9, 0); });
    const std::string file = rtl::ToNativePath(host::TempFolder("XMGL") + "\\20261210210509.PACKAGE");
    const std::string first = "a package already there";
    rtl::WriteFileBytes(file, first);

    // The tool fails both by returning 0 and by raising; in either case the file already there
    // keeps its content and stays the only file in the folder.
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises ? "the tool raises" : "the tool writes nothing");
        host::ClearRecords();
        if (raises)
            host::InjectRaise("CompressFile", "disk full");
        else
            host::InjectAnswer("CompressFile", 0);
        EXPECT_EQ(ArchivePackage(Tree({"项目"}), "第二次", ""), 0);
        host::ClearInjections();
        EXPECT_TRUE(host::PackagesTaken().empty());
        EXPECT_EQ(rtl::ReadFileBytes(file), first);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(rtl::ExtractFileDir(file)))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"20261210210509.PACKAGE"});
    }
}

// These failures raise out of the archive steps; each reaches the host's plugin error with the
// "VekGDBPck: " prefix, returns 0, closes the progress window and writes no log entry.
TEST_F(ArchivePackageTest, ErrorsReachTheHostAndTheProgressWindowStillCloses) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    struct Case {
        const char* name;
        void (*inject)();
        const char* error;
    };
    const Case cases[] = {
        {"a failing module query", [] { host::InjectRaise("GetBaseDBConnection", "the base database is away"); },
         "the base database is away"},
        {"no temporary folder", [] { host::InjectTextAnswer("GetAppTempPathY", ""); },
         "the host names no temporary folder for XMGL"},
        {"a compression tool that raises", [] { host::InjectRaise("CompressFile", "disk full"); }, "disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::ClearRecords();
        c.inject();
        EXPECT_EQ(ArchivePackage(Tree({"项目"}), "归档", ""), 0);
        host::ClearInjections();
        EXPECT_NE(host::LastPluginError().find(std::string("VekGDBPck: ") + c.error), std::string::npos)
            << host::LastPluginError();
        EXPECT_TRUE(host::PackagesTaken().empty());
        EXPECT_FALSE(host::ProcessCalls().empty());
        EXPECT_TRUE(host::EveryProcessEnded());
        EXPECT_TRUE(NewLogEntries().empty());
    }
    // Checks that a package named for the current second was not written at the file system's root
    // when the temporary folder name was empty.
    EXPECT_FALSE(fs::exists("/" + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + ".PACKAGE"));
}

} // namespace
