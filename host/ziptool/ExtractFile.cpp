/*
 * Unpacks a ZIP archive into a destination folder, checking everything before anything is written.
 * The archive is opened once with consistency checks to list and check every entry against the
 * tool's settings and the destination's path lengths. The package budget is then claimed and the
 * destination's existing names and free space are checked. A staging folder beside the destination
 * then receives every folder of the name tree, and worker threads inflate the files into it. Its
 * content is moved into place and the claim settled. Each failure is marked as the archive's or
 * the destination's, which ExtractArchive turns into a TExtractResult and a message, while
 * ListArchiveFiles runs only the archive checks and the claim.
 */
#include "host/ziptool/VekZipTool.h"

#include "host/ziptool/ArchiveEntries.h"
#include "host/ziptool/CaughtError.h"
#include "host/ziptool/PackageBudget.h"
#include "host/ziptool/StagingFolder.h"
#include "host/ziptool/ZipToolSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/OpenFolder.h"
#include "platform/rtl/Paths.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace host {

namespace {

// Each worker's copy buffer, sized on the first file that has data, so a worker that only creates
// empty files never allocates it.
constexpr std::size_t kCopyBuffer = 256 * 1024;
// WorkerCount divides the files' total declared size by this: 10 MiB of files gives 2 workers,
// before the clamp.
constexpr std::uint64_t kBytesPerWorker = std::uint64_t(4) << 20;

struct ArchiveCloser {
    // zip_discard closes without writing anything back; every archive here is opened read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

// On failure the pointer is empty and error holds the reason; on success error is left as it was.
// libzip gives the open error only as a code, so a zip_error_t is built from it just for its text
// and finalised again.
ArchivePtr OpenArchive(const std::string& archivePath, int flags, std::string& error) {
    int errorCode = 0;
    zip_t* opened = zip_open(rtl::ToNativePath(archivePath).c_str(), flags, &errorCode);
    if (opened == nullptr) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, errorCode);
        error = "\"" + archivePath + "\" is not a readable archive: " + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
    }
    return ArchivePtr(opened);
}

// A failure and whose it is: the archive's, or the destination's.
struct Failure {
    // The default, Done with no reason, stands for success.
    TExtractResult result = TExtractResult::Done;
    std::string reason;

    static Failure Archive(std::string reason) { return {TExtractResult::ArchiveRefused, std::move(reason)}; }
    static Failure Destination(std::string reason) {
        return {TExtractResult::DestinationFailed, std::move(reason)};
    }
    // Success is tested by the reason, not the result, so every real failure must carry a
    // non-empty text.
    explicit operator bool() const { return !reason.empty(); }
};

// The check helpers answer "" when a check passes; an empty reason maps to no failure.
Failure ArchiveFailure(std::string reason) {
    return reason.empty() ? Failure() : Failure::Archive(std::move(reason));
}

Failure DestinationFailure(std::string reason) {
    return reason.empty() ? Failure() : Failure::Destination(std::move(reason));
}

// A destDir that is an existing folder or is missing passes; only one that names a file is
// refused.
Failure CheckArguments(const std::string& archivePath, const std::string& destDir) {
    if (archivePath.empty() || !rtl::FileExists(archivePath))
        return Failure::Archive("the archive \"" + archivePath + "\" does not exist");
    if (destDir.empty())
        return Failure::Destination("no destination folder given");
    if (rtl::FileExists(destDir))
        return Failure::Destination("the destination \"" + destDir + "\" is a file");
    return {};
}

// What the archive holds, checked against itself and the tool's bounds, wherever it goes.
Failure CheckContent(zip_t* archive, std::vector<UnpackEntry>& entries, TNameTree& tree) {
    const TZipToolSettings settings = ZipToolSettings();
    // The count is checked before ListEntries, so an archive declaring too many entries is refused
    // before any entry is read.
    if (Failure failure = ArchiveFailure(CheckEntryCount(zip_get_num_entries(archive, 0), settings)))
        return failure;
    if (Failure failure = ArchiveFailure(ListEntries(archive, entries)))
        return failure;
    if (Failure failure = ArchiveFailure(CheckTotalSize(entries, settings)))
        return failure;
    // entries and tree are outputs that the later steps use; names are checked last, once the
    // listing and the total size have passed.
    return ArchiveFailure(CheckNames(entries, tree));
}

// What the archive holds, checked against itself, the tool's bounds and the destination's paths.
Failure CheckArchive(zip_t* archive, const std::string& destDir, std::vector<UnpackEntry>& entries,
                     TNameTree& tree) {
    if (Failure failure = CheckContent(archive, entries, tree))
        return failure;
    // Every name must fit below the staging folder too, where it is written first.
    const std::size_t root = std::max(rtl::ToNativePath(rtl::IncludeTrailingPathDelimiter(destDir)).size(),
                                      TStagingFolder::LongestContentPath(destDir));
    // root is the longer of the two prefixes a name can be written below, the destination itself
    // with its separator or the longest staging content path, so each name is measured against the
    // worse case.
    return ArchiveFailure(CheckPathLengths(entries, root));
}

// What is already at the destination, and the room it has.
Failure CheckDestination(const std::string& destDir, const std::vector<UnpackEntry>& entries, const TNameTree& tree) {
    // Names already in the way are reported before any lack of room.
    if (Failure failure = DestinationFailure(CheckExisting(destDir, tree)))
        return failure;
    return DestinationFailure(CheckFreeSpace(destDir, entries, tree));
}

// Every folder of the tree below content, each made and entered by name once.
Failure CreateFolders(const std::string& content, const TNameTree& tree) {
    // The walk moves one open handle down and up by name, so each folder is created relative to
    // its parent and no full path is built.
    rtl::TOpenFolder folder = rtl::TOpenFolder::Open(content);
    if (!folder.IsOpen())
        return Failure::Destination("the staging folder \"" + content + "\" cannot be opened");
    // A stack of sibling cursors, one per level being walked; the top is the next node at the
    // current depth. Example: root holds folder a, then file f, and a holds folder x. From [a], a
    // is made and entered, giving [f, x]; x is made and entered, giving [f, None, None]. Two pops
    // leave x and then a, giving [f]; f is skipped, giving [None]; the last pop empties the stack
    // without Leave, since the root was never entered.
    std::vector<TNameTree::Index> next{tree[TNameTree::Root].firstChild};
    while (!next.empty()) {
        const TNameTree::Index index = next.back();
        if (index == TNameTree::None) {
            next.pop_back();
            if (!next.empty() && !folder.Leave())
                return Failure::Destination("the staging folder \"" + content + "\" was moved while it was filled");
            continue;
        }
        const TNameTree::Node& node = tree[index];
        // The cursor moves to the sibling before descending, so the walk resumes there once the
        // child folder is done.
        next.back() = node.nextSibling;
        if (!node.isFolder)
            continue;
        if (!folder.CreateDir(node.name) || !folder.Enter(node.name))
            return Failure::Destination("the folder " + ShownName(folder.PathOf(node.name)) +
                                        " cannot be created: " + std::strerror(errno));
        next.push_back(node.firstChild);
    }
    return {};
}

// Each worker has its own handle on the archive and writes whole files; the folders exist already.
class ParallelUnpack {
public:
    // The object keeps pointers into entries and a reference to tree; both must outlive Run.
    ParallelUnpack(const std::string& archivePath, const std::string& content, const std::vector<UnpackEntry>& entries,
                   const TNameTree& tree)
        : m_archivePath(archivePath), m_content(content), m_tree(tree) {
        // Folder entries are dropped, since CreateFolders has already made them.
        for (const UnpackEntry& entry : entries)
            if (!entry.name.isFolder)
                m_files.push_back(&entry);
        // Largest first: a large file taken last would leave one worker inflating it alone.
        std::stable_sort(m_files.begin(), m_files.end(),
                         [](const UnpackEntry* a, const UnpackEntry* b) { return a->size > b->size; });
    }

    // The calling thread is itself a worker, so workers - 1 threads are started; all are joined
    // before the first recorded failure is read.
    Failure Run() {
        const unsigned workers = WorkerCount();
        std::vector<std::thread> threads;
        for (unsigned w = 1; w < workers; ++w)
            threads.emplace_back([this] { Work(); });
        Work();
        for (std::thread& thread : threads)
            thread.join();
        return m_failure;
    }

private:
    // Workers pay off for inflating; creating many small files in one folder they would only
    // queue for the folder's lock.
    unsigned WorkerCount() const {
        // Example: 100 MiB of files gives 25, capped at the hardware thread count held to 1..8;
        // below 4 MiB the result is 1 and no thread is started. The inner clamp also turns a
        // hardware_concurrency of 0 into 1.
        std::uint64_t bytes = 0;
        for (const UnpackEntry* file : m_files)
            bytes += file->size;
        return static_cast<unsigned>(std::clamp<std::uint64_t>(bytes / kBytesPerWorker, 1,
                                                               std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
    }

    // The failure of one file: the archive's when its data is wrong, the destination's when the
    // writing raised.
    Failure UnpackOne(const UnpackEntry& entry, ArchivePtr& archive, std::vector<char>& buffer,
                      TNameTree::Index& openNode, rtl::TOpenFolder& folder) {
        // Files of one folder mostly come one after another: each folder is opened once for them, and
        // no file's path is looked up.
        if (openNode != entry.folder) {
            // openNode and folder are the worker's cursor; a failed open still sets openNode, so
            // the check below reports it.
            folder = rtl::TOpenFolder::Open(m_content + m_tree.PathOf(entry.folder));
            openNode = entry.folder;
        }
        if (!folder.IsOpen())
            return Failure::Destination("the folder \"" + m_content + m_tree.PathOf(entry.folder) +
                                        "\" cannot be opened");
        // Empty files are created without opening the archive.
        if (entry.size == 0) {
            rtl::TFileWriter(folder, entry.name.parts.back()).Close();
            return {};
        }
        std::string failure;
        // Opening reads the whole directory of the archive: only when there is data to read.
        if (!archive && !(archive = OpenArchive(m_archivePath, ZIP_RDONLY, failure)))
            return Failure::Archive(failure);
        buffer.resize(kCopyBuffer);
        return ArchiveFailure(CopyEntryToFile(archive.get(), entry, folder, buffer));
    }

    // Each worker takes indices from the shared counter, so each file is written by exactly one
    // worker. It stops at its own first failure, or before its next file once another worker has
    // set m_failed. Anything raised while writing counts as the destination's.
    void Work() {
        Failure failure;
        const std::string raised = CaughtError([&] {
            ArchivePtr archive;
            std::vector<char> buffer;
            TNameTree::Index openNode = TNameTree::None;
            rtl::TOpenFolder folder;
            while (!failure && !m_failed) {
                // The atomic increment hands out each index once; an index past the end just ends
                // this worker's loop.
                const std::size_t index = m_next++;
                if (index >= m_files.size())
                    break;
                failure = UnpackOne(*m_files[index], archive, buffer, openNode, folder);
            }
            return std::string();
        });
        if (!raised.empty())
            failure = Failure::Destination(raised);
        if (failure) {
            // Only the first failure recorded is kept; later ones from other workers are dropped,
            // but every failing worker sets the flag.
            std::lock_guard lock(m_failureMutex);
            if (!m_failure)
                m_failure = failure;
            m_failed = true;
        }
    }

    const std::string m_archivePath;
    const std::string m_content;
    const TNameTree& m_tree;
    std::vector<const UnpackEntry*> m_files;
    // The shared cursor into m_files, increasing from 0.
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_failed{false};
    std::mutex m_failureMutex;
    // Guarded by m_failureMutex while workers run; Run reads it only after every join.
    Failure m_failure;
};

// files is increased only when the whole extraction succeeds.
Failure Extract(const std::string& archivePath, const std::string& destDir, std::size_t& files) {
    if (Failure failure = CheckArguments(archivePath, destDir))
        return failure;
    std::string error;
    // Only this first open runs libzip's consistency checks; the workers later reopen with
    // ZIP_RDONLY alone.
    ArchivePtr archive = OpenArchive(archivePath, ZIP_RDONLY | ZIP_CHECKCONS, error);
    if (!archive)
        return Failure::Archive(error);
    // Case-insensitive lookups of new names read each folder once, not once per name.
    rtl::TFolderListingScope listings;
    std::vector<UnpackEntry> entries;
    TNameTree tree;
    if (Failure failure = CheckArchive(archive.get(), destDir, entries, tree))
        return failure;
    // The handle is released once the checks are done; each worker opens its own.
    archive.reset();
    // The claim is made before the destination checks and settled only after the content is in
    // place, so an extraction that fails after this point adds nothing to the budget.
    TBudgetClaim claim;
    if (Failure failure =
            ArchiveFailure(claim.Claim(archivePath, destDir, DeclaredSize(entries), ZipToolSettings())))
        return failure;
    if (Failure failure = CheckDestination(destDir, entries, tree))
        return failure;

    // Held in an optional so that its constructor, which can raise, runs inside CaughtError; its
    // destructor removes the staging folder on every later return.
    std::optional<TStagingFolder> staging;
    if (Failure failure = DestinationFailure(CaughtError([&] {
            staging.emplace(destDir);
            return std::string();
        })))
        return failure;
    if (Failure failure = CreateFolders(staging->Content(), tree))
        return failure;
    if (Failure failure = ParallelUnpack(archivePath, staging->Content(), entries, tree).Run())
        return failure;
    if (Failure failure = DestinationFailure(CaughtError([&] {
            staging->MoveIntoPlace();
            return std::string();
        })))
        return failure;
    claim.Settle();
    for (const UnpackEntry& entry : entries)
        files += entry.name.isFolder ? 0 : 1;
    return {};
}

} // namespace

TExtractResult ExtractArchive(const std::string& archive, const std::string& destDir, std::string& out) {
    // out is cleared first and always overwritten with the outcome.
    out.clear();
    std::size_t files = 0;
    Failure failure;
    // Whatever is raised beyond the steps' own guards (out of memory, say) is no fault of the
    // destination's.
    if (const std::string raised = CaughtError([&] {
            failure = Extract(archive, destDir, files);
            return std::string();
        });
        !raised.empty())
        failure = Failure::Archive(raised);
    if (failure) {
        out = "Cannot unpack: " + failure.reason;
        return failure.result;
    }
    // Example: 3 files into "C:\x" gives Unpacked 3 files into "C:\x".
    out = "Unpacked " + std::to_string(files) + " files into \"" + destDir + "\"";
    return TExtractResult::Done;
}

bool ExtractFile(const std::string& archive, const std::string& destDir, std::string& out) {
    return ExtractArchive(archive, destDir, out) == TExtractResult::Done;
}

// On success the names are appended to whatever files already held; on failure files is cleared.
bool ListArchiveFiles(const std::string& archivePath, std::vector<std::string>& files, std::string& out) {
    out.clear();
    std::string reason = CaughtError([&] {
        if (!rtl::FileExists(archivePath))
            return "the archive \"" + archivePath + "\" does not exist";
        std::string error;
        ArchivePtr archive = OpenArchive(archivePath, ZIP_RDONLY | ZIP_CHECKCONS, error);
        if (!archive)
            return error;
        std::vector<UnpackEntry> entries;
        TNameTree tree;
        if (Failure failure = CheckContent(archive.get(), entries, tree))
            return failure.reason;
        // The claim is not settled: nothing is unpacked.
        if (std::string refusal =
                TBudgetClaim().Claim(archivePath, "", DeclaredSize(entries), ZipToolSettings());
            !refusal.empty())
            return refusal;
        for (const UnpackEntry& entry : entries) {
            if (entry.name.isFolder)
                continue;
            std::string name;
            for (const std::string& part : entry.name.parts)
                name += (name.empty() ? "" : "\\") + part;
            files.push_back(std::move(name));
        }
        return std::string();
    });
    if (reason.empty())
        return true;
    files.clear();
    out = "Cannot list: " + reason;
    return false;
}

} // namespace host
