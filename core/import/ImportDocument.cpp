#include "core/import/ImportDocument.h"

#include "core/PackageBounds.h"
#include "core/PackageDocument.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/xml/XMLDocError.h"

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string_view>

namespace tarnwick {

namespace {

// Which file a document was loaded from, as it stood then.
struct FileStamp {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileStamp Of(const std::string& path) {
        FileStamp stamp;
        stamp.path = path;
        struct stat st {};
        if (::stat(rtl::ToNativePath(path).c_str(), &st) == 0) {
            stamp.device = st.st_dev;
            stamp.inode = st.st_ino;
            stamp.size = st.st_size;
            stamp.modified = st.st_mtim;
        }
        return stamp;
    }

    bool operator==(const FileStamp& other) const {
        return path == other.path && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct KeptDocument {
    FileStamp stamp;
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
    bool operator()(int depth, std::string_view name) {
        if (depth == 1) {
            m_inProject = !m_projectSeen && name == PrjInfoNode;
            m_projectSeen = m_projectSeen || m_inProject;
            m_inItems = !m_itemsSeen && name == ExportItemInfoNode;
            m_itemsSeen = m_itemsSeen || m_inItems;
            m_inPersons = false;
        } else if (depth == 2) {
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
    switch (xml::LookAtDocument(xmlFile, PackageDocumentBounds, std::ref(counter))) {
    case xml::TDocumentLook::Within:
        return TPackageLook::Within;
    case xml::TDocumentLook::Stopped:
        return counter.Verdict();
    case xml::TDocumentLook::Unreadable:
    case xml::TDocumentLook::DocumentType:
        return TPackageLook::Unreadable;
    default:
        return TPackageLook::OutOfBounds;
    }
}

} // namespace

TPackageLook LoadImportDocument(const std::string& xmlFile) {
    ForgetImportDocument();
    const FileStamp stamp = FileStamp::Of(xmlFile);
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
    Kept() = {stamp, std::move(doc)};
    return look;
}

const xml::TXMLDocument& ImportDocument(const std::string& xmlFile) {
    KeptDocument& kept = Kept();
    if (kept.doc && kept.stamp == FileStamp::Of(xmlFile))
        return *kept.doc;
    if (LoadImportDocument(xmlFile) != TPackageLook::Within)
        throw xml::EXMLDocError(xmlFile + ": no package document within the bounds of one");
    return *Kept().doc;
}

void ForgetImportDocument() {
    Kept() = {};
}

} // namespace tarnwick
