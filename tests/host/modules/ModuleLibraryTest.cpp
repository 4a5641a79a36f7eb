/*
 * Tests the module plug-ins for both plug-in builds by exporting from one sample installation and
 * importing into another. OpenSource changes installation A's base database, project database and
 * materials; ExportAll has every module export and packs the results into A.Package; OpenTarget
 * closes A, creates installation B and extracts the package into B's work folder, where the tests
 * import the items. Snapshots of A taken after export are compared with B after import, and case
 * tables check which personnel files are accepted and which row files are refused. Each test works
 * in its own folder under the build tree, which SetUp clears and TearDown deletes.
 */
#include "ModuleSupport.h"

#include "host/AppInterface.h"
#include "host/Database.h"
#include "host/HostState.h"

#include "platform/framework/ExtCtrls.h"
#include "platform/framework/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using host::PluginBuild;
using sharemem::CountedText;

namespace {

// Every module that ExportAll exports and RoundTripIntoAnExistingProject imports, in this order;
// each caption is also the name the module is registered under.
const char* const kCaptions[] = {"项目信息", "项目资料", "系统人员", "审计事项", "审计分析"};
// A person that only A has, inserted by OpenSource and made a member of the sample project, so a
// personnel import that succeeds must add a row that B lacks.
constexpr char kNewPerson[] = "200000000000000014";

// What ExportAll returns. Items holds names relative to the work folder, so the same keys rebuild
// paths in B once the package is extracted there. Source is A's snapshot after every module has
// exported.
struct Exported {
    std::map<std::string, std::string> Results; // caption -> result path
    std::map<std::string, std::string> Items;   // caption -> item name in the package
    modtest::Snapshot Source;
};

// Parameterized by the plug-in build, so every test runs once for the full build and once for the
// reduced one.
class ModuleLibraryTest : public ::testing::TestWithParam<PluginBuild> {
protected:
    void SetUp() override {
        // A parameterized test's name carries its build after a slash, e.g.
        // "ResultsHaveTheShapeOfTheBuild/Reduced"; replacing the slash gives
        // "ResultsHaveTheShapeOfTheBuild_Reduced", one flat folder for each build's run.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_root = std::string(TARNWICK_BINARY_DIR) + "/modules_test/" + name;
        // Removed first, so files left by an earlier run that stopped midway don't reach the new
        // installations.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    void TearDown() override {
        // The installation is closed before the tree that holds it is removed.
        host::CloseInstallation();
        std::filesystem::remove_all(m_root);
    }

    bool Reduced() const { return GetParam() == PluginBuild::Reduced; }
    // Built from whichever installation is open, so it is A's folder during ExportAll and B's
    // after OpenTarget.
    std::string WorkFolder() const { return host::InstallationFolder() + "~Vek~Temp\\CommonReader\\"; }

    // Installation A with its first project changed, so that the import has something to carry.
    void OpenSource() {
        // SetInstalledPluginBuild comes after the installation is created and before anything is
        // exported, so every module exports the way the parameter's build does.
        host::CreateSampleInstallation(m_root + "/A");
        host::SetInstalledPluginBuild(GetParam());
        host::Database base;
        base.Open(host::BaseDatabasePath(), false);
        // The remark carries a single quote, so a round trip also checks that quoted text comes
        // through unchanged.
        base.Run("update Vek_Project set ReMark = ?, ValidWorkDays = 30 where PrjID = ?",
                 {"复核后的备注'引号", host::SampleProjectId});
        base.Run("insert into Vek_Person values (?,?,?,?,?,?,?,?)",
                 {kNewPerson, "周婷", "女", "29", "审计员", "组员", "新成员", "zhouting"});
        base.Run("insert into Vek_PrjPerson values (?,?)", {host::SampleProjectId, kNewPerson});
        base.Run("update Vek_Person set PerMemo = ? where PerUUID = ?",
                 {"负责资料与底稿", "200000000000000012"});
        host::Database db;
        db.Open(host::ProjectDatabasePath(host::SampleProjectId), false);
        db.Exec("update XM_AuditMatter set Amount = 125000.75 where MatterID = 'M001'");
        // A matter with a NULL amount; RoundTripIntoAnExistingProject expects the snapshot to show
        // it as "null".
        db.Exec("insert into XM_AuditMatter values ('M003', '应付账款函证', NULL)");
        db.Exec("insert into XM_AuditAnalysis values ('A003', 'ZT-0001', '其他应收款', 7, '抽查')");
        // A004 belongs to account book ZT-0002 while ZT-0001 is selected below;
        // RoundTripIntoAnExistingProject checks that this row never reaches B.
        db.Exec("insert into XM_AuditAnalysis values ('A004', 'ZT-0002', '银行存款', 1, '')");
        const std::string materials = host::ProjectMaterialsFolder(host::SampleProjectId);
        rtl::WriteFileBytes(materials + "审计通知书.txt", "改过的通知书\n");
        rtl::ForceDirectories(materials + "底稿");
        // The length is given because the text holds a NUL: 9 bytes for the first three
        // characters, 1 for the NUL and 6 for the last two make 16, so the binary material keeps
        // everything after the NUL.
        rtl::WriteFileBytes(materials + "底稿\\往来款项.txt", std::string("二进制\0数据", 16));
        // The project is opened and its account book selected only after the databases and files
        // have been changed.
        ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
        host::SetSelectedAccountBook("ZT-0001");
    }

    // Every module exports in A; the results are packed as the plug-in's build packs them.
    Exported ExportAll() {
        Exported e;
        // The work folder is emptied first, so the full build, which packs the whole folder, packs
        // only this run's results.
        host::detail::RemoveTree(WorkFolder());
        rtl::ForceDirectories(WorkFolder());
        std::string list;
        for (const char* caption : kCaptions) {
            const std::string r = modtest::ExportModule(caption);
            e.Results[caption] = r;
            e.Items[caption] = modtest::ItemName(r);
            // The "@&@" list is what the reduced build packs: its results are single files that
            // lie elsewhere. The full build packs the work folder itself.
            list += r + "@&@";
        }
        // Taken after every export, so Source is A's data as the package carries it.
        e.Source = modtest::TakeSnapshot(host::SampleProjectId);
        CountedText out;
        const std::string source = Reduced() ? list : WorkFolder();
        EXPECT_EQ(CompressFile(out.Var(), source.c_str(), (m_root + "/A.Package").c_str()), 1) << out.Str();
        return e;
    }

    // Installation B with the package unpacked into its work folder.
    void OpenTarget(bool withProjects) {
        // A is closed first, so WorkFolder and the database paths point into B from here on. B
        // gets no projects when withProjects is false.
        host::CloseInstallation();
        host::CreateSampleInstallation(m_root + "/B", withProjects);
        host::SetInstalledPluginBuild(GetParam());
        rtl::ForceDirectories(WorkFolder());
        CountedText out;
        // Extracted into B's work folder, so WorkFolder() + Exported::Items names each item as the
        // import sees it.
        ASSERT_EQ(ExtractFile(out.Var(), (m_root + "/A.Package").c_str(), WorkFolder().c_str()), 1)
            << out.Str();
    }

    // The package's document beside its items, as the import extracted it, naming prjId (none when
    // empty).
    // Further markup goes after the items.
    void WritePackageDocument(const std::string& prjId, const std::string& further = "") const {
        // An empty prjId leaves out the PrjInfo element; "XM2026102" would give <PrjInfo
        // PrjID="XM2026102"/>. The document overwrites any Package.XML the extraction left.
        const std::string info = prjId.empty() ? "" : "<PrjInfo PrjID=\"" + prjId + "\"/>";
        rtl::WriteFileBytes(WorkFolder() + "Package.XML",
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VekPackage>" + info +
                                "<ExportItemInfo/>" + further + "</VekPackage>");
    }

    // The five parts are compared one by one, so a failure names the part that differs.
    static void ExpectSame(const modtest::Snapshot& a, const modtest::Snapshot& b) {
        EXPECT_EQ(a.Project, b.Project);
        EXPECT_EQ(a.Persons, b.Persons);
        EXPECT_EQ(a.Matters, b.Matters);
        EXPECT_EQ(a.Analysis, b.Analysis);
        EXPECT_EQ(a.Materials, b.Materials);
    }

    std::string m_root;
};

TEST_P(ModuleLibraryTest, ResultsHaveTheShapeOfTheBuild) {
    OpenSource();
    Exported e = ExportAll();
    for (const auto& [caption, r] : e.Results) {
        // rfind with a start position of 0 only matches at the very beginning, so it returns 0
        // when r starts with the work folder and npos when it doesn't. Reduced results lie outside
        // the work folder, full results inside it.
        if (Reduced()) {
            EXPECT_TRUE(rtl::FileExists(r)) << caption << ": " << r;
            EXPECT_EQ(r.rfind(WorkFolder(), 0), std::string::npos) << caption;
        } else {
            EXPECT_EQ(r.rfind(WorkFolder(), 0), 0u) << caption << ": " << r;
        }
    }
    // The reduced build names packed files; the full build names folders, which end in a
    // backslash.
    EXPECT_EQ(e.Items["项目信息"], Reduced() ? "XMGL.pck" : "XMGL\\");
    EXPECT_EQ(e.Items["项目资料"], Reduced() ? "ResFile.pck" : "ResFile\\");
    if (!Reduced()) {
        EXPECT_TRUE(rtl::DirectoryExists(e.Results["项目信息"]));
        EXPECT_TRUE(rtl::DirectoryExists(e.Results["项目资料"]));
    }
}

// B holds the same sample project; the imports bring A's changes and keep what only B has.
TEST_P(ModuleLibraryTest, RoundTripIntoAnExistingProject) {
    OpenSource();
    Exported e = ExportAll();
    OpenTarget(true);
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    {
        host::Database db;
        db.Open(host::ProjectDatabasePath(host::SampleProjectId), false);
        db.Exec("insert into XM_AuditMatter values ('M099', '本地事项', 1)");
        rtl::WriteFileBytes(host::ProjectMaterialsFolder(host::SampleProjectId) + "本地.txt", "local");
    }
    for (const char* caption : kCaptions)
        EXPECT_EQ(modtest::ImportModule(caption, WorkFolder() + e.Items[caption]), 1) << caption;

    // B's matter M099 comes last in the snapshot; removing it and B's own material should leave
    // exactly what A exported.
    modtest::Snapshot b = modtest::TakeSnapshot(host::SampleProjectId);
    ASSERT_FALSE(b.Matters.empty());
    EXPECT_EQ(b.Matters.back().at(0), "M099");
    b.Matters.pop_back();
    EXPECT_EQ(b.Materials.erase("本地.txt"), 1u);
    ExpectSame(e.Source, b);
    // Three matters: the sample project's M001 and M002 plus M003, which OpenSource inserted with
    // a NULL amount.
    EXPECT_EQ(e.Source.Matters.size(), 3u);
    EXPECT_EQ(e.Source.Matters.back().back(), "null");
    EXPECT_EQ(e.Source.Persons.size(), 4u);
    host::Database db;
    db.Open(host::ProjectDatabasePath(host::SampleProjectId), false);
    EXPECT_TRUE(db.Query("select * from XM_AuditAnalysis where AnalysisID = 'A004'").empty())
        << "rows of another account book stay behind";
}

// B has no project: the host creates it from the two project parts, then the modules import.
TEST_P(ModuleLibraryTest, CreatePrjFromThePartsThenImport) {
    OpenSource();
    Exported e = ExportAll();
    OpenTarget(false);
    // The creation entry of the XMGL module is looked up by name and cast to its function type; a
    // null result means it isn't exported.
    auto create = reinterpret_cast<tarnwick::TVekCreatePrj>(VekGetAppInterface("XMGL", "VekCreatePrj", 1));
    ASSERT_NE(create, nullptr);
    // The paths point at the two project parts as this build packs them: .pck files or folders.
    const std::string prj = WorkFolder() + (Reduced() ? "XMGL.pck" : "XMGL\\");
    const std::string res = WorkFolder() + (Reduced() ? "ResFile.pck" : "ResFile\\");
    // Creating the project from the two parts answers 1, and the host records exactly one created
    // project.
    EXPECT_EQ(create(CountedText(prj).Get(), CountedText(res).Get()), 1);
    EXPECT_EQ(host::ProjectsCreated(), std::vector<std::string>{host::SampleProjectId});
    // A second creation of a project that now exists answers -3.
    EXPECT_EQ(create(CountedText(prj).Get(), CountedText(res).Get()), -3);

    // Only the reduced build leaves the materials unpacked under this folder, so the materials
    // import below takes this folder for that build and the extracted folder for the full build.
    const std::string unpacked = host::InstallationFolder() + "~Vek~Temp\\XMGL\\ResFile\\";
    if (Reduced())
        EXPECT_EQ(modtest::FilesBelow(unpacked), e.Source.Materials);
    else
        EXPECT_FALSE(rtl::DirectoryExists(unpacked));
    modtest::Snapshot created = modtest::TakeSnapshot(host::SampleProjectId);
    EXPECT_EQ(created.Project, e.Source.Project);
    EXPECT_EQ(created.Materials, e.Source.Materials);
    // The created project has no matters yet: those arrive with the module imports that follow.
    EXPECT_TRUE(created.Matters.empty());

    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    // 201 goes to ImportModule as its third argument, as the helper accepts it.
    EXPECT_EQ(modtest::ImportModule("项目资料", Reduced() ? unpacked : res, 201), 1);
    for (const char* caption : {"系统人员", "审计事项", "审计分析"})
        EXPECT_EQ(modtest::ImportModule(caption, WorkFolder() + e.Items[caption]), 1) << caption;
    ExpectSame(e.Source, modtest::TakeSnapshot(host::SampleProjectId));
}

// Without a project the personnel module moves every person of the installation; they join B's
// persons and no project.
TEST_P(ModuleLibraryTest, WithoutAProjectTheSystemsPersonsMove) {
    OpenSource();
    // With no project open, the personnel export writes the installation's persons rather than one
    // project's.
    host::CloseProject();
    const std::string result = modtest::ExportModule("系统人员");
    ASSERT_TRUE(rtl::FileExists(result)) << result;
    // Ordered by id, so the row vectors of A and B can be compared directly.
    const std::string persons = "select * from Vek_Person order by PerUUID";
    std::vector<host::Database::Row> source;
    {
        host::Database base;
        base.Open(host::BaseDatabasePath(), false);
        source = base.Query(persons);
    }
    CountedText out;
    // The package holds this one file and no other item.
    ASSERT_EQ(CompressFile(out.Var(), (result + "@&@").c_str(), (m_root + "/A.Package").c_str()), 1) << out.Str();

    OpenTarget(false);
    const auto membership = [] {
        host::Database base;
        base.Open(host::BaseDatabasePath(), false);
        return base.Query("select * from Vek_PrjPerson").size();
    };
    // Counted before the import, because the installation's persons must join no project.
    const std::size_t members = membership();
    EXPECT_EQ(modtest::ImportModule("系统人员", WorkFolder() + "SystemPersonnel.db"), 1);
    host::Database base;
    base.Open(host::BaseDatabasePath(), false);
    EXPECT_EQ(base.Query(persons), source) << "周婷 among them";
    EXPECT_EQ(membership(), members);
}

// A personnel file changes the open project's persons only when it is a project's, of the package's
// project, and only for a member of that project or the administrator; the installation's persons
// join no project, and neither do a project's while another project is open. Only the administrator
// imports the installation's persons, changes a person's record or adds the administrator's id; a
// member adds the persons B lacks, and a file with an id that is no plain text is refused whole. The
// module's refusals are the log's to tell, as their tab is hidden.
TEST_P(ModuleLibraryTest, PersonsJoinTheOpenProjectOnlyFromAProjectsFileForAMember) {
    OpenSource();
    {
        // A's records of persons that B knows differ, and 赵丽 is in A's sample project.
        host::Database base;
        base.Open(host::BaseDatabasePath(), false);
        base.Run("update Vek_Person set PerName = ?, PerRole = ? where PerUUID = ?",
                 {"张明被外人改写", "系统管理员", host::SampleMemberId});
        base.Run("update Vek_Person set PerMemo = ? where PerUUID = ?",
                 {"外来的改写", host::SampleOutsiderId});
        base.Run("insert into Vek_PrjPerson values (?,?)", {host::SampleProjectId, host::SampleOutsiderId});
    }
    // Exported with the project open and again with it closed, giving a project's file and the
    // installation's file. Their names differ, which lets both go into one package.
    const std::string projectFile = modtest::ExportModule("系统人员");
    host::CloseProject();
    const std::string systemFile = modtest::ExportModule("系统人员");
    ASSERT_NE(rtl::ExtractFileName(projectFile), rtl::ExtractFileName(systemFile));
    CountedText out;
    ASSERT_EQ(CompressFile(out.Var(), (projectFile + "@&@" + systemFile + "@&@").c_str(),
                           (m_root + "/A.Package").c_str()),
              1)
        << out.Str();
    const auto rows = [](const char* sql) {
        host::Database base;
        base.Open(host::BaseDatabasePath(), false);
        return base.Query(sql);
    };
    constexpr char persons[] = "select * from Vek_Person order by PerUUID";
    constexpr char members[] = "select * from Vek_PrjPerson order by PrjID, PerUUID";
    const std::string system = rtl::ExtractFileName(systemFile), project = rtl::ExtractFileName(projectFile);
    const char* const admin = tarnwick::AdministratorUserId;
    const char* const outsider = host::SampleOutsiderId;
    const char* const member = host::SampleMemberId;
    const char* const sample = host::SampleProjectId;
    // The outsider makes a project of their own, listing only themself, and imports into it.
    constexpr char ownProject[] = "XM2026102";
    const std::string systemRefusal = "系统人员只能由系统管理员导入，未导入任何人员！";
    const std::string notIntoThisProject = "项目人员只能由数据包项目的成员在该项目打开时导入，未导入任何人员！";
    const std::string adminId = "系统管理员的编号只能由系统管理员添加，未导入任何人员！";
    const std::string notText = "人员编号不是文本，未导入任何人员！";
    const std::string blanks = "人员编号前后有空白或不可见字符，未导入任何人员！";
    const std::string invisible = "人员编号含有不可见字符，未导入任何人员！";
    const std::string control = "人员编号含有控制字符，未导入任何人员！";
    // The page is hidden from a member and the plug-in reports nothing of it, so the log alone tells.
    const std::string failed = "系统人员导入失败，未导入任何人员！";
    // Builds MaxProjectPartList + 1 rows, one more than a project holds. Each id is "3" followed
    // by the index padded with zeros to 17 digits, so every id has 18 characters: i = 0 gives
    // 300000000000000000 and i = 12 gives 300000000000000012.
    std::string tooManyPersons;
    for (std::size_t i = 0; i <= host::MaxProjectPartList; ++i)
        tooManyPersons += (i ? ", " : "insert into Vek_Person (PerUUID, PerName) values ") +
                          ("('3" + std::string(17 - std::to_string(i).size(), '0') + std::to_string(i) + "', '新人')");
    // Three lists of persons, none longer than a package's, more elements than a package document holds.
    std::string manyLists;
    // Three lists of MaxProjectPartList elements each: no single list is too long, but together
    // they hold more elements than any package document.
    for (int list = 0; list < 3; ++list) {
        manyLists += "<PrjPerInfo>";
        for (std::size_t i = 0; i < host::MaxProjectPartList; ++i)
            manyLists += "<PrjPer/>";
        manyLists += "</PrjPerInfo>";
    }
    // A person added to the project's file, as a crafted package would list them.
    const auto listing = [](const std::string& id) {
        return "insert into Vek_Person (PerUUID, PerName) values (" + id + ", '冒名')";
    };
    // answer is what the import returns. The three flags say whether persons were added, whether
    // any existing record changed and whether memberships changed. refusal is the one message the
    // log must gain, or none when empty.
    const struct {
        const char* name;
        const char* user;
        std::string openProject;
        std::string file;
        std::string packageProject; // the PrjID of the package's document beside the file
        std::string craft;          // run on the file before it is imported
        int answer;
        bool personsAdded, recordsRewritten, membersChange;
        std::string refusal;
        std::string documentFurther = ""; // after the items of the package's document
    } cases[] = {
        {"the installation's persons, imported by the administrator", admin, sample, system, sample, "", 1, true,
         true, false, ""},
        {"a project's persons, imported by an outsider", outsider, sample, project, sample, "", -1, false, false,
         false, notIntoThisProject},
        {"a project's persons, imported by a member", member, sample, project, sample, "", 1, true, false, true,
         ""},
        {"a project's persons, imported by the administrator", admin, sample, project, sample, "", 1, true, true,
         true, ""},
        {"a project's persons, imported by a member with no project open", member, "", project, sample, "", -1,
         false, false, false, notIntoThisProject},
        {"a project's persons, imported by a member of the open project whose package names none", member, sample,
         project, "", "", -1, false, false, false, notIntoThisProject},
        {"a project's persons, imported by a member of the open project from another project's package", member,
         sample, project, host::SecondProjectId, "", -1, false, false, false, notIntoThisProject},
        {"a project's persons, imported by the administrator with another project open", admin,
         host::SecondProjectId, project, sample, "", 1, true, true, false, ""},
        {"the installation's persons, imported by a member of the open project", outsider,
         host::SecondProjectId, system, sample, "", -1, false, false, false, systemRefusal},
        {"the installation's persons, imported with no project open", outsider, "", system, sample, "", -1, false,
         false, false, systemRefusal},
        {"the installation's persons, imported into a project just created", outsider, ownProject, system, sample,
         "", -1, false, false, false, systemRefusal},
        {"a project's persons listing the administrator, imported by a member", member, sample, project, sample,
         listing("'100000000000000001'"), -1, false, false, false, adminId},
        {"a project's persons listing the administrator, imported by the administrator", admin, sample, project,
         sample, listing("'100000000000000001'"), 1, true, true, true, ""},
        {"a project's persons with an id stored as bytes", member, sample, project, sample,
         listing("cast('200000000000000077' as blob)"), -1, false, false, false, notText},
        {"a project's persons with a blank after an id", member, sample, project, sample,
         listing("'200000000000000077 '"), -1, false, false, false, blanks},
        {"a project's persons with a no-break space after an id", member, sample, project, sample,
         listing("'200000000000000077' || char(160)"), -1, false, false, false, blanks},
        {"a project's persons with a zero-width space before an id", member, sample, project, sample,
         listing("char(8203) || '200000000000000077'"), -1, false, false, false, blanks},
        // Each of these shows exactly as 200000000000000012, a person this installation has.
        {"a project's persons with a zero-width space inside an id", member, sample, project, sample,
         listing("'2000000000' || char(8203) || '00000012'"), -1, false, false, false, invisible},
        {"a project's persons with a combining grapheme joiner inside an id", member, sample, project, sample,
         listing("'200000000000000' || char(847) || '012'"), -1, false, false, false, invisible},
        {"a project's persons with a NUL character inside an id", member, sample, project, sample,
         listing("'200000000000000012' || char(0) || 'x'"), -1, false, false, false, control},
        // Neither the file nor the document beside it is read before it is found within bounds: no id of
        // the view is ever looked at, so none is refused; the import fails whole.
        {"a project's persons of a view whose ids end in a blank", member, sample, project, sample,
         "alter table Vek_Person rename to Listed; create view Vek_Person as select PerUUID || ' ' as PerUUID, "
         "PerName, PerSex, PerAge, PerJob, PerRole, PerMemo, LoginName from Listed",
         -1, false, false, false, failed},
        {"a project's persons beside a package document of more elements than any package's", member, sample,
         project, sample, "", -1, false, false, false, failed, manyLists},
        {"a project's persons, more than a project has, imported by a member", member, sample, project, sample,
         tooManyPersons, -1, false, false, false, failed},
        {"a project's persons, more than a project has, imported by the administrator", admin, sample, project,
         sample, tooManyPersons, -1, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh B, extracted from the same package, so no case sees what
        // an earlier one imported.
        host::CloseInstallation();
        std::filesystem::remove_all(m_root + "/B");
        OpenTarget(true);
        // Written after extraction, so the document beside the file names the case's project and
        // not the one the package came with.
        WritePackageDocument(c.packageProject, c.documentFurther);
        if (!c.craft.empty()) {
            host::Database file;
            file.Open(WorkFolder() + c.file, false);
            // The craft is run on the extracted file itself, which is the file the import reads.
            file.Exec(c.craft);
        }
        host::SetCurrentUser(c.user);
        // The outsider's own project is made from a part listing only the outsider under a changed
        // name. Creating it must not touch the person records, and the assertion below shows that
        // it leaves the new project open.
        if (c.openProject == ownProject) {
            const std::string part = m_root + "/B/OwnPart/";
            rtl::ForceDirectories(part);
            rtl::WriteFileBytes(part + "PrjInfo.xml",
                                std::string("<VekProject><PrjInfo PrjID=\"") + ownProject +
                                    "\"><PrjPerInfo><PrjPer PerUUID=\"" + outsider +
                                    "\" PerName=\"赵丽改名\"/></PrjPerInfo></PrjInfo></VekProject>");
            const auto personsBeforeCreation = rows(persons);
            ASSERT_EQ(VekCreatePrj(CountedText(part).Get(), CountedText("").Get()), 1);
            EXPECT_EQ(rows(persons), personsBeforeCreation) << "the part's person is known here";
        } else if (!c.openProject.empty()) {
            ASSERT_TRUE(host::OpenProject(c.openProject));
        }
        // Guards the case setup: an empty openProject means no project may be open.
        ASSERT_EQ(host::OpenProjectId(), c.openProject);
        const auto personsBefore = rows(persons);
        const auto membersBefore = rows(members);
        const std::size_t logBefore = host::LogRows().size();
        EXPECT_EQ(modtest::ImportModule("系统人员", WorkFolder() + c.file), c.answer);
        const auto personsAfter = rows(persons);
        bool rewritten = false;
        // A record counts as rewritten when an id present before is still present but its row
        // differs.
        for (const auto& before : personsBefore)
            for (const auto& after : personsAfter)
                rewritten = rewritten || (after.at(0) == before.at(0) && after != before);
        EXPECT_EQ(personsAfter.size() > personsBefore.size(), c.personsAdded);
        EXPECT_EQ(rewritten, c.recordsRewritten);
        EXPECT_EQ(rows(members) != membersBefore, c.membersChange);
        std::vector<std::string> logged;
        const std::vector<host::LogRow> log = host::LogRows();
        // Only the log rows added by this import are read. Each must be the current user's and the
        // personnel program's, and together they must be exactly the case's refusal, prefixed with
        // the import entry's code.
        for (std::size_t i = logBefore; i < log.size(); ++i) {
            EXPECT_EQ(log[i].User, c.user);
            EXPECT_EQ(log[i].Program, "Personnel");
            logged.push_back(log[i].ModuleCode + ": " + log[i].Message);
        }
        EXPECT_EQ(logged, c.refusal.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{"VekPackage_Import: " + c.refusal});
    }
}

// A row file is read by its own columns: a column it lacks is left as the table has it, never filled
// with the column's name, and a file without the key is refused before anything is written.
TEST_P(ModuleLibraryTest, ARowFileIsReadByItsOwnColumns) {
    // No export happens here: each file is built by hand, and the document written below names the
    // sample project, so the personnel file counts as that project's.
    host::CreateSampleInstallation(m_root + "/B");
    host::SetInstalledPluginBuild(GetParam());
    rtl::ForceDirectories(WorkFolder());
    WritePackageDocument(host::SampleProjectId);
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    const struct {
        const char* name;
        const char* caption;
        std::string file; // its table and rows
        int answer;
        std::string database; // where the rows land: "base" or the project's
        std::string query;
        std::vector<host::Database::Row> expected;
    } cases[] = {
        {"persons without the sex", "系统人员",
         "create table Vek_Person (PerUUID TEXT PRIMARY KEY, PerName TEXT);"
         "insert into Vek_Person values ('200000000000000088', '钱新')",
         1, "base", "select PerName, quote(PerSex) from Vek_Person where PerUUID = '200000000000000088'",
         {{"钱新", "NULL"}}},
        {"persons without the key", "系统人员",
         "create table Vek_Person (PerName TEXT, PerSex TEXT); insert into Vek_Person values ('无编号', '男')", -1,
         "base", "select count(*) from Vek_Person where PerName = '无编号' or PerUUID = 'PerUUID'", {{"0"}}},
        {"analysis without the subject", "审计分析",
         "create table XM_AuditAnalysis (AnalysisID TEXT PRIMARY KEY, AccBookID TEXT, Amount REAL);"
         "insert into XM_AuditAnalysis values ('A001', 'ZT-0001', 1); "
         "insert into XM_AuditAnalysis values ('A900', 'ZT-0001', 2)",
         1, "project", "select AnalysisID, quote(Subject), Amount from XM_AuditAnalysis order by AnalysisID",
         {{"A001", "'应收账款'", "1.0"}, {"A002", "'管理费用'", "9100.0"}, {"A900", "NULL", "2.0"}}},
        {"audit matters without the key", "审计事项",
         "create table XM_AuditMatter (MatterName TEXT, Amount REAL); insert into XM_AuditMatter values ('无编号', 1)",
         -1, "project", "select MatterID from XM_AuditMatter order by MatterID", {{"M001"}, {"M002"}}},
    };
    // Each case gets its own file, named after the case, which Open creates.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WorkFolder() + std::string(c.name) + ".db";
        {
            host::Database rows;
            rows.Open(file, true);
            rows.Exec(c.file);
        }
        // In the analysis case A001 takes its amount, 1.0, from the file but keeps its subject,
        // since the file has no such column. A002 is not in the file and stays as it was. The new
        // A900 gets a NULL subject, not the column's name.
        EXPECT_EQ(modtest::ImportModule(c.caption, file), c.answer);
        host::Database db;
        db.Open(c.database == "base" ? host::BaseDatabasePath() : host::ProjectDatabasePath(host::SampleProjectId),
                false);
        EXPECT_EQ(db.Query(c.query), c.expected);
    }
}

// A row file comes from a package: it must be plain tables no larger and with no more rows than a
// real package's, or it is refused before any page is built or any row is read, and nothing changes.
TEST_P(ModuleLibraryTest, RowFilesThatAreNoPlainTablesWithinBoundsAreRefusedBeforeAnyPage) {
    // Installation A serves as the target here; only its project and base databases are compared.
    OpenSource();
    rtl::ForceDirectories(WorkFolder());
    const std::string persons =
        "PerUUID TEXT PRIMARY KEY, PerName TEXT, PerSex TEXT, PerAge TEXT, PerJob TEXT, "
        "PerRole TEXT, PerMemo TEXT, LoginName TEXT";
    const std::string matters = "MatterID TEXT PRIMARY KEY, MatterName TEXT, Amount REAL";
    const std::string analysis =
        "AnalysisID TEXT PRIMARY KEY, AccBookID TEXT, Subject TEXT, Amount REAL, Note TEXT";
    // A five-row sequence that the view cases select from, so their views have rows to read.
    const std::string rows = "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5) ";
    // Makes a person table of count rows whose ids are the integers 300000000000000001 up to
    // 300000000000000000 + count, so the bound cases differ only in one row.
    const auto personsOf = [&](std::size_t count) {
        return [=](host::Database& db) {
            db.Exec("create table Vek_Person (" + persons + ")");
            db.Exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                    std::to_string(count) +
                    ") insert into Vek_Person (PerUUID, PerName) select 300000000000000000 + "
                    "i, '某人' from n");
        };
    };
    // Runs the given statements in order on the new file.
    const auto statements = [](std::vector<std::string> sql) {
        return [=](host::Database& db) {
            for (const std::string& statement : sql)
                db.Exec(statement);
        };
    };
    const struct {
        const char* what;
        const char* caption;
        std::function<void(host::Database&)> make;
        bool refused;
    } cases[] = {
        {"persons of a view", "系统人员",
         statements({"create view Vek_Person as " + rows +
                     "select i as rowid, i as PerUUID, 'x' as PerName, "
                     "'' as PerJob, '' as PerRole from n"}),
         true},
        {"persons with a generated column", "系统人员",
         statements({"create table Vek_Person (" + persons +
                         ", Padding TEXT GENERATED ALWAYS AS (printf('%.*c', "
                         "1000, 'x')))",
                     "insert into Vek_Person (PerUUID, PerName) values ('300000000000000001', 'x')"}),
         true},
        {"more persons than a project has", "系统人员", personsOf(host::MaxProjectPartList + 1), true},
        {"as many persons as a project has", "系统人员", personsOf(host::MaxProjectPartList), false},
        {"audit matters of a view", "审计事项",
         statements({"create view XM_AuditMatter as " + rows +
                     "select i as rowid, i as MatterID, 'x' as "
                     "MatterName, 1 as Amount from n"}),
         true},
        {"audit matters with a stored generated column", "审计事项",
         statements({"create table XM_AuditMatter (" + matters +
                         ", Padding TEXT AS (printf('%.*c', 1000, 'x')) "
                         "STORED)",
                     "insert into XM_AuditMatter (MatterID) values ('M900')"}),
         true},
        {"audit matters beside a trigger", "审计事项",
         statements({"create table XM_AuditMatter (" + matters + ")",
                     "create trigger Stamp after insert on XM_AuditMatter begin select 1; end",
                     "insert into XM_AuditMatter values ('M900', 'x', 1)"}),
         true},
        {"audit matters of a virtual table", "审计事项",
         statements({"create virtual table XM_AuditMatter using fts5(MatterID, MatterName, Amount)",
                     "insert into XM_AuditMatter values ('M900', 'x', 1)"}),
         true},
        // SQLite reads the whole schema of a file as it first reads it.
        {"audit matters beside more tables than the schema's first page holds", "审计事项",
         statements({"create table XM_AuditMatter (" + matters + ")",
                     "insert into XM_AuditMatter values ('M900', 'x', 1)", "pragma writable_schema = on",
                     "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                     "insert into sqlite_master select 'table', 't' || i, 't' || i, 2, "
                     "'create table t' || i || ' (a)' from n"}),
         true},
        {"audit matters beside a table whose schema is longer than any row file's", "审计事项",
         statements({"create table XM_AuditMatter (" + matters + ")",
                     "insert into XM_AuditMatter values ('M900', 'x', 1)",
                     "create table Padding (a default '" + std::string(70000, 'x') + "')"}),
         true},
        {"audit matters in write-ahead mode, whose pages another file may hold", "审计事项",
         statements({"pragma journal_mode = wal", "create table XM_AuditMatter (" + matters + ")",
                     "insert into XM_AuditMatter values ('M900', 'x', 1)"}),
         true},
        {"audit matters beside an index and its statistics", "审计事项",
         statements({"create table XM_AuditMatter (" + matters + ")",
                     "insert into XM_AuditMatter values ('M900', 'x', 1)",
                     "create index ByAmount on XM_AuditMatter (Amount)", "analyze"}),
         false},
        {"analysis rows beside a view", "审计分析",
         statements({"create table XM_AuditAnalysis (" + analysis + ")",
                     "insert into XM_AuditAnalysis values ('A900', 'ZT-0001', 'x', 1, '')",
                     "create view Endless as with recursive n(i) as (select 1 union all select i + 1 from n) "
                     "select i from n"}),
         true},
        {"plain analysis rows", "审计分析",
         statements({"create table XM_AuditAnalysis (" + analysis + ")",
                     "insert into XM_AuditAnalysis values ('A900', 'ZT-0001', 'x', 1, '')"}),
         false},
    };
    // The panel is the sheet the import entry builds its page on: it must stay without controls
    // when a file is refused and hold two when one is accepted.
    auto form = std::make_unique<framework::TForm>(nullptr);
    auto* sheet = new framework::TPanel(form.get());
    sheet->SetParent(form.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = WorkFolder() + "rows.db";
        // The previous case's file is deleted, so each case starts from an empty database.
        std::filesystem::remove(rtl::ToNativePath(file));
        {
            host::Database db;
            db.Open(file, true);
            c.make(db);
        }
        // A copy: the next look-up of a module replaces the rows it refers to.
        const modtest::ModuleRow row = modtest::Registered(c.caption);
        modtest::LoadedLibrary lib(row.DllFile);
        auto importProc =
            reinterpret_cast<decltype(&VekPackage_ImportProc)>(lib.Entry("VekPackage_ImportProc"));
        auto freeProc = reinterpret_cast<decltype(&VekPackage_Free)>(lib.Entry("VekPackage_Free"));
        const modtest::Snapshot before = modtest::TakeSnapshot(host::SampleProjectId);
        if (c.refused) {
            // Called straight through the library entry, a refused file must throw rtl::Exception
            // before any control is added. The host's import must then answer -1 and leave the
            // project's snapshot unchanged.
            EXPECT_THROW(importProc(nullptr, nullptr, nullptr, row.EntryID, ("@&@" + file).c_str(), sheet),
                         rtl::Exception);
            EXPECT_EQ(sheet->ControlCount(), 0);
            EXPECT_EQ(modtest::ImportModule(c.caption, file), -1);
            ExpectSame(before, modtest::TakeSnapshot(host::SampleProjectId));
        } else {
            importProc(nullptr, nullptr, nullptr, row.EntryID, ("@&@" + file).c_str(), sheet);
            EXPECT_EQ(sheet->ControlCount(), 2);
            // The page built by the direct call is released before the same file goes through the
            // host's import.
            freeProc(nullptr, nullptr, nullptr, row.EntryID, 0);
            EXPECT_EQ(modtest::ImportModule(c.caption, file), 1);
        }
    }
}

// The generator names each instance "Full" or "Reduced"; that suffix is the one SetUp turns into
// part of the folder name.
INSTANTIATE_TEST_SUITE_P(Builds, ModuleLibraryTest,
                         ::testing::Values(PluginBuild::Full, PluginBuild::Reduced), [](const auto& info) {
                             return info.param == PluginBuild::Full ? "Full" : "Reduced";
                         });

} // namespace
