/*
 * Decides where module results and unpacked items are written. Scratch folders are made by the
 * staging rule below ReducedResultFolder(), and their records are kept in one process-wide list
 * that is pruned whenever one is made or removed. Full-build results instead reuse a fixed folder
 * under CommonReaderFolder(), emptied each time. PackResult turns a filled folder into an archive
 * and removes the folder, and ItemFolder unpacks a packed item into scratch for the length of an
 * import.
 */
#include "host/modules/common/ResultPlace.h"

#include "host/HostState.h"
#include "host/modules/common/ModuleLibrary.h"

#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/rtl/StagingFolders.h"
#include "platform/rtl/Text.h"

#include <vector>

namespace host::modules {

namespace {

// The scratch folders this process made, recorded until they are gone, so that what a killed
// process leaves is swept at the next start. Their users remove them by path.
std::vector<rtl::TRecordedName>& ScratchRecords() {
    // Function-local, so built on first use and shared by every caller in the process.
    static std::vector<rtl::TRecordedName> records;
    return records;
}

// A record held on after its folder is gone would keep the process's list from being emptied, and
// from going when the process ends.
void ForgetRemovedScratchFolders() {
    // FileGetAttr answering -1 means the path no longer exists, so only records of folders already
    // removed are dropped.
    std::erase_if(ScratchRecords(), [](const rtl::TRecordedName& r) { return rtl::FileGetAttr(r.Path()) == -1; });
}

// A new, empty folder named by the staging rule.
rtl::TRecordedName NewScratchFolder(const std::string& name) {
    ForgetRemovedScratchFolders();
    return rtl::CreateStagingFolder(ReducedResultFolder(), name, rtl::WorkingMarker);
}

} // namespace

bool ReducedBuild() {
    return host::InstalledPluginBuild() == host::PluginBuild::Reduced;
}

std::string CommonReaderFolder() {
    return rtl::IncludeTrailingPathDelimiter(rtl::ProgramFolder()) + "~Vek~Temp\\CommonReader\\";
}

std::string ReducedResultFolder() {
    std::string folder = rtl::IncludeTrailingPathDelimiter(host::TempFolder("XMGL"));
    rtl::ForceDirectories(folder);
    return folder;
}

std::string FreshScratchFolder(const std::string& name) {
    ScratchRecords().push_back(NewScratchFolder(name));
    // Path() has no trailing separator; callers append file names directly to the answer.
    return ScratchRecords().back().Path() + "\\";
}

void RemoveScratchFolder(const std::string& folder) {
    host::detail::RemoveTree(folder);
    ForgetRemovedScratchFolders();
}

std::string FreshResultFolder(const std::string& name) {
    if (ReducedBuild()) {
        try {
            return FreshScratchFolder(name);
        } catch (const rtl::EInOutError& e) {
            throw EModuleFailure(ResultNotWritten, e.what());
        }
    }
    std::string folder = CommonReaderFolder() + name + "\\";
    // The fixed name is emptied first, so no file of an earlier result of this name is packed with
    // the new one.
    host::detail::RemoveTree(folder);
    if (!rtl::ForceDirectories(folder) && !rtl::DirectoryExists(folder))
        throw EModuleFailure(ResultNotWritten, "cannot create " + folder);
    return folder;
}

void FillOrRemove(const std::string& folder, const std::function<void()>& fill) {
    try {
        fill();
    } catch (...) {
        RemoveScratchFolder(folder);
        throw;
    }
}

std::string ResultFile(const std::string& name) {
    // Unlike FreshResultFolder, a file result goes into the build's folder itself, which is not
    // emptied first.
    std::string folder = ReducedBuild() ? ReducedResultFolder() : CommonReaderFolder();
    if (!rtl::ForceDirectories(folder) && !rtl::DirectoryExists(folder))
        throw EModuleFailure(ResultNotWritten, "cannot create " + folder);
    return folder + name;
}

std::string PackResult(const std::string& folder, const std::string& archiveName) {
    const std::string archive = ReducedResultFolder() + archiveName;
    // The old archive is deleted first, so a failed pack leaves no earlier archive under this
    // name.
    rtl::DeleteFile(archive);
    sharemem::CountedText out;
    // Packed under a temporary name whose leftover, and that of the tool beside it, a later start
    // sweeps.
    const bool packed = rtl::WriteReplacing(archive, [&](const std::string& temporary) {
        return ::CompressFile(out.Var(), folder.c_str(), temporary.c_str()) == 1;
    });
    // The folder goes whether or not packing succeeded, before any failure raises.
    RemoveScratchFolder(folder);
    if (!packed)
        throw EModuleFailure(ResultNotWritten, "cannot pack " + archive + ": " + out.Str());
    return archive;
}

ItemFolder::ItemFolder(const std::string& item) {
    if (rtl::DirectoryExists(item)) {
        m_path = rtl::IncludeTrailingPathDelimiter(item);
        return;
    }
    if (!rtl::FileExists(item))
        throw rtl::Exception("item not found: " + item);
    // The scratch name is made from the item's file name without its extension, e.g. "Data" for
    // "Data.pck"; m_recorded keeps the record while the holder lives.
    m_recorded = NewScratchFolder(rtl::ChangeFileExt(rtl::ExtractFileName(item), ""));
    m_scratch = m_recorded.Path() + "\\";
    sharemem::CountedText out;
    if (::ExtractFile(out.Var(), item.c_str(), m_scratch.c_str()) != 1) {
        // No holder is made, so none removes the folder.
        host::detail::RemoveTree(m_scratch);
        throw rtl::Exception("item does not unpack: " + item + ": " + out.Str());
    }
    m_path = m_scratch;
}

ItemFolder::~ItemFolder() {
    if (!m_scratch.empty())
        host::detail::RemoveTree(m_scratch);
}

std::string CurrentProjectSerial() {
    sharemem::CountedText serial;
    ::VekGetCurPrjSerial(serial.Var());
    return rtl::Trim(serial.Str());
}

std::string OpenProjectSerial() {
    std::string s = CurrentProjectSerial();
    if (s.empty())
        throw EModuleFailure(NoProjectOpen, "no project is open");
    return s;
}

bool HoldsFiles(const std::string& folder) {
    const std::string dir = rtl::IncludeTrailingPathDelimiter(folder);
    rtl::TSearchRec rec;
    bool found = false;
    // The search stops at the first file found; an empty sub-folder does not count, so a tree of
    // only empty folders answers false.
    for (int rc = rtl::FindFirst(dir + "*.*", rtl::faAnyFile, rec); rc == 0 && !found;
         rc = rtl::FindNext(rec)) {
        if (rec.Name == "." || rec.Name == ".." || (rec.Attr & rtl::faSymLink))
            continue;
        found = (rec.Attr & rtl::faDirectory) ? HoldsFiles(dir + rec.Name) : true;
    }
    rtl::FindClose(rec);
    return found;
}

} // namespace host::modules
