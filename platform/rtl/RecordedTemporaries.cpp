#include "platform/rtl/RecordedTemporaries.h"

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/OpenFolder.h"
#include "platform/rtl/RemoveTree.h"
#include "platform/rtl/StagingFolders.h"

#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace rtl {

namespace {

constexpr char kListsFolder[] = "/Temp/~Intents";
// The compression library writes its own temporary beside the file it is given: that file's name, a
// dot and six letters or digits.
constexpr std::size_t kToolSuffixLength = 6;

struct TRecord {
    TIntent intent;
    // The TRecordedName objects that hold it; none once it outlived them because what it names is
    // still there.
    int holders = 0;
};

struct TRecording {
    std::string root; // absolute, without a trailing separator
    TPlacedFolderSweep sweepPlaced;
    std::unique_ptr<TIntentList> list; // made at the first record
    std::vector<TRecord> records;
};

struct TRegistry {
    std::mutex mutex;
    std::vector<TRecording> recordings;
};

TRegistry& Registry();

// A forked child starts without lists: the ones it inherited are its parent's, locked for the
// parent, and its own leftovers must be told apart from the parent's by a lock of its own.
void ForgetInheritedLists() {
    for (TRecording& recording : Registry().recordings) {
        if (recording.list)
            recording.list->Disown();
        recording.list.reset();
        recording.records.clear();
    }
}

TRegistry& Registry() {
    static TRegistry* const registry = [] {
        auto* created = new TRegistry;
        ::pthread_atfork([] { Registry().mutex.lock(); }, [] { Registry().mutex.unlock(); },
                         [] {
                             ForgetInheritedLists();
                             Registry().mutex.unlock();
                         });
        return created;
    }();
    return *registry;
}

// The absolute form of path with "." and ".." folded as written (links stay as they are), without a
// trailing separator; existing folders' names in the spelling the disk has.
std::string Absolute(std::string_view path) {
    std::filesystem::path native(ToNativePath(path));
    std::error_code error;
    if (native.is_relative())
        native = std::filesystem::current_path(error) / native;
    std::string text = native.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// path relative to root, when it lies below root or is root ("" then).
bool Below(const std::string& absolute, const std::string& root, std::string& relative) {
    if (absolute == root) {
        relative.clear();
        return true;
    }
    const std::size_t prefix = root == "/" ? 1 : root.size() + 1;
    if (absolute.size() <= prefix || absolute.compare(0, root.size(), root) != 0 || absolute[prefix - 1] != '/')
        return false;
    relative = absolute.substr(prefix);
    return true;
}

// The innermost recording that holds the absolute path; null when none does.
TRecording* RecordingOf(TRegistry& registry, const std::string& absolute, std::string& relative) {
    TRecording* found = nullptr;
    std::string inside;
    for (TRecording& recording : registry.recordings)
        if (Below(absolute, recording.root, inside) && (!found || recording.root.size() > found->root.size())) {
            found = &recording;
            relative = inside;
        }
    return found;
}

TRecording* RecordingAt(TRegistry& registry, const std::string& root) {
    for (TRecording& recording : registry.recordings)
        if (recording.root == root)
            return &recording;
    return nullptr;
}

// What keeps a record: the name itself, or a placed folder's mark.
bool WitnessExists(const std::string& root, const TIntent& intent) {
    std::string path = root + "/" + intent.path;
    if (intent.kind == TIntent::TKind::Placed)
        path += "/" + intent.mark;
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Once no object holds a record, those whose names are gone are forgotten, and an empty list is
// emptied on disk as well, so that a process that works long keeps a short list.
void Tidy(TRecording& recording) {
    if (std::any_of(recording.records.begin(), recording.records.end(),
                    [](const TRecord& record) { return record.holders > 0; }))
        return;
    std::erase_if(recording.records,
                  [&](const TRecord& record) { return !WitnessExists(recording.root, record.intent); });
    if (recording.records.empty() && recording.list)
        recording.list->Clear();
}

bool IsFolder(const TSearchRec& entry) {
    return (entry.Attr & faDirectory) && !(entry.Attr & faSymLink);
}

// The name the tool's own temporary entry stands beside (that name, a dot and six letters or digits);
// "" when entry is no such temporary.
std::string ToolsNameBeside(const std::string& entry) {
    if (entry.size() <= 1 + kToolSuffixLength || entry[entry.size() - 1 - kToolSuffixLength] != '.' ||
        !std::all_of(entry.end() - static_cast<std::ptrdiff_t>(kToolSuffixLength), entry.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
        return "";
    return entry.substr(0, entry.size() - 1 - kToolSuffixLength);
}

std::string_view LastName(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

// A list names only what its process may have made: its own temporary and staging names, and a
// folder in a destination's place marked by a staging name of that process for that destination. What
// else a list edited by hand or put there by another names is not the process's.
bool IsOwnStagingName(std::string_view name, pid_t process) {
    TStagingNameParts parts;
    return ParseStagingName(name, parts) && parts.process == process;
}

bool IsOwnPlacement(const TIntent& intent, pid_t process) {
    TStagingNameParts parts;
    return ParseStagingName(intent.mark, parts) && parts.process == process &&
           parts.destination == LastName(intent.path);
}

// A recorded temporary is the process's own, read-only or not.
bool DeleteOwnFile(const TOpenFolder& folder, const TSearchRec& entry) {
    if (folder.DeleteFile(entry.Name))
        return true;
    return (entry.Attr & faReadOnly) && folder.SetAttr(entry.Name, 0) == 0 && folder.DeleteFile(entry.Name);
}

bool RemoveEntry(TOpenFolder& folder, const TSearchRec& entry) {
    if (!IsFolder(entry))
        return DeleteOwnFile(folder, entry);
    if (!folder.Enter(entry.Name))
        return false;
    RemoveFolderContent(folder, DeleteOwnFile, false);
    return folder.Leave() && folder.RemoveDir(entry.Name);
}

// Removes the recorded names in one folder below root ("" for root itself), and what a tool made
// beside them, reaching the folder one component at a time and never through a link, and listing it
// once however many names it holds. Answers how many names went.
int RemoveRecordedNames(const std::string& root, const std::string& relative, const std::set<std::string>& names) {
    TOpenFolder folder = TOpenFolder::Open(root, true);
    for (std::size_t begin = 0; begin < relative.size();) {
        const std::size_t slash = std::min(relative.find('/', begin), relative.size());
        if (!folder.Enter(std::string_view(relative).substr(begin, slash - begin)))
            return 0;
        begin = slash + 1;
    }
    int removed = 0;
    for (const TSearchRec& entry : folder.Entries())
        if ((names.count(entry.Name) != 0 || names.count(ToolsNameBeside(entry.Name)) != 0) &&
            RemoveEntry(folder, entry))
            ++removed;
    return removed;
}

// Removes what one ended process's list records; false when a placed folder is left for later.
bool SweepIntents(const std::string& root, pid_t process, const std::vector<TIntent>& intents,
                  const TPlacedFolderSweep& sweepPlaced, int& removed) {
    std::set<std::string> temporaries;
    std::vector<const TIntent*> placed;
    for (const TIntent& intent : intents) {
        switch (intent.kind) {
        case TIntent::TKind::Temporary:
            if (IsOwnStagingName(LastName(intent.path), process))
                temporaries.insert(intent.path);
            break;
        case TIntent::TKind::Withdrawn:
            temporaries.erase(intent.path);
            break;
        case TIntent::TKind::Placed:
            if (IsOwnPlacement(intent, process))
                placed.push_back(&intent);
            break;
        }
    }
    std::map<std::string, std::set<std::string>> byFolder;
    for (const std::string& path : temporaries) {
        const std::size_t slash = path.rfind('/');
        byFolder[slash == std::string::npos ? "" : path.substr(0, slash)].insert(std::string(LastName(path)));
    }
    for (const auto& [folder, names] : byFolder)
        removed += RemoveRecordedNames(root, folder, names);
    bool done = true;
    for (const TIntent* intent : placed) {
        bool decided = false;
        try {
            decided = sweepPlaced && sweepPlaced(root + "/" + intent->path, intent->mark);
        } catch (const std::exception&) {
        }
        done = done && decided;
    }
    return done;
}

} // namespace

void BeginRecordingIn(std::string_view root, TPlacedFolderSweep sweepPlaced) {
    const std::string absolute = Absolute(root);
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    if (TRecording* recording = RecordingAt(registry, absolute)) {
        recording->sweepPlaced = std::move(sweepPlaced);
        return;
    }
    registry.recordings.push_back({absolute, std::move(sweepPlaced), nullptr, {}});
}

void EndRecordingIn(std::string_view root) {
    const std::string absolute = Absolute(root);
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    TRecording* recording = RecordingAt(registry, absolute);
    if (!recording)
        return;
    std::erase_if(recording->records, [&](const TRecord& record) {
        return record.holders == 0 && !WitnessExists(recording->root, record.intent);
    });
    if (recording->list && recording->records.empty())
        recording->list->Remove();
    std::erase_if(registry.recordings, [&](const TRecording& r) { return &r == recording; });
}

bool IsRecordedHere(std::string_view path) {
    const std::string absolute = Absolute(path);
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    std::string relative;
    return RecordingOf(registry, absolute, relative) != nullptr;
}

int SweepLeftoversOfEndedProcesses(std::string_view path) {
    const std::string absolute = Absolute(path);
    std::string root;
    TPlacedFolderSweep sweepPlaced;
    {
        TRegistry& registry = Registry();
        const std::lock_guard<std::mutex> lock(registry.mutex);
        std::string relative;
        const TRecording* recording = RecordingOf(registry, absolute, relative);
        if (!recording)
            return 0;
        root = recording->root;
        sweepPlaced = recording->sweepPlaced;
    }
    // Without the registry's lock: deciding on a placed folder records names of this process's own.
    int removed = 0;
    VisitEndedIntentLists(root + kListsFolder, [&](pid_t process, const std::vector<TIntent>& intents) {
        return SweepIntents(root, process, intents, sweepPlaced, removed);
    });
    return removed;
}

TRecordedName::TRecordedName(std::string_view path) : m_path(path) {
    Record(path, TIntent::TKind::Temporary, "");
}

TRecordedName TRecordedName::Placed(std::string_view folder, std::string_view mark) {
    TRecordedName name;
    name.m_path = folder;
    name.Record(folder, TIntent::TKind::Placed, mark);
    return name;
}

TRecordedName::~TRecordedName() {
    Release();
}

TRecordedName::TRecordedName(TRecordedName&& other) noexcept
    : m_path(std::move(other.m_path)), m_root(std::move(other.m_root)), m_intent(std::move(other.m_intent)) {
    other.m_root.clear();
}

TRecordedName& TRecordedName::operator=(TRecordedName&& other) noexcept {
    if (this != &other) {
        Release();
        m_path = std::move(other.m_path);
        m_root = std::move(other.m_root);
        m_intent = std::move(other.m_intent);
        other.m_root.clear();
    }
    return *this;
}

void TRecordedName::Record(std::string_view path, TIntent::TKind kind, std::string_view mark) {
    const std::string absolute = Absolute(path);
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    std::string relative;
    TRecording* recording = RecordingOf(registry, absolute, relative);
    if (!recording || relative.empty())
        return;
    TIntent intent{kind, relative, std::string(mark)};
    if (!recording->list)
        recording->list = std::make_unique<TIntentList>(recording->root + kListsFolder);
    recording->list->Append(intent);
    auto record = std::find_if(recording->records.begin(), recording->records.end(),
                               [&](const TRecord& r) { return r.intent == intent; });
    if (record == recording->records.end())
        recording->records.push_back({intent, 1});
    else
        ++record->holders;
    m_root = recording->root;
    m_intent = std::move(intent);
}

void TRecordedName::Release() {
    Forget(false);
}

void TRecordedName::Withdraw() {
    Forget(true);
}

void TRecordedName::Forget(bool withdrawn) {
    if (m_root.empty())
        return;
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    TRecording* recording = RecordingAt(registry, m_root);
    m_root.clear();
    if (!recording)
        return;
    auto record = std::find_if(recording->records.begin(), recording->records.end(),
                               [&](const TRecord& r) { return r.intent == m_intent; });
    if (record != recording->records.end() && --record->holders == 0 &&
        (withdrawn || !WitnessExists(recording->root, record->intent)))
        recording->records.erase(record);
    if (withdrawn && recording->list) {
        try {
            recording->list->Append({TIntent::TKind::Withdrawn, m_intent.path, ""});
        } catch (const std::exception&) {
            // A list that takes no line now keeps the name recorded; a sweep may take what another
            // made.
        }
    }
    Tidy(*recording);
}

} // namespace rtl
