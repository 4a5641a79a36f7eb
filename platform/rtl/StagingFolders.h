#pragma once

#include "platform/rtl/RecordedTemporaries.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// A staging folder receives work beside its destination (in the same parent, so on the same file
// system) before the work is moved into place. It is hidden and named after the destination, what
// it is made for and the process that made it, ".<destination>.<marker>-<process id>-<attempt>"
// (".CommonReader.unpacking-812-0", ".XM2026001.creating-812-3"), so that a leftover tells where it
// came from. A temporary file is named the same way. In an installation such names are recorded
// before they are made (RecordedTemporaries.h), and only the record makes one a leftover.

// The marker of the folders in which archives are unpacked.
inline constexpr std::string_view UnpackingMarker = "unpacking";
// The marker of the temporary files that replace a file in one rename (FileReplacement.h).
inline constexpr std::string_view ReplacingMarker = "replacing";
// The marker of the scratch folders in which work is unpacked or put together for one step.
inline constexpr std::string_view WorkingMarker = "working";

// The name of this process's staging folder for the destination name, at that attempt.
std::string StagingFolderName(std::string_view destinationName, int attempt,
                              std::string_view marker = UnpackingMarker);

// What a name of the form StagingFolderName makes tells.
struct TStagingNameParts {
    std::string_view destination;
    std::string_view marker;
    pid_t process = 0;
};
// Whether name has that form (".<destination>.<marker>-<process id>-<attempt>", the marker of
// lowercase letters), and its parts when it has.
bool ParseStagingName(std::string_view name, TStagingNameParts& parts);

// Makes one of this process's staging names for the destination name in parent (with a trailing
// separator): the first free one from the attempt first on, recorded before it is made. make makes it
// at the path it is given, or answers false with errno set; it must fail on a name that stands,
// whoever made it (a folder made, a file made exclusively, a rename that replaces nothing), so that
// no process ever takes another's name, not even one of a process with the same id in another pid
// namespace (a container). A name that stands is passed over for the next attempt. Answers an empty,
// unrecorded name when the name cannot be made (errno set) or no attempt is free; raises EInOutError
// when it cannot be recorded.
TRecordedName MakeStagingName(std::string_view parent, std::string_view destinationName, std::string_view marker,
                              const std::function<bool(const std::string& path)>& make, int first = 0,
                              int attempts = 100);
// A new folder under the first free staging name, recorded before it is made; raises EInOutError when
// none can be made or recorded.
TRecordedName CreateStagingFolder(std::string_view parent, std::string_view destinationName,
                                  std::string_view marker, int attempts = 100);

// Which leftovers beside a file outside every recorded installation a sweep takes (FileReplacement.h):
// names with one of its markers, of a process that no longer runs as far as this process can see.
struct TStagingSweep {
    // The markers of the names it takes, so that one walk of a folder serves them all.
    std::vector<std::string_view> markers = std::vector<std::string_view>(1, UnpackingMarker);
    // Names that stay whatever they read like (a sweep must not take what only looks stale).
    std::function<bool(std::string_view name)> keep;
};

// Removes the staging folders and files in folder that the sweep takes, of whatever destination
// they were made for: those of processes that no longer run. Links are removed as links. Answers how
// many were removed.
int SweepStagingFoldersIn(std::string_view folder, const TStagingSweep& sweep);

} // namespace rtl
