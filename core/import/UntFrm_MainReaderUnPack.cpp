/*
 * Runs the import wizard form. ShowImportWizard creates it, sets it up for preview or import,
 * shows it modally and points the global Frm_MainReaderUnPack at it meanwhile. On show, the form
 * reads the package document's items and adds one tab for each, handing each tab to its module
 * library's import procedure. Each tab stores what the import later needs in its tag, hint and
 * help keyword. The next button turns every tab, hidden ones included, back into items for
 * RunPackageImport, and closing the form releases the module tabs.
 */
#include "core/import/UntFrm_MainReaderUnPack.h"

#include "core/Messages.h"
#include "core/ModuleCalls.h"
#include "core/ModuleItems.h"
#include "core/ModuleTabs.h"
#include "core/PackageDocument.h"
#include "core/export/FormComponents.h"
#include "core/import/ImportForms.h"
#include "core/import/ImportRun.h"

#include "controls/button/LuBitBtn.h"
#include "controls/tabs/LuPageControl.h"

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Text.h"

#include <memory>
#include <vector>

namespace tarnwick {

// Set only while ShowImportWizard's form is open, and cleared on every way out of that function,
// including an exception.
TFrm_MainReaderUnPack* Frm_MainReaderUnPack = nullptr;

namespace {

constexpr char PreviewCaption[] = "Velmora 预览";

} // namespace

TFrm_MainReaderUnPack::TFrm_MainReaderUnPack(framework::TComponent* owner) : framework::TForm(owner) {}

void TFrm_MainReaderUnPack::Loaded() {
    framework::TForm::Loaded();
    // The components are looked up by name once the form's stream has loaded; the handlers below
    // rely on these pointers, so Loaded must run before them.
    m_pageImport = &FormComponent<lu::TLuPageControl>(*this, "PageImport");
    m_btnHorzNext = &FormComponent<lu::TLuBitBtn>(*this, "btnHorzNext");
}

void TFrm_MainReaderUnPack::FormShow(framework::TObject*) {
    LoadPackage();
}

void TFrm_MainReaderUnPack::FormClose(framework::TObject*, framework::TCloseAction&) {
    ReleaseModuleTabs(*m_pageImport, 0);
}

void TFrm_MainReaderUnPack::LoadPackage() {
    // Tabs from an earlier show are cleared so that showing the form again does not duplicate
    // them.
    ClearTabSheets(*m_pageImport);
    const std::string xmlFile = m_packageFolder + PackageDocumentName;
    if (rtl::FileExists(xmlFile))
        BuildImportTabs(xmlFile);
    else
        ShowInfo("选择文件不存在，请检查后导入！");
    // This runs even when no document was found; it then finds no pages and changes nothing.
    HidePersonnelTab();
}

// Only items read whole get a tab: no module library is handed a tab with partial values.
void TFrm_MainReaderUnPack::BuildImportTabs(const std::string& xmlFile) {
    const TImportItems read = ReadImportItems(xmlFile, m_packageFolder);
    for (const TImportItem& item : read.Items) {
        lu::TLuTabSheet& tab = AddModuleTab(item);
        // An m_importFlag of 0 is the preview setting made by ShowImportWizard, passed on as the
        // third argument.
        const TModuleCallTarget target = ModuleCallTargetOf(item, m_packageFolder, m_importFlag == 0);
        CallModuleImportProc(item.ModDllFile, target.EntryID, target.Path, &tab);
    }
    // Reading errors are shown once, after all tabs are built, and text that trims to empty is not
    // shown.
    if (!rtl::Trim(read.Errors).empty())
        ShowInfo(read.Errors);
    if (m_pageImport->GetPageCount() > 0)
        m_pageImport->SetActivePageIndex(0);
}

lu::TLuTabSheet& TFrm_MainReaderUnPack::AddModuleTab(const TImportItem& item) {
    // The tab is created with m_pageImport as its owner, so no delete follows here and only a
    // reference is handed back.
    auto* tab = new lu::TLuTabSheet(m_pageImport);
    tab->SetName("ImportTab" + std::to_string(item.Index));
    // Tag, hint and help keyword carry the entry, library and application file, so ItemOfTab can
    // rebuild the item from the tab alone.
    tab->SetTag(item.EntryID);
    tab->SetHint(item.ModDllFile);
    tab->SetHelpKeyword(item.AppFileName);
    tab->SetCaption(item.Caption);
    tab->SetPageControl(m_pageImport);
    return *tab;
}

// Only the fields AddModuleTab stored are rebuilt; Index and the other fields stay at their
// defaults.
TImportItem TFrm_MainReaderUnPack::ItemOfTab(const lu::TLuTabSheet& tab) {
    TImportItem item;
    item.Caption = tab.Caption();
    item.EntryID = static_cast<std::int32_t>(tab.Tag());
    item.ModDllFile = tab.Hint();
    item.AppFileName = tab.HelpKeyword();
    return item;
}

// A tab's caption is its local module's, never the package's: no other module hides behind it.
void TFrm_MainReaderUnPack::HidePersonnelTab() {
    lu::TLuTabSheet* firstOther = nullptr;
    for (int i = 0; i < m_pageImport->GetPageCount(); ++i) {
        lu::TLuTabSheet* page = m_pageImport->GetPage(i);
        // The personnel tab is hidden, not removed, so btnHorzNextClick still imports it.
        if (page->Caption() == SystemPersonnelItem)
            page->SetTabVisible(false);
        else if (!firstOther)
            firstOther = page;
    }
    // The first visible tab becomes active, because the active page set in BuildImportTabs may be
    // the hidden one.
    if (firstOther)
        m_pageImport->SetActivePage(firstOther);
}

// Hidden tabs are imported too: the personnel tab of a user who may not see it.
void TFrm_MainReaderUnPack::btnHorzNextClick(framework::TObject*) {
    std::vector<TImportItem> tabs;
    for (int i = 0; i < m_pageImport->GetPageCount(); ++i)
        tabs.push_back(ItemOfTab(*m_pageImport->GetPage(i)));
    RunPackageImport(this, tabs, m_packageFolder, m_userKind);
}

void ShowImportWizard(const std::string& packageFolder, const std::string& userKind, bool preview) {
    std::unique_ptr<TFrm_MainReaderUnPack> form(
        framework::CreateForm<TFrm_MainReaderUnPack>(framework::Application()));
    // This scope guard is declared after form, so the global is cleared before the form is
    // deleted, whether ShowModal returns or throws.
    struct Current {
        explicit Current(TFrm_MainReaderUnPack* form) { Frm_MainReaderUnPack = form; }
        ~Current() { Frm_MainReaderUnPack = nullptr; }
    } current(form.get());
    if (preview) {
        // A preview has no next button, so it cannot start the import.
        form->btnHorzNext().SetVisible(false);
        form->SetImportFlag(0);
        form->SetCaption(PreviewCaption);
    } else {
        form->SetImportFlag(1);
    }
    // Set before ShowModal, because FormShow reads the folder when the form appears.
    form->SetPackageFolder(packageFolder);
    form->SetUserKind(userKind);
    form->ShowModal();
}

namespace {
// Registers the class and binds the handler names used by the form's stream to these methods; this
// runs during static initialisation.
[[maybe_unused]] const auto registerForm =
    framework::RegisterClass<TFrm_MainReaderUnPack, framework::TForm>("TFrm_MainReaderUnPack")
        .Handler("FormShow", &TFrm_MainReaderUnPack::FormShow)
        .Handler("FormClose", &TFrm_MainReaderUnPack::FormClose)
        .Handler("btnHorzNextClick", &TFrm_MainReaderUnPack::btnHorzNextClick);
} // namespace

} // namespace tarnwick
