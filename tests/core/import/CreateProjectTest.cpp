/*
 * Tests importing a package whose project this installation lacks, with the real creation form in
 * place of the fixture's recorder. Each test queues the scripted user's actions on TFrmCreatePrj
 * before it calls ImportPackage, because the form is shown during the import and takes its script
 * from that queue. The tests then check the import's return value, the host's created projects,
 * operation records, boxes, log and wizard calls. Cases cover a confirmed form, two ways of
 * cancelling it, and each way the creation can fail.
 */
#include "core/EntryRoutines.h"
#include "core/ProjectInfoText.h"
#include "core/import/ImportState.h"
#include "core/import/UntFrmCreatePrj.h"
#include "tests/core/import/ImportFixture.h"

#include "controls/edit/LuRichEdit.h"

#include "platform/framework/Forms.h"
#include "platform/framework/ScriptedUser.h"
#include "platform/rtl/FileSystem.h"

using namespace tarnwick;

namespace {

constexpr char NewProjectId[] = "XM2026101";
constexpr char CreationFailedText[] = "创建项目失败！";

// A member imports a package of a project this installation lacks, with the real creation form.
class CreateProjectTest : public ImportTest {
protected:
    // The base SetUp installs the recording CreateProject, so this assignment must come after it
    // to take effect; the base TearDown restores the saved forms, so the swap does not outlive the
    // test.
    void SetUp() override {
        ImportTest::SetUp();
        ImportForms().CreateProject = CreateProjectFromPackage;
        host::SetCurrentUser(host::SampleMemberId);
    }

    // The project's two parts are folders in version 3 and packed files in version 2. The project part
    // lists the member who imports it among the project's persons, as their own export would.
    std::string NewProjectPackage() {
        // The resource part is taken from the fixtures; only the project part is written here, so
        // that it can name this test's project id.
        const std::string fixture = std::string(TARNWICK_FIXTURES) + "/host/NewProject/";
        const std::string part = m_folder + "/NewProjectPart/";
        rtl::ForceDirectories(part);
        const std::string projectInfo = NewProjectInfo(NewProjectId);
        rtl::WriteFileBytes(part + "PrjInfo.xml", projectInfo);
        PackageRecipe recipe;
        recipe.prjId = NewProjectId;
        recipe.prjAttributes = {{"PrjReportOrgan", "北岭市审计局"}, {"IsReport", "1"}};
        // MakePackage then adds none of its own parts, and the parts given in recipe.files below
        // are the only ones.
        recipe.projectParts = false;
        // recipe.version defaults to the build's own package version, so the parts take the layout
        // that build reads: packed archives for "2", folders otherwise.
        if (recipe.version == "2")
            recipe.files = {{"XMGL.pck", Packed(part)}, {"ResFile.pck", Packed(fixture + "ResFile/")}};
        else
            recipe.files = {{"XMGL/PrjInfo.xml", projectInfo},
                          {"ResFile/审计方案.txt", rtl::ReadFileBytes(fixture + "ResFile/审计方案.txt")}};
        return MakePackage("new-project", recipe);
    }

    // Packs a folder into "part.pck" under the installation and answers the archive's bytes; every
    // call writes over the same archive.
    std::string Packed(const std::string& folder) {
        const std::string archive = m_folder + "/part.pck";
        sharemem::CountedText out;
        CompressFile(out.Var(), folder.c_str(), archive.c_str());
        return rtl::ReadFileBytes(archive);
    }

    std::vector<host::PrjOptionRow> Records() const { return host::PrjOptionRows(); }
};

// The script reads the form's text and saves a picture of it before clicking OK, so the checks
// below see what the member was shown.
TEST_F(CreateProjectTest, ConfirmingTheFormCreatesTheProjectAndRecordsIt) {
    std::string shown;
    framework::ScriptedUser()
        .ScriptFor("TFrmCreatePrj")
        .Do([&](framework::TCustomForm& form) {
            shown = dynamic_cast<TFrmCreatePrj&>(form).RichEditPrjInfo().Text();
            framework::SaveFormPng(form, std::string(TARNWICK_BINARY_DIR) + "/create-project-form.png");
        })
        .Click("btnOk");

    EXPECT_EQ(ImportPackage(NewProjectPackage(), ""), 1);

    // Each line of the rich edit text is indented by four spaces and ends in a carriage return;
    // IsReport "1" from the package is shown as the yes text.
    EXPECT_NE(shown.find("    项目编号：XM2026101\r"), std::string::npos);
    EXPECT_NE(shown.find("    填报单位：北岭市审计局\r"), std::string::npos);
    EXPECT_NE(shown.find("    是否举报：是\r"), std::string::npos);
    EXPECT_EQ(host::ProjectsCreated(), std::vector<std::string>{NewProjectId});
    // The reduced build records no operation; the rest of the import is the same in both builds.
    const std::vector<host::PrjOptionRow> records = Records();
    // The expected count comes from Recorded rather than a literal, so the loop below checks every
    // row there is, which may be none.
    ASSERT_EQ(records.size(), Recorded({""}).size());
    for (const host::PrjOptionRow& record : records) {
        EXPECT_EQ(record.UserID, host::SampleMemberId);
        EXPECT_EQ(record.Optype, "导入项目");
        EXPECT_EQ(record.OpMemo, NewProjectId);
    }
    EXPECT_TRUE(ProjectCreatedByImport);
    EXPECT_EQ(ImportMode, ImportModeIntoProject);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(NewLogEntries().empty());
    // Creation leads into the wizard once, on the same work folder the package was read into.
    ASSERT_EQ(m_wizardCalls.size(), 1u);
    EXPECT_EQ(m_wizardCalls[0].folder, WorkFolder());
    EXPECT_TRUE(rtl::FileExists(host::ProjectMaterialsFolder(NewProjectId) + "审计方案.txt"))
        << "the project is made from the package's parts of the build's own version";
    EXPECT_FALSE(rtl::DirectoryExists(m_folder + "/~Vek~Temp\\XMGL\\ResFile\\"))
        << "the materials the host unpacked for this import are gone with it";
    EXPECT_TRUE(host::EveryProcessEnded());
}

// Cancelling by the button and by closing the window must both end the import with -1.
TEST_F(CreateProjectTest, CancellingTheFormAsksTheHostNothing) {
    const std::function<void(framework::TUserScript&)> ways[] = {
        [](framework::TUserScript& s) { s.Click("btnCancel"); },
        [](framework::TUserScript& s) { s.Close(); },
    };
    // One package serves both ways; no StartOver runs between them, so the second pass also shows
    // the first left nothing behind.
    const std::string package = NewProjectPackage();
    for (const auto& cancel : ways) {
        // Each import takes its script from the queue, so every pass queues a new one.
        cancel(framework::ScriptedUser().ScriptFor("TFrmCreatePrj"));
        EXPECT_EQ(ImportPackage(package, ""), -1);
        EXPECT_TRUE(host::ProjectsCreated().empty());
        EXPECT_TRUE(Records().empty());
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_TRUE(NewLogEntries().empty());
        EXPECT_TRUE(m_wizardCalls.empty());
    }
}

// Each failure must show the same box and log line and end the import with -1, while an operation
// record is written only where recorded is set.
TEST_F(CreateProjectTest, EveryFailedCreationIsReportedAndOnlyAnAnsweredOneRecorded) {
    // answer is what CreateProjectFromPackage itself returns for the case; alsoListed is the
    // second person in the project part.
    struct Case {
        const char* name;
        std::function<void()> inject;
        std::int32_t answer;
        bool recorded;
        // Listed in the project part beside the member.
        std::string alsoListed = AdministratorUserId;
    };
    // The last two cases inject nothing: creation fails on the second person the project part
    // lists.
    const Case cases[] = {
        {"the host refuses", [] { host::InjectAnswer("VekCreatePrj", -5); }, -5, true},
        {"the host offers no creation", [] { host::InjectAbsent("VekCreatePrj"); }, -1, false},
        {"the host's creation raises", [] { host::InjectRaise("VekCreatePrj", "disk full"); }, -1, false},
        {"the package's project part names a person this member may not add", [] {}, -1, true},
        {"the package's project part names a person whose id hides a zero-width space", [] {}, -1, true,
         "2000000000\u200b00000012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(host::SampleMemberId);
        // Only the records this case adds are counted.
        const std::size_t recordsBefore = Records().size();
        c.inject();
        PackageRecipe recipe;
        recipe.prjId = NewProjectId;
        // Only the project part lists these persons; the PrjInfo in Package.XML keeps the recipe's
        // default persons.
        recipe.partPersons = {host::SampleMemberId, c.alsoListed};
        const std::string package = MakePackage("failing", recipe);

        framework::ScriptedUser().ScriptFor("TFrmCreatePrj").Click("btnOk");
        ExpectBoxes({CreationFailedText});
        EXPECT_EQ(ImportPackage(package, ""), -1);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{CreationFailedText});
        EXPECT_EQ(NewLogEntries(), Logged({std::string("IniXMLInfo: ") + CreationFailedText}));
        // Example: "the host refuses" expects one more record in a build that writes operation
        // records and none in the reduced build.
        EXPECT_EQ(Records().size() - recordsBefore, c.recorded && BuildTrait::WritesOperationRecords ? 1u : 0u);
        EXPECT_TRUE(host::ProjectsCreated().empty());
        EXPECT_FALSE(ProjectCreatedByImport);

        // The creation's own answer, as the preparation receives it.
        framework::ScriptedUser().ScriptFor("TFrmCreatePrj").Click("btnOk");
        // The creation is called straight with the work folder's part folders, so its own answer,
        // such as -5 from a refusing host, is checked apart from the import's -1.
        EXPECT_EQ(CreateProjectFromPackage(WorkFolder() + "XMGL\\", WorkFolder() + "ResFile\\"), c.answer);
        // Injections last until cleared, so both calls above see the case's injection and the next
        // case starts without it.
        host::ClearInjections();
    }
}

} // namespace
