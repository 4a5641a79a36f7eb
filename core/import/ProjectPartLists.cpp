/*
 * Tells whether any XML document in a package's project part holds a list longer than maxEntries.
 * The part is made readable through ProjectPartFolder, which unpacks a version-2 archive only for
 * the duration of the call. Each directory is walked recursively, and the walk stops at the first
 * document found too long.
 */
#include "core/import/ProjectPartLists.h"

#include "core/import/ProjectPart.h"

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XMLListLength.h"

namespace tarnwick {

namespace {

bool IsXmlDocument(const std::string& name) {
    return rtl::LowerCase(rtl::ExtractFileExt(name)) == ".xml";
}

// Every XML document below the folder; links are not entered.
bool FolderHoldsListLongerThan(const std::string& folder, std::size_t maxEntries) {
    const std::string dir = rtl::IncludeTrailingPathDelimiter(folder);
    bool longer = false;
    rtl::TSearchRec rec;
    // The loop condition ends the walk at the first long list and leaves the rest unvisited;
    // FindClose runs afterwards either way.
    for (int found = rtl::FindFirst(dir + "*.*", rtl::faAnyFile, rec); found == 0 && !longer;
         found = rtl::FindNext(rec)) {
        // The "." and ".." entries are skipped so that the walk does not recurse into the folder
        // itself or its parent.
        if (rec.Name == "." || rec.Name == ".." || (rec.Attr & rtl::faSymLink))
            continue;
        if (rec.Attr & rtl::faDirectory)
            longer = FolderHoldsListLongerThan(dir + rec.Name, maxEntries);
        else if (IsXmlDocument(rec.Name))
            longer = xml::HoldsListLongerThan(dir + rec.Name, maxEntries);
    }
    rtl::FindClose(rec);
    return longer;
}

} // namespace

bool ProjectPartHoldsListLongerThan(const std::string& packageFolder, int version, std::size_t maxEntries) {
    const ProjectPartFolder part(packageFolder, version);
    // A part that is missing or does not unpack holds no list, so the answer is false.
    return !part.Path().empty() && FolderHoldsListLongerThan(part.Path(), maxEntries);
}

} // namespace tarnwick
