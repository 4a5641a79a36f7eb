/*
 * Reads what import preparation needs from a package document: the PrjInfo record into the shared
 * PackageProjectInfo and PackagePrjInfoExport, the PerUUIDs of the project's persons, and whether
 * the items of ExportItemInfo are only project information or touch no project module. Each reader
 * loads the document through ImportDocument. The item probes go through RequiredPackageItems, so a
 * document without ExportItemInfo raises instead of reading as empty. PrjInfoReader maps each
 * named PrjInfo attribute to a typed record field, and a number or date that does not parse
 * becomes 0.
 */
#include "core/import/PackageReaders.h"

#include "core/HostApi.h"
#include "core/Messages.h"
#include "core/ModuleItems.h"
#include "core/PackageDocument.h"
#include "core/import/ImportDocument.h"
#include "core/import/ImportState.h"
#include "core/import/LocalModule.h"
#include "core/import/PackageLook.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <optional>

namespace tarnwick {

namespace {

// Wraps one loaded document so that each record field is filled by one call naming its attribute;
// every call looks up PrjInfo again through ReadPrjInfoAttribute.
class PrjInfoReader {
public:
    explicit PrjInfoReader(const xml::TXMLDocument& doc) : m_doc(doc) {}

    void Text(const char* name, tarnwick::Text& field) const { field = Read(name); }
    void Date(const char* name, TDateTime& field) const {
        const std::string value = Read(name);
        double day = 0;
        // The value is parsed as a day number: "45000.5" gives 45000.5, while an empty or
        // non-numeric value such as "abc" gives 0.
        field = !value.empty() && rtl::TryStrToFloat(value, day) ? day : 0;
    }
    // A missing or non-integer value reads as 0, so "12" gives 12 and "x" gives 0.
    void Integer(const char* name, std::int32_t& field) const { field = rtl::StrToIntDef(Read(name), 0); }

private:
    std::string Read(const char* name) const {
        std::string value;
        ReadPrjInfoAttribute(m_doc, name, value);
        return value;
    }

    // Only a reference is held, so the reader must not outlive the document it was built on.
    const xml::TXMLDocument& m_doc;
};

// Fills each listed field of rec from the PrjInfo attribute of the same name; fields not listed
// here keep whatever they held.
void ReadProjectRecord(const PrjInfoReader& read, TVekPrjInfo& rec) {
    read.Text("PrjID", rec.PrjID);
    read.Text("PrjName", rec.PrjName);
    read.Text("PrjReportOrgan", rec.PrjReportOrgan);
    read.Text("AuditContent", rec.AuditContent);
    read.Text("PrjExecuteOrganID", rec.PrjExecuteOrganID);
    read.Text("PrjExecuteOrgan", rec.PrjExecuteOrgan);
    read.Text("AuditedCorpID", rec.AuditedCorpID);
    read.Text("AuditStyle", rec.AuditStyle);
    read.Text("PrjLevel", rec.PrjLevel);
    read.Text("PrjClass", rec.PrjClass);
    read.Text("SpecialClass", rec.SpecialClass);
    read.Text("OrgFunction", rec.OrgFunction);
    read.Date("PlanExecStartDate", rec.PlanExecStartDate);
    read.Date("PlanExecEndDate", rec.PlanExecEndDate);
    read.Integer("ValidWorkDays", rec.ValidWorkDays);
    read.Integer("PrjPersonsQuantity", rec.PrjPersonsQuantity);
    read.Text("AuditArea", rec.AuditArea);
    read.Integer("IsLeaderGive", rec.IsLeaderGive);
    read.Integer("IsGranted", rec.IsGranted);
    read.Integer("IsReport", rec.IsReport);
    read.Text("ProjectRely", rec.ProjectRely);
    read.Text("AuditObject", rec.AuditObject);
    read.Text("AuditEmphasis", rec.AuditEmphasis);
    read.Text("ReMark", rec.ReMark);
    read.Text("AuditedCorpName", rec.AuditedCorpName);
    read.Date("LastAuditDate", rec.LastAuditDate);
    read.Text("LastAuditOrg", rec.LastAuditOrg);
    read.Text("AuthorizedField", rec.AuthorizedField);
    read.Text("SupervisorOrg", rec.SupervisorOrg);
    read.Text("AuditSpan", rec.AuditSpan);
    read.Integer("IsIndividual", rec.IsIndividual);
    read.Text("STATTARGENAME", rec.STATTARGENAME);
    read.Text("STATTARGEID", rec.STATTARGEID);
}

} // namespace

void ReadPrjInfoAttribute(const xml::TXMLDocument& doc, const std::string& name, std::string& value) {
    value = PackageAttributeText(FindRootNode(doc, PrjInfoNode), name);
}

void ReadPackageProjectInfo(const std::string& xmlFile) {
    // Both are emptied first, so a document that fails to load leaves no values behind from an
    // earlier package.
    ResetPrjInfoRecord(PackageProjectInfo);
    PackagePrjInfoExport.clear();
    const xml::TXMLDocument* doc = nullptr;
    try {
        // ImportDocument hands back a reference; its address is kept so the document can be used
        // after the try block.
        doc = &ImportDocument(xmlFile);
    } catch (const rtl::Exception&) {
        ShowInfo(UnopenedDocumentText);
        return;
    }
    const PrjInfoReader read(*doc);
    ReadProjectRecord(read, PackageProjectInfo);
    ReadPrjInfoAttribute(*doc, "PrjInfoExport", PackagePrjInfoExport);
    // In working style 1 the export flag is forced to FALSE, whatever the package says.
    if (VekGetWorkingStyle() == 1)
        PackagePrjInfoExport = "FALSE";
}

void ReadPackagePersons(const std::string& xmlFile, std::vector<std::string>& persons) {
    // Every exception is caught here, not only rtl::Exception, so a load failure and a bad person
    // entry both just end the list.
    try {
        for (const xml::TXMLNode& person : PackagePersons(FindProjectPersons(ImportDocument(xmlFile))))
            persons.push_back(PackageAttributeText(person, "PerUUID"));
    } catch (...) {
        // The persons read so far are all the preparation gets.
    }
}

std::vector<xml::TXMLNode> RequiredPackageItems(const xml::TXMLDocument& doc) {
    // The check comes first so that a document lacking ExportItemInfo raises; an empty item list
    // would otherwise make the all_of below answer true.
    if (FindRootNode(doc, ExportItemInfoNode).IsNull())
        throw rtl::Exception("The package document has no " + std::string(ExportItemInfoNode));
    return PackageItems(doc);
}

bool PackageHasOnlyProjectInfo(const std::string& xmlFile) {
    const std::vector<xml::TXMLNode> items = RequiredPackageItems(ImportDocument(xmlFile));
    // all_of is true on an empty range, so a package with no items counts as project information
    // only; any item without a local module makes the answer false.
    return std::all_of(items.begin(), items.end(), [](const xml::TXMLNode& item) {
        const std::optional<TLocalModule> module = FindLocalModule(item);
        return module && module->ModCaption == ProjectInfoItem;
    });
}

bool PackageIsProjectFree(const std::string& xmlFile, bool& hasMaterials) {
    bool projectFree = true;
    for (const xml::TXMLNode& item : RequiredPackageItems(ImportDocument(xmlFile))) {
        const std::optional<TLocalModule> module = FindLocalModule(item);
        // An item with no local module, or whose module does not work on a project, leaves the
        // answer untouched.
        if (!module || !WorksOnProject(*module))
            continue;
        projectFree = false;
        // hasMaterials is only ever set, never cleared, so the caller's starting value carries
        // through.
        if (module->ModCaption == ProjectMaterialsItem)
            hasMaterials = true;
    }
    return projectFree;
}

bool OpenPackageProject(const std::string& prjId) {
    const sharemem::CountedText id(prjId);
    // The result of VekOpenProject is not looked at; the caller in preparation checks the open
    // project's serial afterwards instead.
    VekOpenProject(id.Get(), 1);
    return true;
}

} // namespace tarnwick
