#include "platform/rtl/FileReplacement.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/KeptPermissions.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StagingFolders.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rtl {

namespace {

// Made, empty, before anything is written to it, under a name no other writer has: the number after
// the process id differs among this process's writers, and a name that stands (another's, of a
// process with the same id in another pid namespace) is passed over. Empty when none can be made.
TRecordedName MakeTemporary(std::string_view target) {
    static std::atomic<int> counter{0};
    return MakeStagingName(ExtractFilePath(target), ExtractFileName(target), ReplacingMarker,
                           [](const std::string& path) { return CreateNewFile(path); }, ++counter);
}

bool Replaceable(std::string_view target) {
    const int attr = FileGetAttr(target);
    return attr == -1 || (attr & faSymLink) || !(attr & (faDirectory | faReadOnly));
}

bool AFileMayStandAt(std::string_view target) {
    return !target.empty() && !HasTrailingPathDelimiter(target) && Replaceable(target);
}

void RemoveTemporary(const std::string& temporary) {
    if (FileGetAttr(temporary) != -1)
        DeleteFile(temporary);
}

} // namespace

bool WriteReplacing(std::string_view target, const std::function<bool(const std::string& temporary)>& write) {
    if (!AFileMayStandAt(target))
        return false;
    const TRecordedName made = MakeTemporary(target);
    if (made.Path().empty())
        return false;
    const std::string& temporary = made.Path();
    bool written = false;
    try {
        written = write(temporary) && FileExists(temporary);
    } catch (...) {
        RemoveTemporary(temporary);
        throw;
    }
    if (!written) {
        RemoveTemporary(temporary);
        return false;
    }
    // The adapter's own rename never replaces a file; this one must, in a single step.
    if (!KeepPermissions(target, temporary) ||
        ::rename(ToNativePath(temporary).c_str(), ToNativePath(target).c_str()) != 0) {
        RemoveTemporary(temporary);
        return false;
    }
    return true;
}

void CopyFileReplacing(std::string_view from, std::string_view to) {
    const bool copied = WriteReplacing(to, [&](const std::string& temporary) {
        CopyFileBytes(from, temporary);
        return true;
    });
    if (!copied)
        throw EInOutError("Cannot replace file \"" + std::string(to) + "\" with a copy of \"" + std::string(from) + "\"");
}

void MoveFileReplacing(std::string_view from, std::string_view to) {
    if (!AFileMayStandAt(to))
        throw EInOutError("Cannot replace file \"" + std::string(to) + "\" with \"" + std::string(from) +
                          "\"");
    if (!KeepPermissions(to, from))
        throw EInOutError("Cannot give \"" + std::string(from) + "\" the permissions of \"" +
                          std::string(to) + "\"");
    if (::rename(ToNativePath(from).c_str(), ToNativePath(to).c_str()) == 0)
        return;
    if (errno != EXDEV)
        throw EInOutError("Cannot move file \"" + std::string(from) + "\" to \"" + std::string(to) +
                          "\": " + std::strerror(errno));
    CopyFileReplacing(from, to);
    DeleteFile(from);
}

int SweepLeftoversOf(std::string_view target) {
    if (IsRecordedHere(target))
        return SweepLeftoversOfEndedProcesses(target);
    const std::string own = "." + ExtractFileName(target) + "." + std::string(ReplacingMarker) + "-";
    TStagingSweep sweep;
    sweep.markers = {ReplacingMarker};
    sweep.keep = [&](std::string_view name) { return name.substr(0, own.size()) != own; };
    return SweepStagingFoldersIn(ExtractFileDir(target), sweep);
}

} // namespace rtl
