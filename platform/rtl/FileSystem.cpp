/*
 * Implements the rtl file adapter on POSIX. Paths written with either delimiter are resolved into
 * native paths whose components are matched ignoring ASCII case when the exact spelling does not
 * exist. The stat, create, remove, rename, search, read and write calls then work on those native
 * paths. ResolvePath is the hub: ToNativePath, ForceDirectories and FreeSpaceAt all go through it.
 * A TFolderListingScope installs a per-thread cache of folder listings that case-insensitive
 * lookups fill and that the adapter's creates, removes and renames keep current. FindFirst lists
 * and sorts a folder once, and FindNext then hands out its entries one at a time.
 */
#include "platform/rtl/FileSystem.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystemInternals.h"
#include "platform/rtl/OpenFolder.h"
#include "platform/rtl/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <unordered_map>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rtl {

// Holds the entries already sorted by ListFolder, plus the index of the next one FindNext returns.
// It is shared through rec.State.
struct SearchState {
    std::vector<TSearchRec> entries;
    std::size_t next = 0;
};

namespace {

// Folds only A to Z, so non-ASCII bytes must match exactly.
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Folding maps one byte to one byte, so a folded name has the same length as the original.
std::string detail::FoldedName(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
    return folded;
}

namespace {

using detail::FoldedName;
using detail::IsDotName;

bool Exists(const std::string& native) {
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0;
}

// Folded name -> the names on disk that fold to it.
using FolderListing = std::unordered_map<std::string, std::vector<std::string>>;

// An unreadable folder yields an empty listing, so every lookup in it misses. An empty folder path
// means the current directory.
FolderListing ReadListing(const std::string& folder) {
    FolderListing listing;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return listing;
    while (const dirent* entry = ::readdir(dir))
        listing[FoldedName(entry->d_name)].emplace_back(entry->d_name);
    ::closedir(dir);
    return listing;
}

// Native folder path, as ToNativePath builds it, -> its listing.
struct ListingCache {
    std::unordered_map<std::string, FolderListing> folders;
};

// Null while no scope is open on this thread; FindIgnoringCase then reads the folder afresh on
// every call.
thread_local ListingCache* activeListings = nullptr;

// The smallest name on disk that matches component but for the case of ASCII letters.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& component) {
    FolderListing uncached;
    const FolderListing* listing = &uncached;
    if (activeListings != nullptr) {
        auto found = activeListings->folders.find(folder);
        if (found == activeListings->folders.end())
            found = activeListings->folders.emplace(folder, ReadListing(folder)).first;
        listing = &found->second;
    } else {
        uncached = ReadListing(folder);
    }
    const auto match = listing->find(FoldedName(component));
    if (match == listing->end() || match->second.empty())
        return std::nullopt;
    // When several names fold alike, such as "Data" and "DATA", the byte-wise smallest ("DATA")
    // wins, so the choice does not depend on readdir order.
    return *std::min_element(match->second.begin(), match->second.end());
}

// Name of the last component of a native path, ignoring a trailing "/".
std::string LastComponent(std::string_view native) {
    // A lone "/" is kept, so "/a/b/" gives "b" and "/" gives "/".
    while (native.size() > 1 && native.back() == '/')
        native.remove_suffix(1);
    const std::size_t slash = native.find_last_of('/');
    return std::string(slash == std::string_view::npos ? native : native.substr(slash + 1));
}

std::string ParentOf(std::string_view native) {
    while (native.size() > 1 && native.back() == '/')
        native.remove_suffix(1);
    const std::size_t slash = native.find_last_of('/');
    if (slash == std::string_view::npos)
        return std::string();
    // "/a" gives "/", "a" gives "", and "/a/b//" gives "/a".
    return std::string(native.substr(0, slash == 0 ? 1 : slash));
}

// Keeps a cached listing in step with a name the adapter itself created or removed.
void NoteName(const std::string& native, bool created) {
    if (activeListings == nullptr)
        return;
    const auto folder = activeListings->folders.find(ParentOf(native));
    // A folder that is not cached needs no update, because its next lookup reads it fresh.
    if (folder == activeListings->folders.end())
        return;
    const std::string name = LastComponent(native);
    std::vector<std::string>& names = folder->second[FoldedName(name)];
    const auto found = std::find(names.begin(), names.end(), name);
    // A name is added only once, so a create followed by a rename onto the same name cannot list
    // it twice.
    if (created && found == names.end())
        names.push_back(name);
    else if (!created && found != names.end())
        names.erase(found);
}

} // namespace

void detail::NoteCreated(const std::string& native) {
    NoteName(native, true);
}

void detail::NoteRemoved(const std::string& native) {
    NoteName(native, false);
}

bool detail::IsDotName(std::string_view name) {
    return name == "." || name == "..";
}

// Symbolic links get faSymLink alone and never faReadOnly. Other entries are read-only when the
// owner lacks write permission. A leading dot makes a name hidden, except for "." and "..".
int detail::AttributesOf(const struct stat& st, std::string_view name) {
    int attr = 0;
    if (S_ISLNK(st.st_mode))
        attr |= faSymLink;
    else if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else
        attr |= faArchive;
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
        attr |= faReadOnly;
    if (!name.empty() && name.front() == '.' && !IsDotName(name))
        attr |= faHidden;
    return attr;
}

double detail::LocalDayNumber(std::time_t t) {
    std::tm local{};
    ::localtime_r(&t, &local);
    constexpr double kUnixEpochDay = 25569.0; // 1970-01-01 counted from 1899-12-30
    // Adding tm_gmtoff yields local days. For example, t = 0 in UTC gives 25569.0, and t = 43200
    // at UTC+1 gives 46800 / 86400 + 25569 ≈ 25569.54.
    return static_cast<double>(t + local.tm_gmtoff) / 86400.0 + kUnixEpochDay;
}

namespace {

using detail::AttributesOf;
using detail::NoteCreated;
using detail::NoteRemoved;

// Matches case-insensitively for ASCII. For pattern "a*c" against "abbc": 'a' matches, then the
// star records p = 1 and n = 1. 'c' fails against both 'b's, and each failure retries one name
// character further on. 'c' finally matches at n = 3, the pattern is used up, and the result is
// true.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
    // Iterative "*" / "?" matching with backtracking to the last star.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool MatchesSearchPattern(std::string_view pattern, std::string_view name) {
    // "*.*" matches every name, including names that have no dot.
    if (pattern == "*.*")
        return true;
    if (MatchesPattern(pattern, name))
        return true;
    // "name.*" also finds "name" without an extension.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return MatchesPattern(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

[[noreturn]] void RaiseInOut(const char* what, std::string_view path, int error) {
    throw EInOutError(std::string(what) + " \"" + std::string(path) + "\": " + std::strerror(error));
}

} // namespace

// Only the outermost scope on a thread creates the cache, and only it frees the cache; nested
// scopes share it.
TFolderListingScope::TFolderListingScope() : m_owner(activeListings == nullptr) {
    if (m_owner)
        activeListings = new ListingCache;
}

TFolderListingScope::~TFolderListingScope() {
    if (!m_owner)
        return;
    delete activeListings;
    activeListings = nullptr;
}

std::string detail::TResolvedPath::Prefix(std::size_t count) const {
    // ends[i] is the offset just past component i, so count 0 gives only the root: "/" or "".
    return text.substr(0, count == 0 ? rootLength : ends[count - 1]);
}

namespace {

// Whether the first count components exist as text spells them: one lstat, without copying.
bool PrefixExists(detail::TResolvedPath& path, std::size_t count) {
    // Writes a NUL at the prefix's end so lstat can run in place, then restores the saved byte.
    if (count == 0)
        return true;
    const std::size_t end = path.ends[count - 1];
    const char saved = path.text[end];
    path.text[end] = '\0';
    struct stat st;
    const bool exists = ::lstat(path.text.c_str(), &st) == 0;
    path.text[end] = saved;
    return exists;
}

// The largest count in [known, parts] whose prefix exists, the first known existing. A prefix that
// does not exist has no longer one that does, so a bisection finds it; the two cheapest guesses
// come first: the whole path, then all but its last name (a new file in a known folder).
std::size_t ExistingParts(detail::TResolvedPath& path, std::size_t known) {
    // Needs the first known components to exist and known to be less than the number of parts. For
    // example, with 5 parts, known 0, and neither the whole nor 4 parts existing, the bisection
    // tries 2 and then 3, and answers 2 when only 3 fails.
    const std::size_t parts = path.ends.size();
    if (PrefixExists(path, parts))
        return parts;
    // Testing parts - 1 <= known first keeps parts - 2 below from going under known.
    if (parts - 1 <= known || PrefixExists(path, parts - 1))
        return std::max(known, parts - 1);
    std::size_t low = known, high = parts - 2;
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (PrefixExists(path, middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void ReplaceComponent(detail::TResolvedPath& path, std::size_t index, const std::string& name) {
    // The found name folds to the component, so it has the same length. The following ends are
    // still shifted by the difference in length.
    const std::size_t begin = index == 0 ? path.rootLength : path.ends[index - 1] + 1;
    const std::size_t oldLength = path.ends[index] - begin;
    path.text.replace(begin, oldLength, name);
    for (std::size_t i = index; i < path.ends.size(); ++i)
        path.ends[i] = path.ends[i] - oldLength + name.size();
}

} // namespace

detail::TResolvedPath detail::ResolvePath(std::string_view path) {
    TResolvedPath resolved;
    if (path.empty())
        return resolved;
    // A leading delimiter of either kind becomes the root "/".
    if (IsPathDelimiter(path.front())) {
        resolved.text = "/";
        resolved.rootLength = 1;
    }
    std::size_t pos = 0;
    while (pos < path.size()) {
        std::size_t end = path.find_first_of("\\/", pos);
        if (end == std::string_view::npos)
            end = path.size();
        // Empty components are dropped, so "a//b" and "a\\b" both become "a/b". A trailing
        // delimiter is lost here.
        if (end > pos) {
            if (!resolved.text.empty() && resolved.text.back() != '/')
                resolved.text.push_back('/');
            resolved.text.append(path.substr(pos, end - pos));
            resolved.ends.push_back(resolved.text.size());
        }
        pos = end + 1;
    }
    // Each round costs a few lstats of the whole path, and there is one round per name that exists
    // only in another case: never one per component.
    std::size_t known = 0;
    while (known < resolved.ends.size()) {
        known = ExistingParts(resolved, known);
        resolved.existingParts = known;
        if (known == resolved.ends.size())
            break;
        const std::size_t begin = known == 0 ? resolved.rootLength : resolved.ends[known - 1] + 1;
        const std::string component = resolved.text.substr(begin, resolved.ends[known] - begin);
        // A "." or ".." that does not exist stops the correction; it and the rest keep their
        // spelling.
        if (IsDotName(component))
            break;
        const std::optional<std::string> found = FindIgnoringCase(resolved.Prefix(known), component);
        // The loop stops when nothing matches or the only match is the exact spelling.
        // existingParts then tells callers how much of the path exists.
        if (!found || *found == component)
            break;
        ReplaceComponent(resolved, known, *found);
        // After the replacement, the corrected component exists, so the next round starts past it.
        ++known;
        resolved.existingParts = known;
    }
    return resolved;
}

std::string ToNativePath(std::string_view path) {
    std::string native = detail::ResolvePath(path).text;
    // Puts back the trailing delimiter that ResolvePath dropped, so "dir\" becomes "dir/". A lone
    // "/" stays as it is.
    if (path.size() > 1 && IsPathDelimiter(path.back()) && native.back() != '/')
        native.push_back('/');
    return native;
}

std::string ResolvedPath(std::string_view path) {
    const std::string native = ToNativePath(path);
    if (native.empty())
        return "";
    // realpath follows links and fails on a missing path, and both cases give "".
    char* resolved = realpath(native.c_str(), nullptr);
    if (!resolved)
        return "";
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// stat follows links; a path that cannot be statted gives a default stamp. The time combines
// seconds and nanoseconds, so 2 s and 5 ns give 2000000005.
TFileStamp FileStampOf(std::string_view path) {
    struct stat st;
    if (::stat(ToNativePath(path).c_str(), &st) != 0)
        return {};
    return {true,
            S_ISREG(st.st_mode),
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool FileExists(std::string_view path) {
    struct stat st;
    // Any existing entry that is not a directory counts, including special files. A dangling link
    // does not count.
    return ::stat(ToNativePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st;
    return !path.empty() && ::stat(ToNativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(std::string_view path) {
    if (path.empty())
        return false;
    const std::string native = ToNativePath(path);
    // The process umask narrows 0777.
    if (::mkdir(native.c_str(), 0777) != 0)
        return false;
    NoteCreated(native);
    return true;
}

bool CreateNewFile(std::string_view path) {
    if (path.empty())
        return false;
    const std::string native = ToNativePath(path);
    // O_EXCL with O_NOFOLLOW fails when anything, even a link, already stands at the name. A true
    // result therefore means this call made the empty file.
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    NoteCreated(native);
    return true;
}

bool ForceDirectories(std::string_view path) {
    if (path.empty())
        throw EInOutError("Unable to create directory: the path is empty");
    const detail::TResolvedPath resolved = detail::ResolvePath(path);
    struct stat st;
    // When the whole path exists, the answer is only whether it is a directory.
    if (::stat(resolved.text.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // From the deepest folder that exists, each missing one is made and entered by name, so a deep
    // path costs time linear in its depth.
    const std::size_t existing = resolved.existingParts;
    const std::string known = resolved.Prefix(existing);
    TOpenFolder folder = TOpenFolder::Open(known.empty() ? "." : known, true);
    for (std::size_t i = existing; i < resolved.ends.size() && folder.IsOpen(); ++i) {
        const std::size_t begin = i == 0 ? resolved.rootLength : resolved.ends[i - 1] + 1;
        const std::string name = resolved.text.substr(begin, resolved.ends[i] - begin);
        if (name == ".")
            continue;
        // ".." steps out of the folder that is open now, following the chain built so far rather
        // than the path's text.
        if (name == "..") {
            if (!folder.Leave())
                return false;
            continue;
        }
        // EEXIST is accepted; Enter then settles whether what stands there can be entered.
        if (!folder.CreateDir(name) && errno != EEXIST)
            return false;
        if (!folder.Enter(name))
            return false;
    }
    return folder.IsOpen();
}

bool RemoveDir(std::string_view path) {
    if (path.empty())
        return false;
    const std::string native = ToNativePath(path);
    if (::rmdir(native.c_str()) != 0)
        return false;
    NoteRemoved(native);
    return true;
}

bool DeleteFile(std::string_view path) {
    if (path.empty())
        return false;
    const std::string native = ToNativePath(path);
    struct stat st;
    // Directories are refused, as are files whose owner lacks write permission, matching
    // faReadOnly. A link is removed itself, never its target.
    if (::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
        return false;
    if (::unlink(native.c_str()) != 0)
        return false;
    NoteRemoved(native);
    return true;
}

namespace {

bool Renamed(const std::string& from, const std::string& to) {
    NoteRemoved(from);
    NoteCreated(to);
    return true;
}

} // namespace

bool RenameFile(std::string_view oldName, std::string_view newName) {
    if (oldName.empty() || newName.empty())
        return false;
    const std::string from = ToNativePath(oldName);
    std::string to = ToNativePath(newName);
    // Resolution maps a name that differs only in case onto the existing file. The target is
    // therefore rebuilt from the spelling given: "/d/report.txt" renamed to "/d/Report.txt"
    // resolves to the old name and is rebuilt as "/d/Report.txt".
    if (to == from) {
        // Only the case of the name changes: the resolution found the file itself.
        const std::size_t slash = newName.find_last_of("\\/");
        const std::string given(newName.substr(slash == std::string_view::npos ? 0 : slash + 1));
        const std::string parent = ParentOf(from);
        to = parent.empty() ? given : parent == "/" ? "/" + given : parent + "/" + given;
        if (to == from)
            return true;
        return ::rename(from.c_str(), to.c_str()) == 0 && Renamed(from, to);
    }
    // RENAME_NOREPLACE refuses an existing target in one step. EINVAL and ENOSYS mean the file
    // system or kernel lacks it, and only then does the adapter check first and rename after.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Renamed(from, to);
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (Exists(to))
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0 && Renamed(from, to);
}

int FileGetAttr(std::string_view path) {
    if (path.empty())
        return -1;
    const std::string native = ToNativePath(path);
    struct stat st;
    // lstat describes a link itself, not its target.
    if (::lstat(native.c_str(), &st) != 0)
        return -1;
    return AttributesOf(st, LastComponent(native));
}

// Answers 0 on success or an errno value, and ENOENT when the entry is missing. Links are left
// alone and answer 0.
int FileSetAttr(std::string_view path, int attr) {
    const std::string native = ToNativePath(path);
    struct stat st;
    if (path.empty() || ::lstat(native.c_str(), &st) != 0)
        return ENOENT;
    if (S_ISLNK(st.st_mode))
        return 0;
    mode_t mode = st.st_mode & 07777;
    // Only the owner's write bit changes, so 0644 with faReadOnly becomes 0444, and without it
    // stays 0644.
    mode = (attr & faReadOnly) ? (mode & ~static_cast<mode_t>(S_IWUSR)) : (mode | S_IWUSR);
    return ::chmod(native.c_str(), mode) == 0 ? 0 : errno;
}

std::vector<TSearchRec> detail::ListFolder(int folder, std::string_view pattern, int attr) {
    std::vector<TSearchRec> entries;
    // The folder descriptor is consumed: closedir closes it, or close does when fdopendir fails.
    DIR* dir = ::fdopendir(folder);
    if (!dir) {
        ::close(folder);
        return entries;
    }
    constexpr int kExcludable = faHidden | faSysFile | faVolumeID | faDirectory;
    std::vector<std::string> folded;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!MatchesSearchPattern(pattern, name))
            continue;
        struct stat st;
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        TSearchRec found;
        found.Name = name;
        found.Attr = AttributesOf(st, name);
        // An entry is skipped when it has any of the hidden, system, volume or directory
        // attributes that attr does not ask for. With attr 0, folders (and so "." and "..") and
        // dot-files are left out.
        if ((found.Attr & ~attr & kExcludable) != 0)
            continue;
        found.Size = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
        found.Time = LocalDayNumber(st.st_mtime);
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    // "." and ".." first, then by name, so that enumeration order does not depend on the file system.
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].Name;
        // The ranks sort "." and ".." ahead of every other name. After them comes the folded name,
        // and ties go to the exact bytes, so "a", "b", "B" sort as a, B, b.
        const char rank = name == "." ? '\0' : name == ".." ? '\1' : '\2';
        order.emplace_back(rank + FoldedName(name), i);
    }
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : entries[a.second].Name < entries[b.second].Name;
    });
    std::vector<TSearchRec> sorted;
    sorted.reserve(entries.size());
    for (const auto& [key, index] : order)
        sorted.push_back(std::move(entries[index]));
    return sorted;
}

// Any earlier search on rec is closed first. The folder part keeps its delimiter, and the pattern
// is whatever follows it.
int FindFirst(std::string_view pathPattern, int attr, TSearchRec& rec) {
    FindClose(rec);
    const std::size_t split = pathPattern.find_last_of("\\/");
    const std::string_view folderPart =
        split == std::string_view::npos ? std::string_view() : pathPattern.substr(0, split + 1);
    const std::string_view pattern = pathPattern.substr(split == std::string_view::npos ? 0 : split + 1);
    if (pattern.empty())
        return ENOENT;

    std::string folder = folderPart.empty() ? std::string(".") : ToNativePath(folderPart);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno ? errno : ENOENT;
    auto state = std::make_shared<SearchState>();
    state->entries = detail::ListFolder(fd, pattern, attr);
    // No match answers ENOENT and leaves rec.State empty.
    if (state->entries.empty())
        return ENOENT;
    rec.State = std::move(state);
    return FindNext(rec);
}

int FindNext(TSearchRec& rec) {
    if (!rec.State || rec.State->next >= rec.State->entries.size())
        return ENOENT;
    // found refers into the shared entries, and this local reference keeps them alive while rec's
    // fields are copied.
    std::shared_ptr<SearchState> state = rec.State;
    const TSearchRec& found = state->entries[state->next++];
    rec.Name = found.Name;
    rec.Attr = found.Attr;
    rec.Size = found.Size;
    rec.Time = found.Time;
    return 0;
}

void FindClose(TSearchRec& rec) {
    rec.State.reset();
}

namespace {

// Tells sized the size of a regular file, then hands its bytes to take a chunk at a time, until take
// answers false.
template <class Sized, class Take> void ReadChunks(std::string_view path, Sized sized, Take take) {
    // sized is called only for a regular file. The descriptor is closed on every path out,
    // including when take throws. Interrupted reads are retried.
    const std::string native = ToNativePath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        RaiseInOut("Cannot open file", path, errno);
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        sized(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            RaiseInOut("Cannot read file", path, error);
        }
        if (n == 0)
            break;
        bool more = false;
        try {
            more = take(std::string_view(buffer, static_cast<std::size_t>(n)));
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (!more)
            break;
    }
    ::close(fd);
}

} // namespace

std::string ReadFileBytes(std::string_view path) {
    std::string bytes;
    ReadChunks(
        path, [&](std::size_t size) { bytes.reserve(size); },
        [&](std::string_view chunk) {
            bytes.append(chunk);
            return true;
        });
    return bytes;
}

std::string ReadFileHead(std::string_view path, std::size_t maxBytes) {
    std::string bytes;
    ReadChunks(
        path, [&](std::size_t size) { bytes.reserve(std::min(size, maxBytes)); },
        [&](std::string_view chunk) {
            // Appends only what still fits. With maxBytes 100000, reads of 65536 and 65536 append
            // 65536 and then 34464, and reading stops.
            bytes.append(chunk.substr(0, maxBytes - bytes.size()));
            return bytes.size() < maxBytes;
        });
    return bytes;
}

void CopyFileBytes(std::string_view from, std::string_view to) {
    const std::string native = ToNativePath(from);
    const int source = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    // RaiseInOut throws, so a failed open never reaches the writer.
    if (source < 0)
        RaiseInOut("Cannot open file", from, errno);
    try {
        // The copy is made only once the original has opened.
        TFileWriter file(to);
        file.CopyFrom(source, from);
        file.Close();
    } catch (...) {
        ::close(source);
        throw;
    }
    ::close(source);
}

TFileWriter::TFileWriter(std::string_view path) : m_path(path) {
    if (path.empty())
        throw EInOutError("Cannot create file: the path is empty");
    const std::string native = ToNativePath(path);
    struct stat st;
    // stat follows links. An existing folder or a file without owner write permission is refused
    // before O_TRUNC could empty it.
    if (::stat(native.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)))
        RaiseInOut("Cannot create file", path, S_ISDIR(st.st_mode) ? EISDIR : EACCES);
    m_fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        RaiseInOut("Cannot create file", path, errno);
    NoteCreated(native);
}

TFileWriter::TFileWriter(const TOpenFolder& folder, std::string_view newName) : m_path(folder.PathOf(newName)) {
    if (!folder.IsOpen() || newName.empty())
        RaiseInOut("Cannot create file", m_path, ENOENT);
    // Relative to the open folder, and only for a name nothing stands at yet.
    m_fd = ::openat(folder.m_fd, std::string(newName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
    if (m_fd < 0)
        RaiseInOut("Cannot create file", m_path, errno);
    NoteCreated(m_path);
}

TFileWriter::~TFileWriter() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void TFileWriter::Write(std::string_view bytes) {
    std::size_t done = 0;
    // Loops over short writes until every byte is written.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseInOut("Cannot write file", m_path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

void TFileWriter::CopyFrom(int source, std::string_view sourcePath) {
    // The kernel moves the bytes without passing them through this process where it can; a source it
    // cannot copy that way (another file system on an old kernel, a special file) is read instead.
    bool copied = false;
    for (;;) {
        // Null offsets advance both descriptors' file positions, so a fallback to reading carries
        // on from where the kernel stopped. Each call copies at most 1 GiB.
        const ssize_t n = ::copy_file_range(source, nullptr, m_fd, nullptr, std::size_t(1) << 30, 0);
        if (n > 0) {
            copied = true;
            continue;
        }
        // Zero after some progress is the end of the file. Zero on the first call falls to reading
        // instead, which also ends an empty file at once.
        if (n == 0 && copied)
            return;
        if (n < 0 && errno == EINTR)
            continue;
        // These errors mean the kernel cannot copy this pair of descriptors; any other error is
        // raised.
        if (n == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
            errno == EBADF)
            break;
        RaiseInOut("Cannot copy file", sourcePath, errno);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(source, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseInOut("Cannot read file", sourcePath, errno);
        }
        if (n == 0)
            return;
        Write(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
}

void TFileWriter::Close() {
    // The descriptor is cleared before close, so the destructor never closes it a second time,
    // even when close reports an error.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        RaiseInOut("Cannot write file", m_path, errno);
}

void WriteFileBytes(std::string_view path, std::string_view bytes) {
    TFileWriter file(path);
    file.Write(bytes);
    file.Close();
}

bool FreeSpaceAt(std::string_view path, TFreeSpace& space) {
    // The deepest existing folder of the path is measured, so a path that is yet to be made
    // reports the file system it would land on.
    const detail::TResolvedPath resolved = detail::ResolvePath(path);
    const std::string known = resolved.Prefix(resolved.existingParts);
    struct statvfs st;
    if (::statvfs(known.empty() ? "." : known.c_str(), &st) != 0)
        return false;
    // Free blocks available to unprivileged users times the fragment size, for example 1000 × 4096
    // = 4096000 bytes.
    space.bytes = static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
    space.blockSize = st.f_frsize ? st.f_frsize : st.f_bsize;
    // Some file systems count no files at all and report none.
    space.files = st.f_files == 0 ? UINT64_MAX : static_cast<std::uint64_t>(st.f_favail);
    return true;
}

} // namespace rtl
