/*
 * Implements the ImportTest fixture: SetUp points the application at the installation folder,
 * clears dialog records and the scripted user, saves the import forms and puts recorders in their
 * place, and TearDown undoes this after checking that every queued answer was used. Packages are
 * built in two steps: PackageXml writes "Package.XML" from a PackageRecipe, and MakePackage adds
 * item files, project parts and extra files before MakePackageOfFiles stages and compresses them.
 * The log position m_logSeen is taken in SetUp and StartOver, so NewLogEntries reports only later
 * entries. TreeOutsideWorkFolder gives a comparable picture of the installation.
 */
#include "tests/core/import/ImportFixture.h"

#include "tests/support/CraftedPackage.h"
#include "tests/support/LogEntries.h"

#include "core/HostApi.h"
#include "core/PackageDocument.h"

#include "platform/ado/ADOQuery.h"
#include "platform/framework/Dialogs.h"
#include "platform/framework/Forms.h"
#include "platform/framework/ScriptedUser.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/xml/XMLDocument.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace tarnwick;

namespace {

// Looks up a package item module by caption in the base database; no row gives nullopt, and the
// fields follow the select's column order.
std::optional<TPackageItemModule> ModuleOf(const std::string& caption) {
    ado::TADOQuery query;
    query.SetConnection(GetBaseDBConnection());
    query.SQL().SetText(
        "select ModGUID, ModCaption, ModDllFile, EntryID from Vek_PackMod where ModCaption = :C");
    query.Parameters().ParamByName("C").SetAsString(caption);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return TPackageItemModule{query.Fields()[0].AsString(), query.Fields()[1].AsString(),
                              query.Fields()[2].AsString(), query.Fields()[3].AsString()};
}

// Creates the parent folders first, so nested paths such as "XMGL/PrjInfo.xml" can be written.
void Put(const std::string& path, const std::string& bytes) {
    rtl::ForceDirectories(rtl::ExtractFilePath(path));
    rtl::WriteFileBytes(path, bytes);
}

} // namespace

void ImportTest::SetUp() {
    // The base SetUp runs first because it provides m_folder.
    SampleInstallationTest::SetUp();
    framework::TApplication* app = framework::Application();
    // The application object outlives the test, so its name and title are saved for TearDown to
    // restore.
    m_savedExeName = app->ExeName();
    m_savedTitle = app->Title();
    app->SetExeName(m_folder + "/Velmora");
    app->SetTitle("Velmora");
    framework::DialogService().ClearRecords();
    framework::ScriptedUser().Reset();
    // Saved before the recorders replace the forms, so TearDown restores the ones that were in
    // place.
    m_savedForms = ImportForms();
    // The recorder answers m_creationAnswer (1 unless a test changes it before the import).
    ImportForms().CreateProject = [this](const std::string& projectPart, const std::string& resourcePart) {
        m_creationCalls.push_back({projectPart, resourcePart});
        return m_creationAnswer;
    };
    ImportForms().ShowWizard = [this](const std::string& folder, const std::string& userKind, bool preview) {
        m_wizardCalls.push_back({folder, userKind, preview});
    };
    // Log rows already present are skipped, so NewLogEntries reports only this test's entries.
    m_logSeen = host::LogRows().size();
}

void ImportTest::TearDown() {
    // An answer still queued means a box the test expected was never shown.
    EXPECT_EQ(framework::ScriptedUser().PendingAnswers(), 0u) << "a box that was expected never came";
    ImportForms() = m_savedForms;
    framework::ScriptedUser().Reset();
    framework::DialogService().ClearRecords();
    framework::Application()->SetExeName(m_savedExeName);
    framework::Application()->SetTitle(m_savedTitle);
    SampleInstallationTest::TearDown();
}

std::string ImportTest::WorkFolder() const {
    // Ends in a backslash, so callers append part folders such as "XMGL\\".
    return m_folder + "/~Vek~Temp\\CommonReader\\";
}

std::string ImportTest::PackageXml(const PackageRecipe& recipe) {
    xml::TXMLDocument doc;
    xml::TXMLNode root = PreparePackageDocument(doc, recipe.typeName, "测试包", "", recipe.version.value_or(""));
    // With no version, the attribute is removed, not left empty, so "none" and "" give different
    // documents.
    if (!recipe.version)
        FindRootNode(doc, PackageInfoNode).SetAttributes("PackageVersion", std::nullopt);
    if (recipe.prjId) {
        xml::TXMLNode info = root.AddChild(PrjInfoNode);
        info.SetAttributes("PrjID", *recipe.prjId);
        info.SetAttributes("PrjName", "测试项目");
        for (const auto& [name, value] : recipe.prjAttributes)
            info.SetAttributes(name, value);
        info.SetAttributes("PrjInfoExport", recipe.prjInfoExport);
        xml::TXMLNode persons = info.AddChild(PrjPerInfoNode);
        // Package.XML lists recipe.persons; partPersons affects only the project part MakePackage
        // writes.
        for (const std::string& person : recipe.persons)
            persons.AddChild(PrjPerNode).SetAttributes("PerUUID", person);
    }
    if (recipe.items) {
        xml::TXMLNode items = root.AddChild(ExportItemInfoNode);
        for (const std::string& caption : *recipe.items) {
            // An item may borrow another module: the lookup uses the mapped caption, and the
            // caption is then set back, so the item keeps its own caption with the other module's
            // other fields.
            const auto named = recipe.itemModules.find(caption);
            std::optional<TPackageItemModule> module =
                ModuleOf(named == recipe.itemModules.end() ? caption : named->second);
            if (module)
                module->ModCaption = caption;
            // A caption with no module row gives an item with no module, still naming
            // "<caption>.db".
            AddPackageItem(items, caption, module, caption + ".db");
        }
    }
    return doc.SaveToString();
}

std::string ImportTest::NewProjectInfo(const std::string& prjId) {
    std::string info = rtl::ReadFileBytes(std::string(TARNWICK_FIXTURES) + "/host/NewProject/XMGL/PrjInfo.xml");
    const std::string fixtureId = "XM2026101";
    // Only the first occurrence of the fixture's id is replaced.
    info.replace(info.find(fixtureId), fixtureId.size(), prjId);
    const std::string persons = "<" + std::string(PrjPerInfoNode) + ">";
    // The member's element goes right after the persons node's opening tag, so the member is
    // listed before the fixture's persons.
    info.insert(info.find(persons) + persons.size(), tests::Element(PrjPerNode, {{"PerUUID", host::SampleMemberId}}));
    return info;
}

std::string ImportTest::MakePackage(const std::string& name, const PackageRecipe& recipe) {
    std::vector<std::pair<std::string, std::string>> files = {{PackageDocumentName, PackageXml(recipe)}};
    // With itemFiles false, Package.XML still names "<caption>.db" files that are never written.
    if (recipe.items && recipe.itemFiles)
        for (const std::string& caption : *recipe.items)
            files.emplace_back(caption + ".db", "rows of " + caption);
    std::string persons;
    // Example: partPersons {member, admin} gives a part listing those two whatever recipe.persons
    // holds.
    for (const std::string& person : recipe.partPersons.value_or(recipe.persons))
        persons += tests::Element(PrjPerNode, {{"PerUUID", person}});
    const std::string part = tests::Element(
        "VekProject", {},
        tests::Element(PrjInfoNode, {{"PrjID", recipe.partPrjId.value_or(recipe.prjId.value_or(""))}},
                       tests::Element(PrjPerInfoNode, {}, persons)));
    // Only version "3" gets folders; "2", "1", no version and any other value get the packed
    // archives.
    if (recipe.projectParts && recipe.version == "3") {
        files.emplace_back("XMGL/PrjInfo.xml", part);
        files.emplace_back("ResFile/审计通知书.txt", "notice");
    } else if (recipe.projectParts) {
        const std::string packed = m_folder + "/part.pck";
        // One scratch archive is written and read twice and then removed, so it is not left beside
        // the packages.
        tests::WriteArchive(packed, {{"PrjInfo.xml", part}});
        files.emplace_back("XMGL.pck", rtl::ReadFileBytes(packed));
        tests::WriteArchive(packed, {{"审计通知书.txt", "notice"}});
        files.emplace_back("ResFile.pck", rtl::ReadFileBytes(packed));
        fs::remove(packed);
    }
    // Extra files are staged last, so one at an earlier path replaces that file when Put writes
    // it.
    files.insert(files.end(), recipe.files.begin(), recipe.files.end());
    return MakePackageOfFiles(name, files);
}

std::string ImportTest::MakePackageOfFiles(const std::string& name,
                                           const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string staging = m_folder + "/Staging/" + name + "/";
    // The staging folder is emptied first, so files from an earlier package of the same name are
    // not packed again.
    fs::remove_all(staging);
    fs::create_directories(staging);
    for (const auto& [path, bytes] : files)
        Put(staging + path, bytes);
    const std::string package = m_folder + "/Packages/" + name + ".Package";
    rtl::ForceDirectories(m_folder + "/Packages");
    sharemem::CountedText out;
    // Any answer from CompressFile but 1 throws with the packer's message, so no test goes on with
    // a missing package.
    if (CompressFile(out.Var(), staging.c_str(), package.c_str()) != 1)
        throw std::runtime_error("cannot pack " + name + ": " + out.Str());
    return package;
}

std::string ImportTest::MakeFile(const std::string& name, const std::string& bytes) {
    const std::string path = m_folder + "/Packages/" + name;
    Put(path, bytes);
    return path;
}

void ImportTest::ExpectBoxes(const std::vector<std::string>& texts, int reply) {
    for (const std::string& text : texts)
        framework::ScriptedUser().AnswerBox(text == OpenProjectQuestion ? reply : framework::IDOK, text);
}

std::vector<std::string> ImportTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const framework::TDialogRecord& box : framework::DialogService().Records())
        texts.push_back(box.text);
    return texts;
}

std::vector<std::string> ImportTest::NewLogEntries() {
    return tests::NewLogEntries(m_logSeen);
}

void ImportTest::StartOver(const std::string& userId) {
    // The log mark is taken before the project is closed and the records are cleared.
    m_logSeen = host::LogRows().size();
    host::CloseProject();
    host::ClearRecords();
    host::SetCurrentUser(userId);
    framework::ScriptedUser().Reset();
    framework::DialogService().ClearRecords();
    // The recorded calls are cleared, but m_creationAnswer is kept.
    m_wizardCalls.clear();
    m_creationCalls.clear();
}

std::map<std::string, std::string> ImportTest::TreeOutsideWorkFolder() const {
    std::map<std::string, std::string> tree;
    const fs::path root(m_folder);
    const fs::path work = root / "~Vek~Temp" / "CommonReader";
    // The host's own records change with every operation: its database, and the lists of the names
    // its processes make.
    const fs::path intents = root / "Temp" / "~Intents";
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        // The work folder and the intents folder are skipped with nothing below them visited.
        if (path == work || path == intents) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string relative = fs::relative(path, root).string();
        // Any path starting with "base.db" is skipped, not only the database file itself.
        if (relative.rfind("base.db", 0) == 0)
            continue;
        // symlink_status describes a link as a link instead of following it.
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status))
            tree[relative] = "link to " + fs::read_symlink(path).string();
        else if (fs::is_directory(status))
            tree[relative] = "folder";
        else
            tree[relative] = std::to_string(fs::file_size(path)) + " bytes, written " +
                             std::to_string(fs::last_write_time(path).time_since_epoch().count());
    }
    return tree;
}
