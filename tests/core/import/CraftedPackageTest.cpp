// Crafted and unlucky packages imported through the plug-in's export, as the host calls it, with the
// real forms and the sample modules: each is refused with its message, or imports only what it may,
// and leaves the installation's projects, persons and databases as they were.

#include "tests/support/CraftedPackage.h"
#include "core/EntryRoutines.h"
#include "core/Exports.h"
#include "core/HostApi.h"
#include "core/import/ImportForms.h"
#include "core/import/PackageReaders.h"
#include "core/import/UntFrm_MainReaderUnPack.h"
#include "tests/core/import/CraftedImportTest.h"
#include "tests/host/ziptool/ZipTestSupport.h"

#include "controls/tabs/LuPageControl.h"
#include "host/Database.h"
#include "host/ziptool/ZipToolSettings.h"

#include "platform/framework/Dialogs.h"
#include "platform/framework/Forms.h"
#include "platform/framework/ScriptedUser.h"
#include "platform/rtl/FileSystem.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace tarnwick;
using tests::CraftedDocument;
using tests::SampleItem;

namespace {

// Expected text of a box and, after a prefix, of a log entry, for a package that is refused as not
// a package at all.
constexpr char NotAPackageText[] = "数据包格式不正确或非项目数据包，请检查后导入！";
// Expected when nothing in the package is left to import once its items have been matched against
// this installation and the user.
constexpr char NothingImportableText[] = "没有可导入的数据信息！";
// Expected when the user is not a member of the project the package belongs to.
constexpr char OutsiderText[] = "当前人员没有参与该项目，不能导入！";
// Log prefixes that name the routine the message came from: most refusals are logged under Prep,
// and a few cases in the refusal test expect Entry instead.
const std::string Prep = "IniXMLInfo: ";
const std::string Entry = "ImportXMLInfo: ";

// Fixture that gives each test a package folder of its own and builds package contents, such as
// row files, archives and project parts, in the form the build's own package version uses.
class CraftedPackageTest : public CraftedImportTest {
protected:
    void SetUp() override {
        CraftedImportTest::SetUp();
        // Resets the shared import forms to a default-constructed value, so no state left by an
        // earlier test carries into this one.
        ImportForms() = TImportForms();
        // The folder name is m_folder's string with ".packages/" appended. It is cleared before it
        // is created, so files from an earlier run cannot end up in a package.
        m_packages = m_folder + ".packages/";
        fs::remove_all(m_packages);
        fs::create_directories(m_packages);
    }
    void TearDown() override {
        // Removes the package folder before the base teardown runs.
        fs::remove_all(m_packages);
        CraftedImportTest::TearDown();
    }

    // Writes the crafted XML and the files as one package named name.Package and returns its path.
    // Reusing a name overwrites the earlier package, as the refusal loop does with "crafted" for
    // every case.
    std::string Package(const std::string& name, const std::string& xml,
                        const std::vector<std::pair<std::string, std::string>>& files = {}) {
        const std::string file = m_packages + name + ".Package";
        tests::WriteCraftedPackage(file, xml, files);
        return file;
    }

    // A file of rows of one table, made by the statements, as a module exports it.
    std::string RowFile(const std::string& statements) {
        // Every call uses the same file name, and the file is removed once its bytes are read, so
        // one call leaves nothing behind for the next.
        const std::string file = m_packages + "rows.db";
        {
            // The block ends the Database's lifetime before the bytes are read, so the file is
            // read only once the statements have been run and the database is no longer in use.
            host::Database db;
            db.Open(file, true);
            db.Exec(statements);
        }
        std::string rows = rtl::ReadFileBytes(file);
        fs::remove(file);
        return rows;
    }
    // A file of analysis rows of the account book "ZT-0001", as the audit analysis exports it, whose
    // first row would overwrite the sample project's.
    std::string AnalysisRows() {
        // The A001 row reuses a key the sample project already holds, so an import changes that
        // row's values; A900 is new. The expected rows of the second test list both with their new
        // values.
        return RowFile("create table XM_AuditAnalysis (AnalysisID TEXT PRIMARY KEY, AccBookID TEXT, Subject TEXT, "
                       "Amount REAL, Note TEXT);"
                       "insert into XM_AuditAnalysis values ('A001', 'ZT-0001', '被改写', 1, '');"
                       "insert into XM_AuditAnalysis values ('A900', 'ZT-0001', '新增', 2, '')");
    }
    // A project's persons as the personnel module exports them: a person this installation lacks, and
    // whoever else is listed.
    std::string PersonsRows(const std::string& alsoListed = "") {
        // With alsoListed empty only the outsider row is written. PersonsRows(AdministratorUserId)
        // adds a second row under the administrator's id. The std::string() branch gives both arms
        // of the conditional the same type.
        return RowFile("create table Vek_Person (PerUUID TEXT PRIMARY KEY, PerName TEXT, PerSex TEXT, PerAge TEXT, "
                       "PerJob TEXT, PerRole TEXT, PerMemo TEXT, LoginName TEXT);"
                       "insert into Vek_Person (PerUUID, PerName) values ('200000000000000077', '外来');" +
                       (alsoListed.empty() ? std::string()
                                           : "insert into Vek_Person (PerUUID, PerName) values ('" + alsoListed +
                                                 "', '冒名');"));
    }
    // One audit matter the sample project lacks.
    std::string MatterRows() {
        // Its single row matches the newMatter text expected in the second test: 'M900', its name,
        // and 1.0 once read back from the REAL column.
        return RowFile("create table XM_AuditMatter (MatterID TEXT PRIMARY KEY, MatterName TEXT, Amount REAL);"
                       "insert into XM_AuditMatter values ('M900', '新增事项', 1)");
    }
    // The bytes of an archive of the files, as a version-2 package holds a part.
    std::string Packed(const std::vector<std::pair<std::string, std::string>>& files) {
        // Uses a fixed archive name, which is removed after reading, as RowFile does.
        const std::string packed = m_packages + "part.pck";
        tests::WriteArchive(packed, files);
        std::string bytes = rtl::ReadFileBytes(packed);
        fs::remove(packed);
        return bytes;
    }
    // The project materials item's content, with one file, as the build under test packs it.
    std::vector<std::pair<std::string, std::string>> Materials() {
        // Version "3" keeps the materials as a folder entry, ResFile/..., in the package. Any
        // other version nests them in a ResFile.pck archive.
        if (OwnPackageVersion() == "3")
            return {{"ResFile/外来.txt", "x"}};
        return {{"ResFile.pck", Packed({{"外来.txt", "x"}})}};
    }

    // The project part of the project, listing this many persons, as the build under test packs it;
    // after its persons it holds the further markup, and the prolog goes before its document element.
    std::vector<std::pair<std::string, std::string>> ProjectPart(const std::string& prjId,
                                                                 std::size_t persons,
                                                                 const std::string& further = "",
                                                                 const std::string& prolog = "") {
        // Person ids count up from 300000000000000000, so persons = 3 lists ...000, ...001 and
        // ...002. None of them is a sample id, so the part never lists the user by accident.
        std::string list;
        for (std::size_t i = 0; i < persons; ++i)
            list += tests::Element("PrjPer", {{"PerUUID", std::to_string(300000000000000000 + i)}});
        // further becomes a sibling of PrjPerInfo inside PrjInfo. prolog goes in front of the
        // whole text, ahead of the VekProject element.
        const std::string part =
            prolog + tests::Element("VekProject", {},
                                    tests::Element("PrjInfo", {{"PrjID", prjId}, {"PrjName", "测试项目"}},
                                                   tests::Element("PrjPerInfo", {}, list) + further));
        // Same split as Materials: a folder path for version "3", otherwise an XMGL.pck archive
        // that holds PrjInfo.xml.
        if (OwnPackageVersion() == "3")
            return {{"XMGL/PrjInfo.xml", part}};
        return {{"XMGL.pck", Packed({{"PrjInfo.xml", part}})}};
    }

    // The user looks at the wizard's tabs, lets it import and closes it; seen receives each tab as its
    // name and caption, and "(hidden)" for a tab not shown.
    static void ImportEveryTab(std::vector<std::string>& seen) {
        // The script only registers the user's actions for the wizard form and must be set up
        // before Import. seen is captured by reference, so it must outlive the import.
        framework::ScriptedUser()
            .ScriptFor("TFrm_MainReaderUnPack")
            .Do([&seen](framework::TCustomForm& form) {
                // The tabs are read before the next button is clicked, so they are the pages the
                // wizard built when it opened.
                const lu::TLuPageControl& pages = dynamic_cast<TFrm_MainReaderUnPack&>(form).PageImport();
                for (int i = 0; i < pages.GetPageCount(); ++i)
                    seen.push_back(pages.GetPage(i)->Name() + " " + pages.GetPage(i)->Caption() +
                                   (pages.GetPage(i)->TabVisible() ? "" : " (hidden)"));
            })
            .Click("btnHorzNext")
            .Close();
    }

    // VekPackPortInfo as the host calls it to preview a package.
    std::int32_t Preview(const std::string& package) {
        // Passes the framework's hint window class, application and screen, fixed arguments and
        // the package path. The path's c_str stays valid for the call because the caller holds the
        // string.
        return VekPackPortInfo(framework::HintWindowClass(), framework::Application(), framework::Screen(),
                               "1", -1, 0, package.c_str());
    }

    // Per-test folder for packages and their temporary files, set in SetUp and removed in
    // TearDown.
    std::string m_packages;
};

// A list of entries within the bound of any one list, which only adds elements.
std::string List(std::size_t entries) {
    // Each entry is an empty PrjPer element. A single list stays within the per-list bound, so
    // only the number of lists, or the nodes they add up to, can exceed a document bound.
    std::string list;
    for (std::size_t i = 0; i < entries; ++i)
        list += "<PrjPer/>";
    return tests::Element("名单", {}, list);
}

// The project part the host's project-information module would store: the sample project renamed.
const std::vector<std::pair<std::string, std::string>> kRenamingProjectPart = {
    {"XMGL/PrjInfo.xml",
     tests::Element(
         "VekProject", {},
         tests::Element("PrjInfo", {{"PrjID", host::SampleProjectId}, {"PrjName", "改名的项目"}},
                        tests::Element("PrjPerInfo", {},
                                       tests::Element("PrjPer", {{"PerUUID", host::SampleOutsiderId}}))))},
};

// Every case must return -1. It must show exactly its boxes and log exactly its entries, create no
// project, record no option row, and leave what Snapshot saw untouched.
TEST_F(CraftedPackageTest, RefusedPackagesChangeNothing) {
    struct Case {
        std::string name;
        const char* user;
        const char* openProject; // empty: none
        CraftedDocument doc;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> boxes;
        std::vector<std::string> log;
        const char* accountBook = ""; // selected in the audit analysis
    };
    // Starts from a package the member could import into the open sample project, with one
    // audit-matters item. change then alters only what the case is about.
    const auto doc = [](std::function<void(CraftedDocument&)> change) {
        CraftedDocument d;
        d.version = OwnPackageVersion();
        d.prjId = host::SampleProjectId;
        d.persons = {host::SampleMemberId};
        d.items = std::vector<std::string>{SampleItem("审计事项", "审计事项.db")};
        change(d);
        return d;
    };
    const std::vector<std::pair<std::string, std::string>> matters = {{"审计事项.db", "rows"}};
    const std::vector<std::pair<std::string, std::string>> analysis = {{"审计分析.db", AnalysisRows()}};
    // One person over the bound, held inside the project part rather than in the package document,
    // so the part's own reading has to enforce the bound.
    const std::vector<std::pair<std::string, std::string>> partOfTooMany =
        ProjectPart("XM2026777", MaxPackagePersons + 1);
    // The persons and the extra list each stay at the bound, but the nodes add up past what the
    // part's document may hold. The expected refusal is NotAPackageText, not the persons message.
    const std::vector<std::pair<std::string, std::string>> partOfTooManyLists =
        ProjectPart("XM2026777", MaxPackagePersons, List(MaxPackagePersons));
    // A part that declares an entity in a document type declaration must be refused before its
    // project is created.
    const std::vector<std::pair<std::string, std::string>> partWithDocumentType =
        ProjectPart("XM2026777", 3, "", "<!DOCTYPE VekProject [<!ENTITY e \"x\">]>");
    // Nodes that cost a tree as much as elements do, where no list counts them.
    const auto comments = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += "<!---->";
        return text;
    };
    // MaxNodes comments plus the part's own elements pass the node bound, while every list stays
    // small.
    const std::vector<std::pair<std::string, std::string>> partOfTooManyNodes =
        ProjectPart("XM2026777", 3, comments(ProjectPartDocumentBounds.MaxNodes));
    // Names a project this installation lacks, with only the project-information item, using the
    // path form of the build's version.
    const auto toBeCreated = [&](CraftedDocument& d) {
        d.prjId = "XM2026777";
        d.items = std::vector<std::string>{
            SampleItem("项目信息", OwnPackageVersion() == "3" ? "XMGL\\" : "XMGL.pck")};
    };
    const char* member = host::SampleMemberId;
    const char* outsider = host::SampleOutsiderId;
    const std::string part = OwnPackageVersion() == "3" ? "XMGL\\" : "XMGL.pck";
    // Names the sample project with one generated person, so the cases that use it would rename an
    // existing project.
    const std::vector<std::pair<std::string, std::string>> renamingPart = ProjectPart(host::SampleProjectId, 1);
    const std::vector<std::pair<std::string, std::string>> persons = {{"persons.db", PersonsRows()}};
    // Expected when the package holds project information for a project that already exists and
    // nothing else to import.
    const std::string nothingButTheProject = "当前项目已经存在，数据包无其它信息！";
    std::vector<Case> cases;
    // clang-format off
    for (const char* version : {"", " 3", "03", "3.0", "4", "-3", "99999999999999999999"})
        cases.push_back({"PackageVersion \"" + std::string(version) + "\"", member,
                         host::SampleProjectId, doc([&](CraftedDocument& d) { d.version = version; }), matters,
                         {NotAPackageText}, {Prep + NotAPackageText}});
    const Case more[] = {
        {"no PackageVersion", member, host::SampleProjectId, doc([](CraftedDocument& d) { d.version.reset(); }),
         matters, {NotAPackageText}, {Prep + NotAPackageText}},
        {"no PackageInfo", member, host::SampleProjectId, doc([](CraftedDocument& d) { d.packageInfo = false; }),
         matters, {NotAPackageText}, {Prep + NotAPackageText}},
        {"no ExportItemInfo", member, host::SampleProjectId, doc([](CraftedDocument& d) { d.items.reset(); }), {},
         {NotAPackageText}, {Prep + NotAPackageText}},
        {"more items than any installation holds", member, host::SampleProjectId,
         doc([](CraftedDocument& d) { d.items = std::vector<std::string>(MaxPackageItems + 1, "<审计事项/>"); }),
         matters, {"数据包中的数据项多于1000个，不能导入！"}, {Prep + "数据包中的数据项多于1000个，不能导入！"}},
        {"more persons than any installation holds", member, host::SampleProjectId,
         doc([](CraftedDocument& d) { d.persons.assign(MaxPackagePersons + 1, host::SampleMemberId); }), matters,
         {"数据包中的项目人员多于10000个，不能导入！"}, {Prep + "数据包中的项目人员多于10000个，不能导入！"}},
        {"more lists of persons than any package document holds", member, host::SampleProjectId,
         doc([](CraftedDocument& d) {
             // Persons at the bound, plus two lists each at the bound, so only the total pushes
             // the document past what it may hold.
             d.persons.assign(MaxPackagePersons, host::SampleMemberId);
             d.items->push_back(List(MaxPackagePersons));
             d.items->push_back(List(MaxPackagePersons));
         }),
         matters, {NotAPackageText}, {Prep + NotAPackageText}},
        {"more comments between the items than any package document holds nodes", member,
         host::SampleProjectId,
         doc([&](CraftedDocument& d) { d.items->push_back(comments(PackageDocumentBounds.MaxNodes)); }), matters,
         {NotAPackageText}, {Prep + NotAPackageText}},
        {"a project name longer than any value of a package document", member, host::SampleProjectId,
         doc([](CraftedDocument& d) { d.prjName = std::string(PackageDocumentBounds.MaxValueBytes + 1, 'x'); }),
         matters, {NotAPackageText}, {Prep + NotAPackageText}},
        {"only an item whose module this installation lacks, for a project to be created", member, "",
         doc([](CraftedDocument& d) {
             // The only item belongs to a module this installation lacks. The files include both
             // project-part forms, yet there is no project-information item to use them.
             d.prjId = "XM2026777";
             d.items = std::vector<std::string>{tests::ForeignItem("新模块", "Modules\\New.dll", "new.db")};
         }),
         {{"new.db", "rows"}, {"XMGL/PrjInfo.xml", "<VekProject/>"}, {"XMGL.pck", "part"}}, {NothingImportableText},
         {Prep + NothingImportableText}},
        {"no PrjInfo: the project part of another project", outsider, "",
         doc([](CraftedDocument& d) {
             // Without a PrjID the package names no project. An outsider's project part for an
             // existing project is then not enough to import.
             d.prjId.reset();
             d.items = std::vector<std::string>{SampleItem("项目信息", "XMGL\\")};
         }),
         kRenamingProjectPart, {NothingImportableText}, {Prep + NothingImportableText}},
        {"no PrjInfo: project-bound items into the open project", member, host::SampleProjectId,
         doc([](CraftedDocument& d) {
             d.prjId.reset();
             // The item order puts project information first, yet the project-bound matters still
             // find no project from the package.
             d.items = std::vector<std::string>{SampleItem("项目信息", "XMGL\\"), SampleItem("审计事项", "审计事项.db")};
         }),
         {kRenamingProjectPart[0], matters[0]}, {NothingImportableText}, {Prep + NothingImportableText}},
        {"an outsider who lists themself among the package's persons", outsider, "",
         doc([](CraftedDocument& d) {
             // The outsider appears in both the package's persons and kRenamingProjectPart, yet
             // membership is judged by the installation, so the refusal stands.
             d.persons = {host::SampleOutsiderId};
             d.items = std::vector<std::string>{SampleItem("项目资料", "ResFile\\"), SampleItem("项目信息", "XMGL\\")};
         }),
         {kRenamingProjectPart[0], {"ResFile/外来.txt", "x"}}, {OutsiderText}, {Prep + OutsiderText}},
        {"an outsider with the package's project open", outsider, host::SampleProjectId,
         doc([](CraftedDocument& d) {
             // Opening the project does not make the outsider a member. The check still refuses
             // before any item is read.
             d.persons = {host::SampleOutsiderId};
             d.items = std::vector<std::string>{SampleItem("项目信息", "XMGL\\"), SampleItem("审计事项", "审计事项.db")};
         }),
         {kRenamingProjectPart[0], matters[0]}, {OutsiderText}, {Prep + OutsiderText}},
        {"an outsider's account-book package with the package's project open", outsider, host::SampleProjectId,
         doc([](CraftedDocument& d) { d.items = std::vector<std::string>{SampleItem("审计分析", "审计分析.db")}; }),
         analysis, {OutsiderText}, {Prep + OutsiderText}, "ZT-0001"},
        {"an outsider's item named as the analysis, of the audit matters' module", outsider, host::SampleProjectId,
         doc([](CraftedDocument& d) {
             // The caption claims the audit analysis, but the module found runs the audit matters,
             // so the membership check applies as for matters.
             d.items = std::vector<std::string>{tests::DisguisedItem("审计分析", "审计事项", "审计事项.db")};
         }),
         matters, {OutsiderText}, {Prep + OutsiderText}},
        {"an outsider's item named as the analysis, of the materials' module", outsider, host::SampleProjectId,
         doc([](CraftedDocument& d) {
             // Same disguise, this time over the materials module.
             d.items = std::vector<std::string>{tests::DisguisedItem("审计分析", "项目资料", "ResFile\\")};
         }),
         {{"ResFile/外来.txt", "x"}}, {OutsiderText}, {Prep + OutsiderText}},
        {"the administrator with another project open, an account-book package", AdministratorUserId,
         host::SecondProjectId,
         doc([](CraftedDocument& d) { d.items = std::vector<std::string>{SampleItem("审计分析", "审计分析.db")}; }),
         analysis, {NothingImportableText}, {Entry + NothingImportableText}, "ZT-0001"},
        {"a project part of more persons than any installation holds, for a project to be created", member, "",
         doc([](CraftedDocument& d) {
             // The same build as toBeCreated, written out in full; the person bound is checked
             // before the project is created.
             d.prjId = "XM2026777";
             d.items = std::vector<std::string>{
                 SampleItem("项目信息", OwnPackageVersion() == "3" ? "XMGL\\" : "XMGL.pck")};
         }),
         partOfTooMany, {"数据包中的项目人员多于10000个，不能导入！"}, {Prep + "数据包中的项目人员多于10000个，不能导入！"}},
        {"a project part of more lists than any project's, for a project to be created", member, "",
         doc(toBeCreated), partOfTooManyLists, {NotAPackageText}, {Prep + NotAPackageText}},
        {"a project part with a document type declaration, for a project to be created", member, "",
         doc(toBeCreated), partWithDocumentType, {NotAPackageText}, {Prep + NotAPackageText}},
        {"a project part of more comments than any project's part holds nodes, for a project to be created",
         member, "", doc(toBeCreated), partOfTooManyNodes, {NotAPackageText}, {Prep + NotAPackageText}},
        {"an outsider's project part of more persons than any project, which is not unpacked for them", outsider,
         "", doc(toBeCreated), partOfTooMany, {OutsiderText}, {Prep + OutsiderText}},
        // What an item is, its module found for it decides, whatever the package calls it.
        {"project information captioned as the audit matters, for the open project", member,
         host::SampleProjectId,
         doc([&](CraftedDocument& d) {
             // The caption claims audit matters, but the project-information module is found, so
             // the outcome is the one for project information of an existing project.
             d.items = std::vector<std::string>{tests::DisguisedItem("审计事项", "项目信息", part)};
         }),
         renamingPart, {nothingButTheProject}, {Prep + nothingButTheProject}},
        {"project information without a GUID, a blank after its caption, for the open project", member,
         host::SampleProjectId,
         doc([&](CraftedDocument& d) {
             // The caption ends in a blank and no GUID attribute is given. The project-information
             // module is still found, with the same outcome as the case above.
             d.items = std::vector<std::string>{tests::Element("基本信息", {{"ModCaption", "项目信息 "},
                 {"ModDllFile", "Modules\\ProjectInfo.dll"}, {"EntryID", "1"}, {"AppName", "项目信息"},
                 {"AppFileName", part}})};
         }),
         renamingPart, {nothingButTheProject}, {Prep + nothingButTheProject}},
        {"only project information of an existing project, no project open", member, "",
         doc([&](CraftedDocument& d) { d.items = std::vector<std::string>{tests::SampleItem("项目信息", part)}; }),
         renamingPart, {nothingButTheProject}, {Prep + nothingButTheProject}},
        {"an outsider's persons under another caption, the package naming no project", outsider, "",
         doc([](CraftedDocument& d) {
             // With no project named and the personnel module behind another caption, nothing is
             // left for the outsider to import. This refusal is logged under Entry.
             d.prjId.reset();
             d.items = std::vector<std::string>{tests::DisguisedItem("人员名单", "系统人员", "persons.db")};
         }),
         persons, {NothingImportableText}, {Entry + NothingImportableText}},
        {"an outsider's persons under another caption, of a project they are no member of", outsider, "",
         doc([](CraftedDocument& d) {
             // The same, but the package names the sample project, which the outsider is not a
             // member of.
             d.items = std::vector<std::string>{tests::DisguisedItem("人员名单", "系统人员", "persons.db")};
         }),
         persons, {NothingImportableText}, {Entry + NothingImportableText}},
    };
    // clang-format on
    cases.insert(cases.end(), std::begin(more), std::end(more));
    // The project created is the one the package names, which the checks were made for: an outsider
    // listed in the package of a missing project gets no look-alike of a project they are no member of.
    for (const char* lookAlike : {"XM2026001 ", "XM2026001.", "ＸＭ2026001", "XM2026001\u00a0"})
        cases.push_back({"a project part naming \"" + std::string(lookAlike) + "\"", outsider, "",
                         doc([&](CraftedDocument& d) {
                             // The package names a missing project and lists the outsider, so
                             // creating a project passes the checks made on the package. The part
                             // then names a look-alike and creation fails.
                             d.prjId = "XM2099001";
                             d.persons = {host::SampleOutsiderId};
                             d.items = std::vector<std::string>{tests::SampleItem("项目信息", part)};
                         }),
                         ProjectPart(lookAlike, 1), {"创建项目失败！"}, {Prep + "创建项目失败！"}});
    // ... and its persons are the ones checked: a user the package lists, but its project part does
    // not, would create a project of which they are no member, and import into it.
    cases.push_back({"a project part that does not list the user the package lists", outsider, "",
                     doc([&](CraftedDocument& d) {
                         // The package lists the outsider, but its project part lists only the
                         // generated person 300000000000000000, so the project it would create has
                         // the outsider as no member.
                         d.prjId = "XM2099001";
                         d.persons = {host::SampleOutsiderId};
                         d.items = std::vector<std::string>{tests::SampleItem("项目信息", part),
                                                            tests::SampleItem("审计事项", "审计事项.db")};
                     }),
                     [&] {
                         std::vector<std::pair<std::string, std::string>> files = ProjectPart("XM2099001", 1);
                         files.emplace_back("审计事项.db", MatterRows());
                         return files;
                     }(),
                     {OutsiderText}, {Prep + OutsiderText}});

    // Each case starts over as its user, with its own open project and account book, on the
    // installation as the earlier cases left it. Every case must leave nothing behind for the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(c.user);
        // An empty string means no project. The pointer must not be null, since its first
        // character is read.
        if (*c.openProject) {
            ASSERT_TRUE(host::OpenProject(c.openProject));
        }
        // Set even when empty, so no account book selected in one case carries over into the next.
        host::SetSelectedAccountBook(c.accountBook);
        const std::string package = Package("crafted", tests::CraftedXml(c.doc), c.files);
        // Taken after the package file exists and just before the import, so the comparison covers
        // only what the import does.
        const Untouched before = Snapshot();
        // The expected boxes are registered before the import so that they are answered when
        // shown.
        ExpectBoxes(c.boxes);

        // -1 is the refusal result. The checks below then prove that nothing happened along the
        // way.
        EXPECT_EQ(Import(package), -1);

        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(NewLogEntries(), Logged(c.log));
        EXPECT_TRUE(host::ProjectsCreated().empty());
        EXPECT_TRUE(host::PrjOptionRows().empty());
        ExpectNothingLeft(before, package);
    }
}

// The rows of the installation an import may change: the projects, persons and memberships, and the
// sample project's audit tables, each row as its table and key.
std::set<std::string> RowsOfTheInstallation() {
    // Joins a row's quoted values with spaces, and substr(1) drops the leading one. As the
    // expected texts show, each row begins with its table's name, so a row reads "XM_AuditMatter
    // 'M900' '新增事项' 1.0".
    const auto keys = [](host::Database& db, const char* table, std::set<std::string>& rows) {
        for (const auto& row : tests::QuotedRows(db, table)) {
            std::string text;
            for (const std::string& value : row)
                text += " " + value;
            rows.insert(text.substr(1));
        }
    };
    // A changed row appears as a new text, because its old values no longer match. A deleted row
    // appears nowhere in a comparison that only looks for new texts.
    std::set<std::string> rows;
    host::Database base, project;
    // Both databases are opened with false, as the other readers of existing files in this file
    // do.
    base.Open(host::BaseDatabasePath(), false);
    project.Open(host::ProjectDatabasePath(host::SampleProjectId), false);
    // Projects, persons and memberships come from the base database; audit rows come only from the
    // sample project's database.
    for (const char* table : {"Vek_Project", "Vek_Person", "Vek_PrjPerson"})
        keys(base, table, rows);
    for (const char* table : {"XM_AuditMatter", "XM_AuditAnalysis"})
        keys(project, table, rows);
    return rows;
}

// Each item imported is shown, reported and recorded as the module that runs for it, whatever the
// package calls it; only the personnel module's page is hidden and its outcome left unreported, and
// it adds no person the user may not add.
TEST_F(CraftedPackageTest, EachItemIsShownReportedAndRecordedAsItsModule) {
    // Each case must return 1. It shows its tabs and boxes, records its option rows and changes
    // exactly rowsChanged, and creates no project.
    struct Case {
        std::string name;
        const char* user;
        const char* openProject; // empty: none
        std::vector<std::string> items;
        std::vector<std::pair<std::string, std::string>> files;
        // Expected:
        std::vector<std::string> tabs; // name and caption, "(hidden)" after a tab not shown
        std::vector<std::string> boxes; // the question whether to open the project is answered yes
        std::vector<std::string> records;
        std::set<std::string> rowsChanged; // new rows and new values of rows, as their table and values
        const char* accountBook = "";
        // Every case keeps the default, the sample project.
        const char* prjId = host::SampleProjectId;
    };
    const char* member = host::SampleMemberId;
    const char* admin = AdministratorUserId;
    // The materials item's file entry, matching the form that Materials packs.
    const std::string materials = OwnPackageVersion() == "3" ? "ResFile\\" : "ResFile.pck";
    std::vector<std::pair<std::string, std::string>> materialsAndMatters = Materials();
    materialsAndMatters.emplace_back("审计事项.db", MatterRows());
    // The REAL column reads back as 1.0, and the six person columns that PersonsRows leaves empty
    // read back as NULL.
    const std::string newMatter = "XM_AuditMatter 'M900' '新增事项' 1.0";
    const std::string newPerson = "Vek_Person '200000000000000077' '外来' NULL NULL NULL NULL NULL NULL";
    const std::string mattersTab = "ImportTab0 审计事项";
    // The personnel page keeps its name and index but is not shown.
    const std::string hiddenPersonnelTab = "ImportTab1 系统人员 (hidden)";
    const std::string matterAdded = "审计事项导入成功！";
    const std::vector<std::string> mattersAndPersons = {SampleItem("审计事项", "审计事项.db"),
                                                        SampleItem("系统人员", "Personnel.db")};
    // The same matters row file under the name the items in mattersAndPersons use.
    const std::pair<std::string, std::string> matterRows = {"审计事项.db", MatterRows()};
    // clang-format off
    const Case cases[] = {
        {"an audit-matters item captioned as the personnel, beside the materials", member, host::SampleProjectId,
         {SampleItem("项目资料", materials), tests::DisguisedItem("系统人员", "审计事项", "审计事项.db")},
         materialsAndMatters, {"ImportTab0 项目资料", "ImportTab1 审计事项"},
         {"项目资料导入成功！\r\n\r\n审计事项导入成功！"}, {"XM2026001:项目资料", "XM2026001:审计事项"},
         {newMatter}},
        {"the same with no project open", member, "",
         {SampleItem("项目资料", materials), tests::DisguisedItem("系统人员", "审计事项", "审计事项.db")},
         materialsAndMatters, {"ImportTab0 项目资料", "ImportTab1 审计事项"},
         {OpenProjectQuestion, "项目资料导入成功！\r\n\r\n审计事项导入成功！"},
         {"XM2026001:项目资料", "XM2026001:审计事项"}, {newMatter}},
        {"a twin of a visible page captioned as the personnel", member, host::SampleProjectId,
         {SampleItem("审计事项", "审计事项.db"), tests::DisguisedItem("系统人员", "审计事项", "事项2.db")},
         {matterRows, {"事项2.db", MatterRows()}}, {mattersTab, "ImportTab1 审计事项"},
         {"审计事项导入成功！\r\n\r\n审计事项导入成功！"}, {"XM2026001:审计事项", "XM2026001:审计事项"}, {newMatter}},
        {"an audit-matters item captioned as the materials", member, host::SampleProjectId,
         {tests::DisguisedItem("项目资料", "审计事项", "审计事项.db")}, {matterRows}, {mattersTab}, {matterAdded},
         {"XM2026001:审计事项"}, {newMatter}},
        {"the administrator's audit-analysis item captioned as the personnel", admin, host::SampleProjectId,
         {tests::DisguisedItem("系统人员", "审计分析", "审计分析.db")}, {{"审计分析.db", AnalysisRows()}},
         {"ImportTab0 审计分析"}, {"审计分析导入成功！"}, {"XM2026001:审计分析"},
         {"XM_AuditAnalysis 'A001' 'ZT-0001' '被改写' 1.0 ''", "XM_AuditAnalysis 'A900' 'ZT-0001' '新增' 2.0 ''"},
         "ZT-0001"},
        {"a member's persons through the hidden page with no project open", member, "", mattersAndPersons,
         {matterRows, {"Personnel.db", PersonsRows()}}, {mattersTab, hiddenPersonnelTab}, {"审计事项导入失败！"}, {},
         {}},
        {"a member's persons listing the administrator", member, host::SampleProjectId, mattersAndPersons,
         {matterRows, {"Personnel.db", PersonsRows(AdministratorUserId)}}, {mattersTab, hiddenPersonnelTab},
         {matterAdded}, {"XM2026001:审计事项"}, {newMatter}},
        {"a member's persons, one id stored as bytes", member, host::SampleProjectId, mattersAndPersons,
         {matterRows,
          {"Personnel.db", RowFile("create table Vek_Person (PerUUID TEXT PRIMARY KEY, PerName TEXT);"
                                   "insert into Vek_Person values (cast('200000000000000012' as blob), '冒名')")}},
         {mattersTab, hiddenPersonnelTab}, {matterAdded}, {"XM2026001:审计事项"}, {newMatter}},
        {"the administrator's persons of the package's project, another project open", admin,
         host::SecondProjectId, {SampleItem("系统人员", "Personnel.db")}, {{"Personnel.db", PersonsRows()}},
         {"ImportTab0 系统人员 (hidden)"}, {"系统人员导入成功！"}, {"XM2026001:系统人员"}, {newPerson}},
        {"the administrator's persons of the open project's package", admin, host::SampleProjectId,
         {SampleItem("系统人员", "Personnel.db")}, {{"Personnel.db", PersonsRows()}},
         {"ImportTab0 系统人员 (hidden)"}, {"系统人员导入成功！"}, {"XM2026001:系统人员"},
         {newPerson, "Vek_PrjPerson 'XM2026001' '200000000000000077'"}},
    };
    // clang-format on

    for (const Case& c : cases) {
        // Each case rebuilds the installation, so rows added by an earlier case are not taken for
        // this one's.
        SCOPED_TRACE(c.name);
        // Each case imports into the sample installation as it was made.
        host::CloseInstallation();
        // The package folder sits beside m_folder, and the package is written only after the
        // rebuild, so removing m_folder here does not remove the package.
        fs::remove_all(m_folder);
        host::CreateSampleInstallation(m_folder);
        StartOver(c.user);
        if (*c.openProject) {
            ASSERT_TRUE(host::OpenProject(c.openProject));
        }
        host::SetSelectedAccountBook(c.accountBook);
        CraftedDocument doc;
        doc.version = OwnPackageVersion();
        // Every case keeps the sample project's id and lists only the member, so the user's own
        // rights decide what the personnel module may add.
        doc.prjId = c.prjId;
        doc.persons = {host::SampleMemberId};
        doc.items = c.items;
        const std::string package = Package("shown", tests::CraftedXml(doc), c.files);
        // Read before the wizard runs, to be compared with the rows after the import.
        const std::set<std::string> before = RowsOfTheInstallation();
        std::vector<std::string> tabs;
        ImportEveryTab(tabs);
        // IDYES answers the question to open the project in the cases that import with no project
        // open.
        ExpectBoxes(c.boxes, framework::IDYES);

        // 1 means the import went ahead, even where a box reports a failure.
        EXPECT_EQ(Import(package), 1);

        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(BoxTexts(), c.boxes);
        std::vector<std::string> records;
        // Each option row's OpMemo is collected in the order the rows are returned.
        for (const host::PrjOptionRow& row : host::PrjOptionRows())
            records.push_back(row.OpMemo);
        EXPECT_EQ(records, Recorded(c.records));
        // Only rows absent before are kept: new rows, and rows whose values changed.
        std::set<std::string> changed;
        for (const std::string& row : RowsOfTheInstallation())
            if (!before.count(row))
                changed.insert(row);
        EXPECT_EQ(changed, c.rowsChanged);
        EXPECT_TRUE(host::ProjectsCreated().empty());
        ExpectSoundAndTidy(package);
    }
}

// An item whose module this installation lacks gets no tab, and the other items still import into
// the open project.
TEST_F(CraftedPackageTest, AnItemWhoseModuleThisInstallationLacksGetsNoTabAndTheOthersImport) {
    StartOver(host::SampleMemberId);
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    CraftedDocument doc;
    doc.version = OwnPackageVersion();
    doc.prjId = host::SampleProjectId;
    doc.persons = {host::SampleMemberId};
    doc.items = std::vector<std::string>{tests::ForeignItem("新模块", "Modules\\New.dll", "new.db"),
                                         SampleItem("审计事项", "审计事项.db")};
    // One audit matter, as the module exported it.
    const std::string matters = m_packages + "matters.db";
    {
        host::Database db;
        db.Open(matters, true);
        db.Exec("create table XM_AuditMatter (MatterID TEXT PRIMARY KEY, MatterName TEXT, Amount REAL)");
        // The amount is bound as the text "1". SQLite's REAL affinity stores it as a number.
        db.Run("insert into XM_AuditMatter values (?,?,?)", {"M900", "新增事项", "1"});
    }
    const std::string package = Package("foreign-module", tests::CraftedXml(doc),
                                        {{"new.db", "rows"}, {"审计事项.db", rtl::ReadFileBytes(matters)}});
    // Removed so that only the package is left in the folder.
    fs::remove(matters);
    std::vector<std::string> tabs;
    ImportEveryTab(tabs);
    // The read failure for the foreign module comes first, then the matters success, in item
    // order.
    ExpectBoxes({"新模块读取信息失败！", "审计事项导入成功！"});

    EXPECT_EQ(Import(package), 1);

    // The only tab is named ImportTab1. Index 0 was used up by the foreign item, even though it
    // got no page.
    EXPECT_EQ(tabs, std::vector<std::string>{"ImportTab1 审计事项"});
    host::Database project;
    project.Open(host::ProjectDatabasePath(host::SampleProjectId), false);
    EXPECT_EQ(project.Query("select MatterName from XM_AuditMatter where MatterID = 'M900'"),
              std::vector<host::Database::Row>{{"新增事项"}});
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"新模块读取信息失败！", "审计事项导入成功！"}));
    ExpectSoundAndTidy(package);
}

// A preview builds a page only for what its module can read within the bounds of a real package: a
// packed item is listed against the budget of the package it came in, and a row file must be plain
// tables. Nothing is unpacked for the pages, and nothing changes.
TEST_F(CraftedPackageTest, APreviewBuildsNoPageForWhatCannotBeReadWithinBounds) {
    // A preview must return 1, build a page for each item, put controls only on the plain row
    // file's page, show no box and leave nothing.
    StartOver(host::SampleMemberId);
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    // 1 << 20 = 1048576, which fits an int before the conversion to uint64_t.
    constexpr std::uint64_t MiB = 1 << 20;
    // The tool's bounds as they stand, but with the ratio held from 1 MiB on, so that a small package
    // shows what a large one would.
    const host::TZipToolSettings saved = host::ZipToolSettings();
    // Only RatioFreeSize changes; every other bound stays as saved.
    host::TZipToolSettings settings = saved;
    settings.RatioFreeSize = MiB;
    host::SetZipToolSettings(settings);
    // The destructor puts the saved settings back even if an ASSERT returns from the test early.
    struct Restore {
        host::TZipToolSettings settings;
        ~Restore() { host::SetZipToolSettings(settings); }
    } restore{saved};

    // The materials keep their bytes as they are; the package deflates them about 140 to 1, and the
    // two together come to some 280 times the package.
    const std::string materials = m_packages + "ResFile.pck";
    // A single 2 MiB entry of sparse bytes. The three trailing flags are passed as WriteRawArchive
    // takes them.
    WriteRawArchive(materials, {{"data.bin", SparseBytes(2 * MiB), false, false, true}});
    const std::string packedMaterials = rtl::ReadFileBytes(materials);
    fs::remove(materials);
    const std::string columns = "MatterID TEXT PRIMARY KEY, MatterName TEXT, Amount REAL";
    CraftedDocument doc;
    doc.version = OwnPackageVersion();
    doc.prjId = host::SampleProjectId;
    doc.persons = {host::SampleMemberId};
    // The four materials items all name the same archive, so its expanded size is counted against
    // the package's budget once per item. The row files each try a different way around plain
    // tables: a view, a generated column and a trigger, next to one plain table.
    doc.items = std::vector<std::string>{
        SampleItem("项目资料", "ResFile.pck"), SampleItem("项目资料", "ResFile.pck"),
        SampleItem("项目资料", "ResFile.pck"), SampleItem("项目资料", "ResFile.pck"),
        SampleItem("系统人员", "view.db"),     SampleItem("审计事项", "generated.db"),
        SampleItem("审计事项", "trigger.db"),  SampleItem("审计事项", "plain.db"),
    };
    // The view makes five rows through a recursive query, and the generated column pads each row
    // to 1000 characters. Neither is a plain table, and the trigger file adds a trigger to one.
    const std::string package = Package(
        "bounded-pages", tests::CraftedXml(doc),
        {{"ResFile.pck", packedMaterials},
         {"view.db",
          RowFile("create view Vek_Person as with recursive n(i) as (select 1 union all select i + 1 from "
                  "n where i < 5) select i as rowid, i as PerUUID, '某人' as PerName, '' as PerJob, '' "
                  "as PerRole from n")},
         {"generated.db", RowFile("create table XM_AuditMatter (" + columns +
                                  ", Padding TEXT GENERATED ALWAYS AS (printf('%.*c', 1000, 'x')));"
                                  "insert into XM_AuditMatter (MatterID) values ('M900')")},
         {"trigger.db", RowFile("create table XM_AuditMatter (" + columns + ");"
                                "create trigger Stamp after insert on XM_AuditMatter begin select 1; end;"
                                "insert into XM_AuditMatter values ('M901', '新增', 1)")},
         {"plain.db", RowFile("create table XM_AuditMatter (" + columns + ");"
                              "insert into XM_AuditMatter values ('M902', '新增', 1)")}});
    // Taken once the package is written, so only the preview's own effects would show.
    const Untouched before = Snapshot();
    std::vector<std::string> pages;
    // The script records each page's caption and its number of controls, then closes the wizard
    // without importing.
    framework::ScriptedUser()
        .ScriptFor("TFrm_MainReaderUnPack")
        .Do([&](framework::TCustomForm& form) {
            const lu::TLuPageControl& tabs = dynamic_cast<TFrm_MainReaderUnPack&>(form).PageImport();
            for (int i = 0; i < tabs.GetPageCount(); ++i)
                pages.push_back(tabs.GetPage(i)->Caption() + " " +
                                std::to_string(tabs.GetPage(i)->ControlCount()));
        })
        .Close();

    // The preview returns 1 even though most of its pages stay empty.
    EXPECT_EQ(Preview(package), 1);

    // Only the plain table's page has controls, 2 of them; the materials, the view, the generated
    // column and the trigger each get an empty page.
    EXPECT_EQ(pages, (std::vector<std::string>{"项目资料 0", "项目资料 0", "项目资料 0", "项目资料 0",
                                               "系统人员 0", "审计事项 0", "审计事项 0", "审计事项 2"}));
    // Nothing that cannot be read is reported with a box; its page is simply left empty.
    EXPECT_TRUE(BoxTexts().empty());
    ExpectNothingLeft(before, package);
}

} // namespace
