#include "core/import/ProjectPartLook.h"

#include "core/PackageBounds.h"
#include "core/import/ProjectPart.h"

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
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

} // namespace

TPackageLook LookAtProjectPart(const std::string& packageFolder, int version) {
    const ProjectPartFolder part(packageFolder, version);
    return part.Path().empty() ? TPackageLook::Within : LookAtFolder(part.Path());
}

} // namespace tarnwick
