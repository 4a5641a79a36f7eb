/*
 * Tests the answers of the module libraries and the package library, each test run against a fresh
 * sample installation. The fixture rebuilds the installation in a folder named after the running
 * test, makes the CommonReader work folder, and closes and deletes everything afterwards.
 * PackageCall loads the package library and calls one of its three entries by name, returning the
 * text that entry answered. The full-disk test works on its own small mounted file system,
 * exporting with the installation full to check that no partial result is left in either work
 * folder.
 */
#include "ModuleSupport.h"

#include "host/Database.h"
#include "host/HostState.h"

#include "tests/support/SmallFileSystem.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using host::PluginBuild;
using sharemem::CountedText;

namespace {

class ModuleResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder takes the test's name, and remove_all clears what an earlier run of the same
        // test left, so CreateSampleInstallation always starts from nothing.
        m_folder = std::string(TARNWICK_BINARY_DIR) + "/module_result_test/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        host::CreateSampleInstallation(m_folder);
        // Export answers are compared as strings with paths in this folder, so it must exist
        // before any test runs.
        rtl::ForceDirectories(WorkFolder());
    }
    void TearDown() override {
        // The installation is closed before its folder is deleted.
        host::CloseInstallation();
        std::filesystem::remove_all(m_folder);
    }
    // The host's paths use backslashes, and the answers compared against this string carry the
    // same separators.
    std::string WorkFolder() const { return host::InstallationFolder() + "~Vek~Temp\\CommonReader\\"; }

    std::string m_folder;
};

std::string PackageCall(const char* entry, const std::string& argument = "") {
    modtest::LoadedLibrary lib("System\\API\\VekPackage.dll");
    // The answer starts as "stale", so an entry that never set it shows "stale" instead of passing
    // for an empty answer.
    CountedText answer("stale");
    // The three entries have different signatures, so each pointer is cast to its own declared
    // type. Any name other than the first two is called with the GDRes signature, and argument
    // reaches only ResIDs.
    if (std::string(entry) == "VekPackage_PrjRes")
        reinterpret_cast<decltype(&VekPackage_PrjRes)>(lib.Entry(entry))(answer.Var(), nullptr, nullptr,
                                                                         nullptr, 1);
    else if (std::string(entry) == "VekPackage_ResIDs")
        reinterpret_cast<decltype(&VekPackage_ResIDs)>(lib.Entry(entry))(answer.Var(), nullptr,
                                                                         argument.c_str());
    else
        reinterpret_cast<decltype(&VekPackage_GDRes)>(lib.Entry(entry))(answer.Var(), nullptr);
    return answer.Str();
}

TEST_F(ModuleResultTest, EveryRegisteredLibraryLoadsWithItsEntries) {
    auto rows = modtest::RegisteredModules();
    ASSERT_EQ(rows.size(), 5u);
    std::set<int> inPrj;
    for (const auto& row : rows) {
        inPrj.insert(row.ModInPrj);
        modtest::LoadedLibrary lib(row.DllFile);
        for (const char* entry : {"VekPackage_View", "VekPackage_ExportProc", "VekPackage_Export",
                                  "VekPackage_Free", "VekPackage_ImportProc", "VekPackage_Import"})
            EXPECT_NE(lib.Entry(entry), nullptr) << row.Caption << " " << entry;
    }
    EXPECT_EQ(inPrj, (std::set<int>{0, 1, 2}));
    modtest::LoadedLibrary package("System\\API\\VekPackage.dll");
    for (const char* entry : {"VekPackage_PrjRes", "VekPackage_ResIDs", "VekPackage_GDRes"})
        EXPECT_NE(package.Entry(entry), nullptr) << entry;
    // The package library has its own entries but lacks a module's Export entry.
    EXPECT_EQ(package.Entry("VekPackage_Export"), nullptr);
}

TEST_F(ModuleResultTest, ExportAnswersTheFailureAndNothingSelectedCodes) {
    // With no project open, the four project-bound modules answer "-3".
    for (const char* caption : {"项目信息", "项目资料", "审计事项", "审计分析"})
        EXPECT_EQ(modtest::ExportModule(caption), "-3") << caption << " without an open project";
    // The personnel are the system's, not only a project's.
    EXPECT_EQ(modtest::ExportModule("系统人员"), WorkFolder() + "SystemPersonnel.db") << "without an open project";
    EXPECT_EQ(PackageCall("VekPackage_PrjRes"), "-2");
    EXPECT_EQ(PackageCall("VekPackage_GDRes"), "");

    // The third sample project has no persons and no account book. Its materials are emptied
    // below, so each of these exports answers "-2".
    ASSERT_TRUE(host::OpenProject(host::ThirdProjectId));
    EXPECT_EQ(modtest::ExportModule("系统人员"), "-2") << "a project without persons";
    EXPECT_EQ(modtest::ExportModule("审计分析"), "-2") << "no account book selected";
    host::SetSelectedAccountBook("-1");
    EXPECT_EQ(modtest::ExportModule("审计分析"), "-2");
    host::SetSelectedAccountBook("ZT-0009");
    EXPECT_EQ(modtest::ExportModule("审计分析"), "-2") << "a book without rows";
    host::detail::RemoveTree(host::ProjectMaterialsFolder(host::ThirdProjectId));
    // A materials folder holding only an empty subfolder still counts as having no material.
    rtl::ForceDirectories(host::ProjectMaterialsFolder(host::ThirdProjectId) + "empty");
    EXPECT_EQ(modtest::ExportModule("项目资料"), "-2");
    EXPECT_EQ(PackageCall("VekPackage_PrjRes"), "-2");

    // The work folder cannot be made: the result cannot be written.
    host::detail::RemoveTree(WorkFolder());
    // A file at the work folder's path makes ForceDirectories fail, and the exports then answer
    // "-4".
    rtl::WriteFileBytes(host::InstallationFolder() + "~Vek~Temp\\CommonReader", "in the way");
    EXPECT_EQ(modtest::ExportModule("项目信息"), "-4");
    EXPECT_EQ(modtest::ExportModule("审计事项"), "-4");
}

TEST_F(ModuleResultTest, InjectedFailures) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    // The text after '#' selects one module's entry, so only 审计事项's export is affected. 审计分析 keeps
    // its real answer.
    host::InjectTextAnswer("VekPackage_Export#4", "-1");
    EXPECT_EQ(modtest::ExportModule("审计事项"), "-1");
    EXPECT_EQ(modtest::ExportModule("审计分析"), "-2") << "only entry 4 is injected";
    host::InjectTextAnswer("VekPackage_Export#1", "");
    EXPECT_EQ(modtest::ExportModule("项目信息"), "");
    host::InjectRaise("VekPackage_Export#2", "materials broke");
    EXPECT_THROW(modtest::ExportModule("项目资料"), rtl::Exception);
    host::InjectAnswer("VekPackage_Import#3", 0);
    EXPECT_EQ(modtest::ImportModule("系统人员", "anything"), 0);
    host::InjectRaise("VekPackage_Import#4", "import broke");
    EXPECT_THROW(modtest::ImportModule("审计事项", "anything"), rtl::Exception);
    host::InjectTextAnswer("VekPackage_PrjRes", "-1");
    EXPECT_EQ(PackageCall("VekPackage_PrjRes"), "-1");
    host::InjectRaise("VekPackage_GDRes", "no archive");
    EXPECT_THROW(PackageCall("VekPackage_GDRes"), rtl::Exception);
    host::InjectRaise("VekPackage_ResIDs", "no resources");
    EXPECT_THROW(PackageCall("VekPackage_ResIDs", "R003"), rtl::Exception);
    // Once the injections are cleared, the same export writes its database to the work folder
    // again.
    host::ClearInjections();
    EXPECT_EQ(modtest::ExportModule("审计事项"), WorkFolder() + "XM_AuditMatter.db");
}

TEST_F(ModuleResultTest, ImportRefusesWhatIsNoItem) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    const std::string junk = WorkFolder() + "junk.db";
    rtl::WriteFileBytes(junk, "not a database at all");
    const std::string matters = modtest::ExportModule("审计事项");
    for (const char* caption : {"项目信息", "项目资料", "系统人员", "审计事项", "审计分析"}) {
        EXPECT_EQ(modtest::ImportModule(caption, junk), -1) << caption;
        EXPECT_EQ(modtest::ImportModule(caption, WorkFolder() + "missing"), -1) << caption;
        // A junk file, a missing file and an empty path are each refused with -1 by every module.
        EXPECT_EQ(modtest::ImportModule(caption, ""), -1) << caption;
    }
    // A path prefixed with "@&@" is refused even though the file behind it is a valid export.
    EXPECT_EQ(modtest::ImportModule("审计事项", "@&@" + matters), -1) << "a preview path";
    EXPECT_EQ(modtest::ImportModule("系统人员", matters), -1) << "rows of another table";
    EXPECT_EQ(modtest::ImportModule("审计事项", matters), 1);
    host::CloseProject();
    // The same file that imported a moment ago is refused once no project is open.
    EXPECT_EQ(modtest::ImportModule("审计事项", matters), -1) << "no project open";
}

TEST_F(ModuleResultTest, PackageLibraryAnswers) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    const auto materials = modtest::FilesBelow(host::ProjectMaterialsFolder(host::SampleProjectId));
    EXPECT_EQ(PackageCall("VekPackage_PrjRes"), WorkFolder() + "ResFile\\");
    EXPECT_EQ(modtest::FilesBelow(WorkFolder() + "ResFile"), materials);
    // The folder is removed so that GDRes's copy is checked on its own.
    host::detail::RemoveTree(WorkFolder() + "ResFile");
    EXPECT_EQ(PackageCall("VekPackage_GDRes"), WorkFolder() + "ResFile\\");
    EXPECT_EQ(modtest::FilesBelow(WorkFolder() + "ResFile"), materials);

    {
        // The block ends db before the package library reads the project database.
        host::Database db;
        db.Open(host::ProjectDatabasePath(host::SampleProjectId), false);
        db.Run("insert into Vek_ResTrv values (?,?,?)", {"R009", "DGGL_ZL", "..\\..\\..\\base.db"});
    }
    const std::string file = PackageCall("VekPackage_ResIDs", "R003@&@R009@&@R404");
    ASSERT_TRUE(rtl::FileExists(file)) << file;
    EXPECT_EQ(rtl::ExtractFileName(file), "ResFile.pck");
    const std::string unpacked = m_folder + "/unpacked/";
    CountedText out;
    ASSERT_EQ(ExtractFile(out.Var(), file.c_str(), unpacked.c_str()), 1);
    EXPECT_EQ(modtest::FilesBelow(unpacked),
              (std::map<std::string, std::string>{{"审计通知书.txt", materials.at("审计通知书.txt")}}));
    // Ids joined by commas instead of "@&@" do not name R003's material, so the answer is empty.
    EXPECT_EQ(PackageCall("VekPackage_ResIDs", "R001,R009"), "") << "no material among them";
    EXPECT_EQ(PackageCall("VekPackage_ResIDs", ""), "");

    // With the reduced build, PrjRes answers a packed ResFile.pck instead of a folder.
    host::SetInstalledPluginBuild(PluginBuild::Reduced);
    const std::string packed = PackageCall("VekPackage_PrjRes");
    EXPECT_TRUE(rtl::FileExists(packed));
    EXPECT_EQ(rtl::ExtractFileName(packed), "ResFile.pck");
}

// Files and folders alike, by their paths relative to folder.
std::vector<std::string> EntriesBelow(const std::string& folder) {
    std::vector<std::string> entries;
    const std::filesystem::path root = rtl::ToNativePath(folder);
    // The recursion order is unspecified, so the result is only ever compared with an empty list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.push_back(std::filesystem::relative(entry.path(), root).string());
    return entries;
}

// A result that does not fit leaves nothing of itself: not in the work folder, which the full build
// packs whole (a part of it would travel in the package), nor in the host's temporary folder, where
// the reduced build's results wait and nothing else removes it.
TEST(ModuleResultOnAFullDisk, AResultThatDoesNotFitLeavesNothingOfIt) {
    const std::string folder = std::string(TARNWICK_BINARY_DIR) + "/module_result_test/" +
                               program_invocation_short_name + "-full-disk";
    // The disk is 64 << 20 bytes, 64 MiB. If it cannot be mounted, the test is skipped.
    tests::SmallFileSystem disk(folder, 64 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    host::CreateSampleInstallation(disk.Path() + "inst");
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    const std::string work = host::InstallationFolder() + "~Vek~Temp\\CommonReader";
    for (const PluginBuild build : {PluginBuild::Full, PluginBuild::Reduced})
        for (const char* caption : {"项目信息", "项目资料", "系统人员", "审计事项"}) {
            SCOPED_TRACE(std::string(build == PluginBuild::Full ? "full, " : "reduced, ") + caption);
            host::SetInstalledPluginBuild(build);
            // Both folders are emptied before each case, so the checks below see only this
            // export's leftovers.
            for (const std::string& empty : {work, host::TempFolder("XMGL")}) {
                host::detail::RemoveTree(empty);
                rtl::ForceDirectories(empty);
            }
            // FillUp takes the remaining free space, so no export result can fit.
            ASSERT_TRUE(disk.FillUp(disk.Path() + "filler"));
            std::string answer;
            // An export may answer or throw. Either way, the text is checked as a path, and
            // FileGetAttr returning -1 means nothing exists there.
            try {
                answer = modtest::ExportModule(caption);
            } catch (const rtl::Exception& e) {
                answer = e.Message();
            }
            EXPECT_EQ(rtl::FileGetAttr(answer), -1) << answer;
            EXPECT_EQ(EntriesBelow(work), std::vector<std::string>{});
            EXPECT_EQ(EntriesBelow(host::TempFolder("XMGL")), std::vector<std::string>{});
            // Removing the filler frees the space so the next case can rebuild its folders.
            std::filesystem::remove(disk.Path() + "filler");
        }
    host::CloseInstallation();
}

} // namespace
