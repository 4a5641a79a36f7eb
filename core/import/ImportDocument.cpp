/*
 * Holds one package document for the import under way, in a function-local static.
 * LoadImportDocument first streams through the file with a ListCounter, and loads it only when the
 * pass finds nothing out of bounds. It keeps the loaded document with the file's path and stamp.
 * ImportDocument hands that back while both still match, and reloads otherwise.
 * ForgetImportDocument drops it.
 */
#include "core/import/ImportDocument.h"

#include "core/PackageBounds.h"
#include "core/PackageDocument.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/xml/XMLDocError.h"

#include <functional>
#include <memory>
#include <string_view>

namespace tarnwick {

namespace {

// The document and the file it was loaded from, as that stood then.
struct KeptDocument {
    std::string path;
    rtl::TFileStamp stamp;
    std::unique_ptr<xml::TXMLDocument> doc;
};

KeptDocument& Kept() {
    static KeptDocument kept;
    return kept;
}

// Counts the lists the import bounds one by one, as the readers find them: the items of the first
// ExportItemInfo, and the PrjPer elements of the first PrjPerInfo of the first PrjInfo.
class ListCounter {
public:
    bool operator()(const xml::TElementStart& element) {
        const int depth = element.Depth();
        const std::string_view name = element.Name();
        // A top-level element enters a list only if it is the first of its name. A second PrjInfo
        // or ExportItemInfo clears the flag, and every top-level element ends the persons list.
        if (depth == 1) {
            m_inProject = !m_projectSeen && name == PrjInfoNode;
            m_projectSeen = m_projectSeen || m_inProject;
            m_inItems = !m_itemsSeen && name == ExportItemInfoNode;
            m_itemsSeen = m_itemsSeen || m_inItems;
            m_inPersons = false;
        } else if (depth == 2) {
            // Counting goes on until the limit is passed: with a limit of 3, the fourth item stops
            // the pass.
            if (m_inItems && ++m_items > MaxPackageItems)
                return Stop(TPackageLook::TooManyItems);
            m_inPersons = m_inProject && !m_personsSeen && name == PrjPerInfoNode;
            m_personsSeen = m_personsSeen || m_inPersons;
        } else if (depth == 3 && m_inPersons && name == PrjPerNode && ++m_persons > MaxPackagePersons) {
            return Stop(TPackageLook::TooManyPersons);
        }
        return true;
    }

    TPackageLook Verdict() const { return m_verdict; }

private:
    bool Stop(TPackageLook verdict) {
        m_verdict = verdict;
        return false;
    }

    bool m_projectSeen = false, m_inProject = false;
    bool m_personsSeen = false, m_inPersons = false;
    bool m_itemsSeen = false, m_inItems = false;
    std::size_t m_items = 0, m_persons = 0;
    TPackageLook m_verdict = TPackageLook::Within;
};

TPackageLook Look(const std::string& xmlFile) {
    ListCounter counter;
    // std::ref hands over the counter itself, so Verdict below reads the counts this pass made
    // rather than a copy's.
    switch (xml::LookAtDocument(xmlFile, PackageDocumentBounds, std::ref(counter))) {
    case xml::TDocumentLook::Within:
        return TPackageLook::Within;
    case xml::TDocumentLook::Stopped:
        return counter.Verdict();
    case xml::TDocumentLook::Unreadable:
    case xml::TDocumentLook::DocumentType:
        return TPackageLook::Unreadable;
    // Any other outcome of the look counts as too large for a real package.
    default:
        return TPackageLook::OutOfBounds;
    }
}

} // namespace

TPackageLook LoadImportDocument(const std::string& xmlFile) {
    // Cleared first, so a refused or unreadable file leaves no earlier document to be returned.
    ForgetImportDocument();
    // The stamp is taken before reading, so a file changed during the look fails the later stamp
    // check and is reloaded.
    const rtl::TFileStamp stamp = rtl::FileStampOf(xmlFile);
    const TPackageLook look = Look(xmlFile);
    if (look != TPackageLook::Within)
        return look;
    auto doc = std::make_unique<xml::TXMLDocument>();
    try {
        doc->LoadFromFile(xmlFile);
    } catch (const rtl::Exception&) {
        return TPackageLook::Unreadable;
    }
    xml::TXMLDocOptions options = doc->Options();
    options.Exclude(xml::doNodeAutoCreate);
    doc->SetOptions(options);
    Kept() = {xmlFile, stamp, std::move(doc)};
    return look;
}

const xml::TXMLDocument& ImportDocument(const std::string& xmlFile) {
    KeptDocument& kept = Kept();
    // Reused only when the same path still carries the same stamp; any change loads it again
    // through the bounds check.
    if (kept.doc && kept.path == xmlFile && kept.stamp == rtl::FileStampOf(xmlFile))
        return *kept.doc;
    if (LoadImportDocument(xmlFile) != TPackageLook::Within)
        throw xml::EXMLDocError(xmlFile + ": no package document within the bounds of one");
    return *Kept().doc;
}

void ForgetImportDocument() {
    Kept() = {};
}

} // namespace tarnwick
