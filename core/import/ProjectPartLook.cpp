#include "core/import/ProjectPartLook.h"

#include "core/DeleteFolderTree.h"
#include "core/HostApi.h"
#include "core/PackageBounds.h"

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StagingFolders.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XMLDocumentLook.h"

namespace tarnwick {

namespace {

bool IsXmlDocument(const std::string& name) {
    return rtl::LowerCase(rtl::ExtractFileExt(name)) == ".xml";
}

TPackageLook LookAtPartDocument(const std::string& file) {
    switch (xml::LookAtDocument(file, ProjectPartDocumentBounds)) {
    case xml::TDocumentLook::ListTooLong:
        return TPackageLook::TooManyPersons;
    case xml::TDocumentLook::TooLarge:
    case xml::TDocumentLook::TooManyElements:
    case xml::TDocumentLook::DocumentType:
        return TPackageLook::OutOfBounds;
    default:
        return TPackageLook::Within;
    }
}

// Every XML document below the folder, up to the first out of bounds; links are not entered.
TPackageLook LookAtFolder(const std::string& folder) {
    const std::string dir = rtl::IncludeTrailingPathDelimiter(folder);
    TPackageLook look = TPackageLook::Within;
    rtl::TSearchRec rec;
    for (int found = rtl::FindFirst(dir + "*.*", rtl::faAnyFile, rec);
         found == 0 && look == TPackageLook::Within; found = rtl::FindNext(rec)) {
        if (rec.Name == "." || rec.Name == ".." || (rec.Attr & rtl::faSymLink))
            continue;
        if (rec.Attr & rtl::faDirectory)
            look = LookAtFolder(dir + rec.Name);
        else if (IsXmlDocument(rec.Name))
            look = LookAtPartDocument(dir + rec.Name);
    }
    rtl::FindClose(rec);
    return look;
}

// The unpacked part is removed on every way out.
struct UnpackedPart {
    explicit UnpackedPart(std::string folder) : Folder(std::move(folder)) {}
    ~UnpackedPart() { DeleteFolderTree(Folder); }
    const std::string Folder;
};

TPackageLook LookAtPackedPart(const std::string& packageFolder) {
    const std::string archive = packageFolder + "XMGL.pck";
    if (!rtl::FileExists(archive))
        return TPackageLook::Within;
    // A hidden name of this process's, which no package entry has.
    const UnpackedPart part(packageFolder + rtl::StagingFolderName("XMGL.pck", 0, "reading") + "\\");
    sharemem::CountedText out;
    if (::ExtractFile(out.Var(), archive.c_str(), part.Folder.c_str()) != ExtractDone)
        return TPackageLook::Within;
    return LookAtFolder(part.Folder);
}

} // namespace

TPackageLook LookAtProjectPart(const std::string& packageFolder, int version) {
    if (version == 2)
        return LookAtPackedPart(packageFolder);
    const std::string folder = packageFolder + "XMGL\\";
    return rtl::DirectoryExists(folder) ? LookAtFolder(folder) : TPackageLook::Within;
}

} // namespace tarnwick
