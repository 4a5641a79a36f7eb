/*
 * Tests the pages that module packages build on a host panel to show what an export or import will
 * move, and how those pages are released. Each test opens a sample installation and project in
 * SetUp, registers a form with a client-aligned panel as the page parent, and looks up a module's
 * library by its caption. It then calls the package's exported View, ExportProc, ImportProc and
 * Free entries directly. The tests check the label and tree view placed on the panel, their item
 * counts and captions, and that Free returns the panel to its earlier component count.
 */
#include "ModuleSupport.h"

#include "host/Database.h"
#include "host/HostState.h"
#include "host/modules/common/ModulePage.h"

#include "platform/framework/ComCtrls.h"
#include "platform/framework/ExtCtrls.h"
#include "platform/framework/Forms.h"
#include "platform/framework/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace framework;

namespace {

using ExportProc = decltype(&VekPackage_ExportProc);
using ImportProc = decltype(&VekPackage_ImportProc);
using FreeProc = decltype(&VekPackage_Free);
using ViewProc = decltype(&VekPackage_View);

class ModulePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test so tests never share files, and it is wiped
        // first so leftovers from an earlier run cannot affect counts.
        m_folder = std::string(TARNWICK_BINARY_DIR) + "/module_page_test/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        host::CreateSampleInstallation(m_folder + "/inst");
        host::SetInstalledPluginBuild(host::PluginBuild::Full);
        ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
        // The analysis module's page lists analyses of the selected account book, so a book is
        // chosen before any page is built.
        host::SetSelectedAccountBook("ZT-0001");

        // The form is made and shown here so that pages laid out on the panel get real bounds for
        // the alignment checks and screenshots.
        m_form = std::make_unique<TForm>(nullptr);
        m_form->SetBounds(0, 0, 420, 260);
        m_form->SetCaption("模块页面");
        m_sheet = new TPanel(m_form.get());
        m_sheet->SetParent(m_form.get());
        m_sheet->SetAlign(alClient);
        m_form->Show();
    }
    void TearDown() override {
        // The form goes before the installation closes, so pages still on the panel are destroyed
        // while the host state they came from is open.
        m_form.reset();
        host::CloseInstallation();
        std::filesystem::remove_all(m_folder);
    }

    // The page's label and tree view among the sheet's controls, in the order they were made.
    template <class T> T* PageControl() const {
        // Stays null when no control of type T is present, and an extra one only records a
        // non-fatal failure, so callers still assert on the result.
        T* found = nullptr;
        for (int i = 0; i < m_sheet->ControlCount(); ++i)
            if (auto* c = dynamic_cast<T*>(m_sheet->Controls(i))) {
                EXPECT_EQ(found, nullptr) << "one of each on the page";
                found = c;
            }
        return found;
    }

    std::string m_folder;
    std::unique_ptr<TForm> m_form;
    // The panel is owned by the form; a test that deletes it must null this pointer.
    TPanel* m_sheet = nullptr;
};

TEST_F(ModulePageTest, ExportPageListsWhatWillBeMovedAndFreeRemovesIt) {
    // Expected counts come from the sample project itself, and the empty checks make sure each
    // case really lists something.
    const modtest::Snapshot data = modtest::TakeSnapshot(host::SampleProjectId);
    ASSERT_FALSE(data.Persons.empty());
    ASSERT_FALSE(data.Matters.empty());
    ASSERT_FALSE(data.Analysis.empty());
    ASSERT_FALSE(data.Materials.empty());
    // Only the first case has a fixed count and first row; the others take their counts from the
    // snapshot and skip the first-row check.
    const struct {
        const char* caption;
        const char* label;
        std::size_t items;
        const char* firstItem;
    } cases[] = {
        {"项目信息", "将导出当前项目的基本信息：", 6, "项目编号：XM2026001"},
        {"项目资料", "将导出项目资料中的以下文件：", data.Materials.size(), nullptr},
        {"系统人员", "将导出参与当前项目的以下人员：", data.Persons.size(), nullptr},
        {"审计事项", "将导出以下审计事项：", data.Matters.size(), nullptr},
        {"审计分析", "将导出所选账套的以下审计分析：", data.Analysis.size(), nullptr},
    };
    // One path is shared by all cases, but only the personnel case writes it, and its existence is
    // checked after the loop.
    const std::string png = std::string(TARNWICK_BINARY_DIR) + "/module_page_test/export_page.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const modtest::ModuleRow& row = modtest::Registered(c.caption);
        modtest::LoadedLibrary lib(row.DllFile);
        auto exportProc = reinterpret_cast<ExportProc>(lib.Entry("VekPackage_ExportProc"));
        auto freeProc = reinterpret_cast<FreeProc>(lib.Entry("VekPackage_Free"));
        auto view = reinterpret_cast<ViewProc>(lib.Entry("VekPackage_View"));
        // Recorded before building so the check after Free can show that both page controls were
        // removed.
        const int components = m_sheet->ComponentCount();

        // With null host arguments, View returns the number of items the page will list.
        EXPECT_EQ(view(nullptr, nullptr, nullptr, row.EntryID), static_cast<std::int32_t>(c.items));
        // A second build for the same entry replaces the first page rather than adding to it.
        exportProc(nullptr, nullptr, nullptr, row.EntryID, m_sheet);
        exportProc(nullptr, nullptr, nullptr, row.EntryID, m_sheet);
        ASSERT_EQ(m_sheet->ControlCount(), 2);
        // The label and the tree are the two components added, so a second build that stacked a
        // new page would give plus four.
        EXPECT_EQ(m_sheet->ComponentCount(), components + 2) << "owned by the sheet";
        auto* label = PageControl<TLabel>();
        auto* tree = PageControl<TTreeView>();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(label->Caption(), c.label);
        EXPECT_EQ(label->Align(), alTop);
        EXPECT_EQ(tree->Align(), alClient);
        EXPECT_EQ(tree->Items()->Count(), static_cast<int>(c.items));
        if (c.firstItem != nullptr && tree->Items()->Count() > 0) {
            EXPECT_EQ(tree->Items()->Item(0)->Text(), c.firstItem);
        }
        // The label aligned to the top and the tree to the client area make the tree start exactly
        // at the label's bottom edge.
        EXPECT_EQ(tree->BoundsRect().top, label->BoundsRect().bottom) << "the tree fills the rest";
        if (std::string(c.caption) == "系统人员")
            SaveFormPng(*m_form, png);

        // The last argument is 1 after an export page and 0 after an import page in every test
        // here.
        freeProc(nullptr, nullptr, nullptr, row.EntryID, 1);
        EXPECT_EQ(m_sheet->ControlCount(), 0);
        EXPECT_EQ(m_sheet->ComponentCount(), components);
        // A repeated Free with nothing left must return quietly; no check follows it.
        freeProc(nullptr, nullptr, nullptr, row.EntryID, 1); // nothing left to free
    }
    EXPECT_TRUE(std::filesystem::exists(png));
}

// Without a project the personnel module offers every person of the installation, and takes them
// back into the installation.
TEST_F(ModulePageTest, WithoutAProjectThePersonnelPagesNameTheSystemsPersons) {
    // Closing the project makes the personnel module fall back to the installation's whole person
    // table.
    host::CloseProject();
    std::size_t persons = 0;
    {
        host::Database base;
        base.Open(host::BaseDatabasePath(), false);
        persons = base.Query("select PerUUID from Vek_Person").size();
    }
    // If the installation held only the project's persons, the counts below could not tell the two
    // sources apart.
    ASSERT_GT(persons, modtest::TakeSnapshot(host::SampleProjectId).Persons.size()) << "more than one project's";
    const modtest::ModuleRow& row = modtest::Registered("系统人员");
    modtest::LoadedLibrary lib(row.DllFile);
    auto view = reinterpret_cast<ViewProc>(lib.Entry("VekPackage_View"));
    auto exportProc = reinterpret_cast<ExportProc>(lib.Entry("VekPackage_ExportProc"));
    auto importProc = reinterpret_cast<ImportProc>(lib.Entry("VekPackage_ImportProc"));
    auto freeProc = reinterpret_cast<FreeProc>(lib.Entry("VekPackage_Free"));

    EXPECT_EQ(view(nullptr, nullptr, nullptr, row.EntryID), static_cast<std::int32_t>(persons));
    exportProc(nullptr, nullptr, nullptr, row.EntryID, m_sheet);
    ASSERT_EQ(m_sheet->ControlCount(), 2);
    EXPECT_EQ(PageControl<TLabel>()->Caption(), "将导出系统中的以下人员：");
    EXPECT_EQ(PageControl<TTreeView>()->Items()->Count(), static_cast<int>(persons));
    SaveFormPng(*m_form, std::string(TARNWICK_BINARY_DIR) + "/module_page_test/system_personnel_page.png");
    freeProc(nullptr, nullptr, nullptr, row.EntryID, 1);

    // ForceDirectories creates the temp folder and any missing parents before the export and
    // import below run.
    rtl::ForceDirectories(host::InstallationFolder() + "~Vek~Temp\\CommonReader\\");
    // The exported item string is passed straight to ImportProc, which builds the import page from
    // it.
    const std::string item = lib.Export(row.EntryID);
    importProc(nullptr, nullptr, nullptr, row.EntryID, item.c_str(), m_sheet);
    ASSERT_EQ(m_sheet->ControlCount(), 2);
    EXPECT_EQ(PageControl<TLabel>()->Caption(), "将把以下人员导入系统：");
    EXPECT_EQ(PageControl<TTreeView>()->Items()->Count(), static_cast<int>(persons));
    freeProc(nullptr, nullptr, nullptr, row.EntryID, 0);
}

TEST_F(ModulePageTest, ALargeTableShowsItsFirstRowsAndTheTotal) {
    {
        host::Database db;
        db.Open(host::ProjectDatabasePath(host::SampleProjectId), false);
        // The 600 inserts run in one transaction rather than committing row by row.
        db.Exec("begin");
        for (int i = 0; i < 600; ++i)
            db.Run("insert into XM_AuditMatter values (?,?,?)", {"N" + std::to_string(1000 + i), "抽查凭证", "1"});
        db.Exec("commit");
    }
    const modtest::ModuleRow& row = modtest::Registered("审计事项");
    modtest::LoadedLibrary lib(row.DllFile);
    auto exportProc = reinterpret_cast<ExportProc>(lib.Entry("VekPackage_ExportProc"));
    auto freeProc = reinterpret_cast<FreeProc>(lib.Entry("VekPackage_Free"));
    exportProc(nullptr, nullptr, nullptr, row.EntryID, m_sheet);
    auto* tree = PageControl<TTreeView>();
    ASSERT_NE(tree, nullptr);
    // The sample's 2 matters plus 600 inserted make 602 rows; the page shows the first 500 and one
    // more node for the total, so 501 items.
    ASSERT_EQ(tree->Items()->Count(), 501);
    // Inserted IDs start with N, so the first shown row is a sample matter rather than an inserted
    // one.
    EXPECT_EQ(tree->Items()->Item(0)->Text().substr(0, 4), "M001");
    EXPECT_EQ(tree->Items()->Item(500)->Text(), "……共 602 条");
    freeProc(nullptr, nullptr, nullptr, row.EntryID, 1);
}

// A row file from a package may hold values as long as itself: a page shows the head of each, cut
// between characters, and reads no more than that of any into the page.
TEST_F(ModulePageTest, AnImportPageShowsTheHeadOfEachValue) {
    std::string longName;
    // 1 << 20 is 1,048,576 characters at 3 bytes each in UTF-8, about 3 MiB, far above what a page
    // shows.
    for (int i = 0; i < 1 << 20; ++i)
        longName += "长";
    const struct {
        const char* caption;
        const char* create;
        const char* insert;
    } cases[] = {
        {"审计事项", "create table XM_AuditMatter (MatterID TEXT PRIMARY KEY, MatterName TEXT, Amount REAL)",
         "insert into XM_AuditMatter values (?, ?, 1)"},
        {"系统人员",
         "create table Vek_Person (PerUUID TEXT PRIMARY KEY, PerName TEXT, PerSex TEXT, PerAge TEXT, PerJob TEXT, "
         "PerRole TEXT, PerMemo TEXT, LoginName TEXT)",
         "insert into Vek_Person (PerUUID, PerName) values (?, ?)"},
    };
    const std::string folder = host::InstallationFolder() + "~Vek~Temp\\CommonReader\\";
    rtl::ForceDirectories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Both cases reuse one file name, so it is removed first and reopened with create set to
        // start from an empty table.
        const std::string file = folder + "rows.db";
        std::filesystem::remove(rtl::ToNativePath(file));
        {
            host::Database db;
            db.Open(file, true);
            db.Exec(c.create);
            db.Run(c.insert, {"300000000000000001", longName});
        }
        // Taken by value, unlike the other tests, which hold a reference to the registered row.
        const modtest::ModuleRow row = modtest::Registered(c.caption);
        modtest::LoadedLibrary lib(row.DllFile);
        auto importProc = reinterpret_cast<ImportProc>(lib.Entry("VekPackage_ImportProc"));
        auto freeProc = reinterpret_cast<FreeProc>(lib.Entry("VekPackage_Free"));
        // The path carries the same prefix that the later test uses for the preview route of an
        // import.
        importProc(nullptr, nullptr, nullptr, row.EntryID, ("@&@" + file).c_str(), m_sheet);
        auto* tree = PageControl<TTreeView>();
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->Items()->Count(), 1);
        const std::string line = tree->Items()->Item(0)->Text();
        // Rounding down to a multiple of 3 keeps the head on whole characters; for example, a
        // limit of 1000 bytes would give 999 bytes, 333 characters.
        const std::string head = longName.substr(0, host::modules::kShownValueBytes / 3 * 3);
        EXPECT_NE(line.find(head), std::string::npos) << line.substr(0, 80);
        // The head followed by one more character must not appear, so the page cuts at the last
        // whole character within the limit.
        EXPECT_EQ(line.find(head + "长"), std::string::npos) << "cut after " << head.size() << " bytes";
        freeProc(nullptr, nullptr, nullptr, row.EntryID, 0);
    }
}

TEST_F(ModulePageTest, ImportPageAndParentsThatCannotHoldAPage) {
    // The materials module is used for the import page and for the checks on parents that cannot
    // hold a page.
    const modtest::ModuleRow& row = modtest::Registered("项目资料");
    modtest::LoadedLibrary lib(row.DllFile);
    auto exportProc = reinterpret_cast<ExportProc>(lib.Entry("VekPackage_ExportProc"));
    auto importProc = reinterpret_cast<ImportProc>(lib.Entry("VekPackage_ImportProc"));
    auto freeProc = reinterpret_cast<FreeProc>(lib.Entry("VekPackage_Free"));

    rtl::ForceDirectories(host::InstallationFolder() + "~Vek~Temp\\CommonReader\\");
    const std::string item = lib.Export(row.EntryID);
    // Each exported file should appear once on the import page.
    const std::size_t files = modtest::TakeSnapshot(host::SampleProjectId).Materials.size();
    importProc(nullptr, nullptr, nullptr, row.EntryID, item.c_str(), m_sheet);
    ASSERT_EQ(m_sheet->ControlCount(), 2);
    EXPECT_EQ(PageControl<TLabel>()->Caption(), "将把以下文件导入当前项目的资料：");
    EXPECT_EQ(PageControl<TTreeView>()->Items()->Count(), static_cast<int>(files));

    // A preview's path shows the same page.
    freeProc(nullptr, nullptr, nullptr, row.EntryID, 0);
    // Earlier controls were freed just before, so finding exactly two again shows the preview path
    // builds a fresh page rather than adding to one.
    importProc(nullptr, nullptr, nullptr, row.EntryID, ("@&@" + item).c_str(), m_sheet);
    ASSERT_EQ(m_sheet->ControlCount(), 2);
    EXPECT_EQ(PageControl<TTreeView>()->Items()->Count(), static_cast<int>(files));

    // The page's parent going first leaves nothing behind for the release to touch.
    delete m_sheet;
    m_sheet = nullptr;
    freeProc(nullptr, nullptr, nullptr, row.EntryID, 0);

    // A label is a control without its own window, so it stands for a parent that cannot hold a
    // page.
    TLabel notWindowed(m_form.get());
    for (tarnwick::TModuleParent parent : {static_cast<tarnwick::TModuleParent>(nullptr),
                                           static_cast<tarnwick::TModuleParent>(&notWindowed)}) {
        // Both a null parent and a non-windowed parent must raise an exception from export and
        // from import alike.
        EXPECT_THROW(exportProc(nullptr, nullptr, nullptr, row.EntryID, parent), rtl::Exception);
        EXPECT_THROW(importProc(nullptr, nullptr, nullptr, row.EntryID, item.c_str(), parent),
                     rtl::Exception);
    }
    // This repeats the label case only to read the exception's message and check that it names the
    // reason.
    try {
        exportProc(nullptr, nullptr, nullptr, row.EntryID, &notWindowed);
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("not a windowed control"), std::string::npos) << e.what();
    }
}

} // namespace
