/*
 * Builds, parses and sweeps hidden staging names of the form
 * .<destination>.<marker>-<pid>-<attempt>. MakeStagingName tries attempts in order; it records
 * each free name before make creates it and withdraws the record when make fails.
 * SweepStagingFoldersIn lists one folder once and reads a process id from each entry by the
 * sweep's markers. It removes an entry only when that process no longer exists and keep does not
 * claim it.
 */
#include "platform/rtl/StagingFolders.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/OpenFolder.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/RemoveTree.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace rtl {

namespace {

bool IsNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsMarker(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The process id in a staging folder's name with this marker, or 0 when the name is no such
// staging folder's. A number that is no process id of this system makes no staging name.
pid_t ProcessOfStagingName(std::string_view name, std::string_view marker) {
    const std::string dotted = "." + std::string(marker) + "-";
    const std::size_t at = name.rfind(dotted);
    if (at == std::string_view::npos)
        return 0;
    // A tool's own temporary beside a staging name adds a dot and a suffix of its own.
    const std::size_t suffix = name.find('.', at + dotted.size());
    // A name ending in a dot is refused. Otherwise everything before the first dot after the
    // marker is parsed, so ".a.unpacking-812-0.Xy12ab" is read as ".a.unpacking-812-0".
    if (suffix != std::string_view::npos && suffix + 1 == name.size())
        return 0;
    TStagingNameParts parts;
    if (!ParseStagingName(name.substr(0, suffix), parts) || parts.marker != marker)
        return 0;
    return parts.process;
}

// The process id in the name, by any of the sweep's markers; 0 when it has none of them.
pid_t ProcessOfSweptName(std::string_view name, const TStagingSweep& sweep) {
    for (const std::string_view marker : sweep.markers)
        if (const pid_t pid = ProcessOfStagingName(name, marker))
            return pid;
    return 0;
}

// Signal 0 only tests the id. ESRCH means no such process, while EPERM means one runs that may not
// be signalled, so it counts as running.
bool HasEnded(pid_t pid) {
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool IsFolder(const TSearchRec& entry) {
    return (entry.Attr & faDirectory) && !(entry.Attr & faSymLink);
}

// A link is no folder here, so it is deleted as a link and RemoveTree never follows it.
bool Remove(const TOpenFolder& open, const TSearchRec& entry) {
    return IsFolder(entry) ? RemoveTree(open.PathOf(entry.Name)) : open.DeleteFile(entry.Name);
}

} // namespace

std::string StagingFolderName(std::string_view destinationName, int attempt, std::string_view marker) {
    return "." + std::string(destinationName) + "." + std::string(marker) + "-" + std::to_string(::getpid()) +
           "-" + std::to_string(attempt);
}

bool ParseStagingName(std::string_view name, TStagingNameParts& parts) {
    // Parsed from the right, so the destination may hold dots and dashes.
    // ".CommonReader.unpacking-812-0" gives attempt "0", process "812", destination "CommonReader"
    // and marker "unpacking".
    const std::size_t attemptDash = name.rfind('-');
    if (attemptDash == std::string_view::npos || attemptDash == 0 || !IsNumber(name.substr(attemptDash + 1)))
        return false;
    const std::size_t processDash = name.rfind('-', attemptDash - 1);
    if (processDash == std::string_view::npos)
        return false;
    const std::string_view process = name.substr(processDash + 1, attemptDash - processDash - 1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(process.data(), process.data() + process.size(), pid);
    // IsNumber refuses a sign, from_chars refuses a value beyond pid_t, and an id of zero makes no
    // name.
    if (!IsNumber(process) || error != std::errc() || end != process.data() + process.size() || pid <= 0)
        return false;
    const std::string_view head = name.substr(0, processDash);
    const std::size_t dot = head.rfind('.');
    // dot < 2 refuses an empty destination, as in "..unpacking-1-0".
    if (head.empty() || head.front() != '.' || dot == std::string_view::npos || dot < 2 ||
        !IsMarker(head.substr(dot + 1)))
        return false;
    parts.destination = head.substr(1, dot - 1);
    parts.marker = head.substr(dot + 1);
    parts.process = pid;
    return true;
}

TRecordedName MakeStagingName(std::string_view parent, std::string_view destinationName, std::string_view marker,
                              const std::function<bool(const std::string& path)>& make, int first, int attempts) {
    for (int attempt = first; attempt < first + attempts; ++attempt) {
        const std::string path = std::string(parent) + StagingFolderName(destinationName, attempt, marker);
        if (FileGetAttr(path) != -1)
            continue;
        // The name is recorded before it is made, so anything made is always recorded; a failed
        // record raises here.
        TRecordedName recorded(path);
        if (make(path))
            return recorded;
        // errno is saved because Withdraw and the second look may change it.
        const int error = errno;
        recorded.Withdraw();
        // If the name is still missing, make failed on its own and that failure is returned. If it
        // now stands, another took it after the look, so the next attempt is tried.
        if (FileGetAttr(path) == -1) {
            errno = error;
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

TRecordedName CreateStagingFolder(std::string_view parent, std::string_view destinationName,
                                  std::string_view marker, int attempts) {
    TRecordedName made =
        MakeStagingName(parent, destinationName, marker, [](const std::string& path) { return CreateDir(path); }, 0,
                        attempts);
    // An empty path is the sign of failure, and errno is still the one MakeStagingName left.
    if (made.Path().empty())
        throw EInOutError("no staging folder for \"" + std::string(destinationName) + "\" can be made in \"" +
                          std::string(parent) + "\": " + std::strerror(errno));
    return made;
}

int SweepStagingFoldersIn(std::string_view folder, const TStagingSweep& sweep) {
    TOpenFolder open = TOpenFolder::Open(folder.empty() ? "." : folder, true);
    int removed = 0;
    for (const TSearchRec& entry : open.Entries()) {
        const pid_t pid = ProcessOfSweptName(entry.Name, sweep);
        // The name test runs first, so only staging names cost a kill call, and keep is asked only
        // about ended processes' leftovers.
        if (pid != 0 && HasEnded(pid) && !(sweep.keep && sweep.keep(entry.Name)) && Remove(open, entry))
            ++removed;
    }
    return removed;
}

} // namespace rtl
