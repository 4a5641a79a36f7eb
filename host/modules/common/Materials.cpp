/*
 * Lists, exports, imports, packs and archives the open project's materials folder. Listing walks
 * the tree recursively, skips symbolic links and sorts the relative paths. Export copies the tree
 * into a fresh result folder, which the reduced build packs. Import opens an item as a folder
 * through ItemFolder and places each file with a replacing move or copy. PackResourceMaterials
 * looks resource ids up in the project database and packs only captions that name a plain file
 * directly in the materials folder; each filled folder goes through FillOrRemove, so a copy that
 * raises leaves no partial result.
 */
#include "host/modules/common/Materials.h"

#include "host/HostState.h"
#include "host/modules/common/ModuleLibrary.h"
#include "host/modules/common/ResultPlace.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <set>

namespace host::modules {

namespace {

// Splits on either separator and drops blank pieces: "1@&@ 2,,3" gives "1", "2", "3". After "@&@"
// the loop's own ++i skips the third character.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::string piece;
    auto flush = [&] {
        std::string id = rtl::Trim(piece);
        if (!id.empty())
            ids.push_back(id);
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "@&@") == 0) {
            flush();
            i += 2;
        } else if (text[i] == ',') {
            flush();
        } else {
            piece += text[i];
        }
    }
    flush();
    return ids;
}

// Only a name with no path separator or drive colon, and not "." or "..", is taken, so a caption
// names a file directly in the materials folder.
bool IsBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// Appends each file's path relative to folder, with "\" after each folder name, e.g. "sub\a.txt";
// symbolic links, to files or to folders, are skipped.
void ListFiles(const std::string& folder, const std::string& prefix, std::vector<std::string>& files) {
    const std::string dir = rtl::IncludeTrailingPathDelimiter(folder);
    rtl::TSearchRec rec;
    for (int rc = rtl::FindFirst(dir + "*.*", rtl::faAnyFile, rec); rc == 0; rc = rtl::FindNext(rec)) {
        if (rec.Name == "." || rec.Name == ".." || (rec.Attr & rtl::faSymLink))
            continue;
        if (rec.Attr & rtl::faDirectory)
            ListFiles(dir + rec.Name, prefix + rec.Name + "\\", files);
        else
            files.push_back(prefix + rec.Name);
    }
    rtl::FindClose(rec);
}

// Each file of from takes the place of the file of its name below to in one rename, so that a
// failure or a killed process leaves the old file or the new one, never a part of either. Files
// unpacked for this import alone are moved, which spares their second write; a folder the module was
// given is copied, since the wizard may import it again.
void PlaceMaterials(const std::string& from, const std::string& to, bool move) {
    const std::string src = rtl::IncludeTrailingPathDelimiter(from);
    const std::string dst = rtl::IncludeTrailingPathDelimiter(to);
    if (!rtl::ForceDirectories(dst) && !rtl::DirectoryExists(dst))
        throw rtl::EInOutError("the folder \"" + dst + "\" cannot be created");
    // Entries are gathered and the search is closed before any file is moved or copied, so the
    // folder is not changed while it is being searched.
    std::vector<rtl::TSearchRec> entries;
    rtl::TSearchRec rec;
    for (int rc = rtl::FindFirst(src + "*.*", rtl::faAnyFile, rec); rc == 0; rc = rtl::FindNext(rec))
        if (rec.Name != "." && rec.Name != ".." && !(rec.Attr & rtl::faSymLink))
            entries.push_back(rec);
    rtl::FindClose(rec);
    for (const rtl::TSearchRec& entry : entries) {
        if (entry.Attr & rtl::faDirectory)
            PlaceMaterials(src + entry.Name, dst + entry.Name, move);
        else if (move)
            rtl::MoveFileReplacing(src + entry.Name, dst + entry.Name);
        else
            rtl::CopyFileReplacing(src + entry.Name, dst + entry.Name);
    }
}

} // namespace

std::vector<std::string> MaterialFiles() {
    std::vector<std::string> files;
    ListFiles(host::ProjectMaterialsFolder(OpenProjectSerial()), "", files);
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ItemFiles(const std::string& item) {
    std::vector<std::string> files;
    // A packed item is listed, not unpacked: the page is built for every item that names it.
    if (rtl::DirectoryExists(item))
        ListFiles(item, "", files);
    else
        files = host::detail::PackedFiles(item);
    std::sort(files.begin(), files.end());
    return files;
}

std::string ExportMaterials() {
    const std::string source = host::ProjectMaterialsFolder(OpenProjectSerial());
    // An empty folder, or one holding only empty folders, exports nothing.
    if (!HoldsFiles(source))
        return NothingSelected;
    const std::string folder = FreshResultFolder("ResFile");
    FillOrRemove(folder, [&] { host::detail::CopyTree(source, folder); });
    return ReducedBuild() ? PackResult(folder, "ResFile.pck") : folder;
}

std::int32_t ImportMaterials(const std::string& item) {
    const std::string target = host::ProjectMaterialsFolder(OpenProjectSerial());
    ItemFolder folder(item);
    if (!HoldsFiles(folder.Path()))
        return ImportNothing;
    // The holder's destructor removes an unpacked scratch folder only after placing, whether or
    // not placing raises.
    PlaceMaterials(folder.Path(), target, folder.Unpacked());
    return ImportDone;
}

std::string PackResourceMaterials(const std::string& resIds) {
    // Without a project open no id names a material.
    const std::string serial = CurrentProjectSerial();
    if (serial.empty())
        return "";
    const std::string source = host::ProjectMaterialsFolder(serial);
    host::Database db;
    db.Open(host::ProjectDatabasePath(serial), false);
    // A set drops ids that name the same caption and keeps the names sorted.
    std::set<std::string> names;
    for (const std::string& id : SplitIds(resIds))
        for (const auto& row : db.Query("select ResCaption from Vek_ResTrv where ResID = ? and ResTypeName = "
                                        "'DGGL_ZL'",
                                        {id}))
            if (IsBareFileName(row.at(0)) && rtl::FileExists(source + row.at(0)) &&
                !(rtl::FileGetAttr(source + row.at(0)) & rtl::faSymLink))
                names.insert(row.at(0));
    if (names.empty())
        return "";
    // Files are copied into a scratch folder, which PackResult removes after packing.
    std::string scratch = FreshScratchFolder("ResIDs");
    FillOrRemove(scratch, [&] {
        for (const std::string& name : names)
            rtl::WriteFileBytes(scratch + name, rtl::ReadFileBytes(source + name));
    });
    return PackResult(scratch, "ResFile.pck");
}

std::string ArchiveMaterials() {
    const std::string source = host::ProjectMaterialsFolder(OpenProjectSerial());
    if (!HoldsFiles(source))
        return "";
    const std::string folder = CommonReaderFolder() + "ResFile\\";
    // The folder is emptied first, so files of an earlier archive do not stay beside the new ones.
    host::detail::RemoveTree(folder);
    rtl::ForceDirectories(folder);
    FillOrRemove(folder, [&] { host::detail::CopyTree(source, folder); });
    return folder;
}

} // namespace host::modules
