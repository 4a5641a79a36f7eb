/*
 * Checks each XML document under a project part folder against ProjectPartDocumentBounds and turns
 * the first failing result into a TPackageLook. The walk recurses into subfolders, skips links and
 * files that are not XML, and stops as soon as a document is out of bounds. An unreadable document
 * passes as Within.
 */
#include "core/import/ProjectPartLook.h"

#include "core/PackageBounds.h"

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
    // Within and Unreadable both pass, and ListTooLong becomes TooManyPersons; any other outcome
    // falls through to OutOfBounds.
    switch (xml::LookAtDocument(file, ProjectPartDocumentBounds)) {
    case xml::TDocumentLook::Within:
    // A malformed part is the host's to refuse as it refuses any part it cannot read.
    case xml::TDocumentLook::Unreadable:
        return TPackageLook::Within;
    case xml::TDocumentLook::ListTooLong:
        return TPackageLook::TooManyPersons;
    default:
        return TPackageLook::OutOfBounds;
    }
}

} // namespace

TPackageLook LookAtProjectPartFolder(const std::string& folder) {
    const std::string dir = rtl::IncludeTrailingPathDelimiter(folder);
    TPackageLook look = TPackageLook::Within;
    rtl::TSearchRec rec;
    for (int found = rtl::FindFirst(dir + "*.*", rtl::faAnyFile, rec);
         found == 0 && look == TPackageLook::Within; found = rtl::FindNext(rec)) {
        if (rec.Name == "." || rec.Name == ".." || (rec.Attr & rtl::faSymLink))
            continue;
        if (rec.Attr & rtl::faDirectory)
            look = LookAtProjectPartFolder(dir + rec.Name);
        else if (IsXmlDocument(rec.Name))
            look = LookAtPartDocument(dir + rec.Name);
    }
    // Closed on every path out of the loop, including an early stop.
    rtl::FindClose(rec);
    return look;
}

} // namespace tarnwick
