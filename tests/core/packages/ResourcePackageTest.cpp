/*
 * Tests ResourcePackage, which builds a package archive at a target path from a list of resource
 * ids, with a Package.XML document and, when the host's package library hands over a resource
 * file, a ResFile.pck beside it. Each test opens or closes the sample project and injects host
 * answers or raises to steer one path. The checks cover the unpacked document, the target file,
 * the host's work folder, log entries, message boxes and the plugin error. The host's records and
 * injections are shared across calls, so the table test clears them before each case and after
 * each call.
 */
#include "tests/core/packages/PackagesFixture.h"

#include "tests/support/SmallFileSystem.h"

#include "core/PackageDocument.h"

#include "platform/framework/Dialogs.h"
#include "platform/framework/ScriptedUser.h"
#include "platform/rtl/FileSystem.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace tarnwick;

namespace {

// Builds on PackagesTest, which supplies m_folder and the host and dialog records these tests
// read.
class ResourcePackageTest : public PackagesTest {
protected:
    void SetUp() override {
        PackagesTest::SetUp();
        // The Out folder holds only the target, so the table test can count its files to prove
        // nothing was left beside the package.
        fs::create_directories(m_folder + "/Out");
        // The non-ASCII name exercises path handling, and the caption check expects exactly this
        // file name back.
        m_target = m_folder + "/Out/资料包.PACKAGE";
    }

    std::string m_target;
};

TEST_F(ResourcePackageTest, WithAProjectOpenThePackageHoldsItsInformationAndTheResourceFile) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));

    // The single id "R003" yields exactly one item in the package below.
    ASSERT_TRUE(ResourcePackage("R003", m_target));

    // Unpack returns the folder the archive was extracted to; only the document and the resource
    // file may appear there.
    const std::string unpacked = Unpack(m_target);
    EXPECT_EQ(Files(unpacked), (std::vector<std::string>{"Package.XML", "ResFile.pck"}));
    xml::TXMLDocument doc;
    LoadDocument(unpacked, doc);
    const xml::TXMLNode info = FindRootNode(doc, PackageInfoNode);
    EXPECT_EQ(PackageAttributeText(info, "PackageTypeName"), ReaderPackageType);
    EXPECT_EQ(PackageAttributeText(info, "PackageCaption"), "资料包.PACKAGE");
    // PackageAttribute yields an optional, so comparing with "" requires the memo attribute to be
    // present and empty, not absent.
    EXPECT_EQ(PackageAttribute(info, "PackageMemo"), "");
    const xml::TXMLNode prjInfo = FindRootNode(doc, PrjInfoNode);
    EXPECT_EQ(PackageAttributeText(prjInfo, "PrjID"), host::SampleProjectId);
    EXPECT_EQ(PackageAttributeText(prjInfo, "PrjInfoExport"), "False");
    // Three persons, the same count the sample project carries.
    EXPECT_EQ(PackagePersons(FindProjectPersons(doc)).size(), 3u);
    const std::vector<xml::TXMLNode> items = PackageItems(doc);
    // One id gives one item, so indexing items[0] below is safe only after this assert.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].NodeName(), "项目资料");
    EXPECT_EQ(PackageAttributeText(items[0], "ModGuid"), "{6A1F0C2E-0002-4C57-9E10-000000000002}");
    EXPECT_EQ(PackageAttributeText(items[0], "ModCaption"), "项目资料");
    EXPECT_EQ(PackageAttributeText(items[0], "ModDllFile"), "Modules\\ProjectMaterials.dll");
    EXPECT_EQ(PackageAttributeText(items[0], "EntryID"), "2");
    EXPECT_EQ(PackageAttributeText(items[0], "AppName"), "项目资料");
    EXPECT_EQ(PackageAttributeText(items[0], "AppFileName"), "ResFile.pck");
    // The resource file holds the materials the ids name.
    EXPECT_EQ(Files(Unpack(unpacked + "/ResFile.pck")), std::vector<std::string>{"审计通知书.txt"});

    // The host's work folder is left in place and empty; nothing is logged or shown.
    EXPECT_TRUE(fs::is_directory(XmglFolder()));
    // The run removes whatever it wrote into the work folder, even on success.
    EXPECT_TRUE(Files(XmglFolder()).empty());
    EXPECT_TRUE(NewLogEntries().empty());
    EXPECT_TRUE(BoxTexts().empty());
    // No progress window was begun, so no Begin/End pair is recorded.
    EXPECT_TRUE(host::ProcessCalls().empty());
}

// One row of the table test: the fields before "Expected:" set up the host, and the rest state
// what the run must produce.
struct ResourceCase {
    const char* name;
    // False runs with no project, which the table expects to still build a package, just without
    // PrjInfo or items.
    bool projectOpen;
    // Passed as the id list; "" ends the run with false and nothing written.
    const char* resIds;
    // Injected into the host; "" leaves it alone.
    // The package library's answer: "file" names a file of the test's; "raise" fails inside it.
    const char* resourceAnswer;
    // Makes the host's CompressFile answer 0.
    bool compressFails;
    // Writes "an old package" to the target first, to check it survives a failed run and is
    // replaced by a good one.
    bool staleTarget;
    // Makes GetBaseDBConnection raise, which drops the module attributes from the item while
    // keeping the item itself.
    bool queryFails;
    // Expected:
    bool result;
    bool packageWritten;
    // Whether the PrjInfo node is in the written document.
    bool prjInfo;
    // Node names of the package items, in document order.
    std::vector<std::string> items;
    // Whether each item carries ModGuid and EntryID.
    bool moduleAttributes;
    // The exact new log entries; only library and compression failures log anything.
    std::vector<std::string> log;
};

// Every expected log line starts with this prefix.
const std::string Export = "AllInfoImportPck: ";

// Runs every ResourceCase in one loop; for example "the compression fails over an old package"
// expects false, the old target kept with its old bytes, the resource file removed, and one log
// line ending in the compression message.
TEST_F(ResourcePackageTest, ResourceCases) {
    // clang-format off
    const ResourceCase cases[] = {
        {"an empty id list", true, "", "", false, false, false, false, false, false, {}, false, {}},
        {"no project open", false, "R003", "", false, false, false, true, true, false, {}, false, {}},
        {"the library gives no file", true, "R003", "none", false, false, false, true, true, true, {}, false, {}},
        {"the library names a file that is not there", true, "R003", "missing", false, false, false, true, true,
         true, {}, false, {}},
        {"a resource file of the library's choice", true, "R001", "file", false, false, false, true, true, true,
         {"项目资料"}, true, {}},
        {"a failing module query", true, "R003", "", false, false, true, true, true, true, {"项目资料"}, false, {}},
        {"the library fails", true, "R003", "raise", false, false, false, false, false, true, {}, false,
         {Export + "VekPackage生成资源文件失败！"}},
        {"the library fails over an old package", true, "R003", "raise", false, true, false, false, false, true,
         {}, false, {Export + "VekPackage生成资源文件失败！"}},
        {"the compression fails", true, "R003", "file", true, false, false, false, false, true, {}, false,
         {Export + "资源包打包失败！"}},
        {"the compression fails over an old package", true, "R003", "file", true, true, false, false, false,
         true, {}, false, {Export + "资源包打包失败！"}},
        {"an old package is replaced", true, "R003", "", false, true, false, true, true, true, {"项目资料"},
         true, {}},
    };
    // clang-format on
    for (const ResourceCase& c : cases) {
        // Labels any failure with the case name, since all cases share one test.
        SCOPED_TRACE(c.name);
        // Records, open project and target are reset, so nothing from the previous case leaks into
        // this one.
        host::ClearRecords();
        framework::DialogService().ClearRecords();
        host::CloseProject();
        fs::remove(m_target);
        if (c.projectOpen) {
            ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
        }
        // The resource file is rewritten every pass because a "file" case consumes it.
        const std::string resourceFile = m_folder + "/Library/资料.pck";
        fs::create_directories(m_folder + "/Library");
        std::ofstream(resourceFile) << "resources";
        // An empty answer injects nothing, so the host's own behaviour for VekPackage_ResIDs
        // applies.
        const std::string answer = c.resourceAnswer;
        if (answer == "none")
            host::InjectTextAnswer("VekPackage_ResIDs", "");
        else if (answer == "missing")
            host::InjectTextAnswer("VekPackage_ResIDs", m_folder + "/Library/none.pck");
        else if (answer == "file")
            host::InjectTextAnswer("VekPackage_ResIDs", resourceFile);
        else if (answer == "raise")
            host::InjectRaise("VekPackage_ResIDs", "no space left on the disk");
        // A raising library shows a box; the scripted user presses OK so the run continues without
        // a real dialog.
        const bool libraryFails = answer == "raise";
        if (libraryFails)
            framework::ScriptedUser().AnswerBox(framework::IDOK);
        if (c.compressFails)
            host::InjectAnswer("CompressFile", 0);
        if (c.queryFails)
            host::InjectRaise("GetBaseDBConnection", "the base database is away");
        if (c.staleTarget)
            std::ofstream(m_target) << "an old package";

        // Injections are cleared right after the call so they cannot affect the checks or the next
        // case.
        EXPECT_EQ(ResourcePackage(c.resIds, m_target), c.result);
        host::ClearInjections();

        // A package that was not written leaves an old one as it was.
        EXPECT_EQ(fs::exists(m_target), c.packageWritten || c.staleTarget);
        if (c.staleTarget && !c.packageWritten) {
            std::ifstream old(m_target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "an old package");
        }
        // The Out folder must hold the target and nothing else, or nothing at all.
        EXPECT_EQ(Files(m_folder + "/Out").size(), fs::exists(m_target) ? 1u : 0u) << "no file beside the package";
        // A library that fails is told of in a box, and its error reaches the host.
        EXPECT_EQ(host::LastPluginError(), libraryFails ? "VekPackResIDs: no space left on the disk" : "");
        EXPECT_EQ(BoxTexts(), libraryFails ? std::vector<std::string>{"装载 VekPackage_ResIDs 失败！"}
                                           : std::vector<std::string>{});
        // Compared exactly, so an unexpected extra entry fails the case too.
        EXPECT_EQ(NewLogEntries(), c.log);
        // The resource file went, whatever became of the package.
        EXPECT_EQ(fs::exists(resourceFile), answer != "file");
        // An empty id list stops before any document is written, so the work folder need not even
        // exist.
        if (std::string(c.resIds).empty()) {
            // Nothing was saved: the work folder holds no document.
            EXPECT_TRUE(Files(XmglFolder()).empty());
            continue;
        }
        // With ids given, the work folder must exist afterwards and hold nothing.
        EXPECT_TRUE(fs::is_directory(XmglFolder()));
        EXPECT_TRUE(Files(XmglFolder()).empty());
        if (!c.packageWritten)
            continue;
        xml::TXMLDocument doc;
        LoadDocument(Unpack(m_target), doc);
        // PrjInfo is present exactly when the case expects it, e.g. absent with no project open.
        EXPECT_EQ(FindRootNode(doc, PrjInfoNode).IsNull(), !c.prjInfo);
        // Every written package in the table carries the export item node, whatever else is
        // missing.
        EXPECT_FALSE(FindRootNode(doc, ExportItemInfoNode).IsNull());
        std::vector<std::string> names;
        for (const xml::TXMLNode& item : PackageItems(doc)) {
            names.push_back(item.NodeName());
            EXPECT_EQ(PackageAttribute(item, "ModGuid").has_value(), c.moduleAttributes);
            EXPECT_EQ(PackageAttribute(item, "EntryID").has_value(), c.moduleAttributes);
            // AppName is set even when the module query failed.
            EXPECT_EQ(PackageAttributeText(item, "AppName"), "项目资料");
        }
        EXPECT_EQ(names, c.items);
    }
}

// A 64 KiB disk is mounted for the target; where mounting is not possible the test is skipped with
// the reason.
TEST_F(ResourcePackageTest, AFullDiskKeepsTheOldPackage) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    tests::SmallFileSystem disk(m_folder + "/disk", 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string target = disk.Path() + "资料包.PACKAGE";
    std::ofstream(target) << "an old package";
    // A resource file larger than the whole disk.
    const std::string resourceFile = m_folder + "/Library/大资料.pck";
    fs::create_directories(m_folder + "/Library");
    // 256 KiB of incompressible bytes cannot shrink enough to fit on a 64 KiB disk, so writing the
    // package must fail.
    std::ofstream(resourceFile, std::ios::binary) << tests::IncompressibleBytes(256 * 1024);
    host::InjectTextAnswer("VekPackage_ResIDs", resourceFile);

    // The run reports failure, the old package keeps its bytes, and no partial file is left beside
    // it.
    EXPECT_FALSE(ResourcePackage("R003", target));
    std::ifstream old(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "an old package");
    EXPECT_EQ(Files(disk.Path()), std::vector<std::string>{"资料包.PACKAGE"});
    EXPECT_TRUE(Files(XmglFolder()).empty());
}

// A target inside the work folder is removed along with the folder's contents, so the run must not
// report it as built.
TEST_F(ResourcePackageTest, APackageNamedInsideTheWorkFolderIsNotReportedAsBuilt) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    EXPECT_FALSE(ResourcePackage("R003", XmglFolder() + "/inside.PACKAGE"));
    EXPECT_TRUE(Files(XmglFolder()).empty());
}

// With the work folder gone, the run fails, reports through the plugin error prefixed
// "VekPackResIDs: ", writes no target and does not recreate the folder.
TEST_F(ResourcePackageTest, AMissingWorkFolderEndsTheRunWithAnErrorForTheHost) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    fs::remove_all(XmglFolder());
    EXPECT_FALSE(ResourcePackage("R003", m_target));
    EXPECT_NE(host::LastPluginError().find("VekPackResIDs: "), std::string::npos);
    EXPECT_FALSE(fs::exists(m_target));
    // The folder is the host's: the run does not create it.
    EXPECT_FALSE(fs::exists(XmglFolder()));
}

} // namespace
