#pragma once

#include "platform/rtl/IntentList.h"

#include <functional>
#include <string>
#include <string_view>

namespace rtl {

// A temporary or staging name in an installation is known as such by the process that makes it,
// never guessed from how it reads: before the process makes one (beside a material, a stored
// package, a project, the plug-in, in a work folder) it records it in its own intent list in the
// installation's "Temp\~Intents\" (IntentList.h), which it holds locked while it works there. A
// sweep takes the lists whose process has ended and removes exactly the names they record that are
// still there, links as links, never entering one; a name no list records stays, whatever it reads
// like. So the sweep's cost grows with what ended processes left, never with the user's data.
//
// The host records from when it starts on an installation until it closes it. A name outside every
// installation being recorded is not recorded; leftovers beside a file the user chose elsewhere go
// when that file is written again (FileReplacement.h).

// What a sweep does with a folder that an ended process moved into a destination's place before the
// step that keeps it there was done (folder: its path; mark: the name of the file inside it that
// stays until that step): removes it when nothing claims the place and the mark is still there.
// Answers false when that cannot be decided now, so that a later sweep tries again.
using TPlacedFolderSweep = std::function<bool(const std::string& folder, const std::string& mark)>;

// Records the names this process makes below root until EndRecordingIn(root); sweepPlaced decides on
// the placed folders that ended processes recorded there (without it they are left to a later sweep).
void BeginRecordingIn(std::string_view root, TPlacedFolderSweep sweepPlaced = {});
// Removes this process's list when nothing it records is left, and otherwise closes it for the next
// sweep to take.
void EndRecordingIn(std::string_view root);
// Whether path lies below a folder whose names this process records.
bool IsRecordedHere(std::string_view path);

// Removes what ended processes recorded in the installation being recorded that holds path (nothing
// when none does). Answers how many names were removed.
int SweepLeftoversOfEndedProcesses(std::string_view path);

// One name this process records: it stays recorded while the object lives, and afterwards as long as
// what it names is still there, for a sweep to take once the process has ended.
class TRecordedName {
public:
    TRecordedName() = default;
    // A temporary or staging name (file or folder) this process is about to make at path. Raises
    // EInOutError when it lies in an installation being recorded and cannot be recorded: nothing may
    // be made there unrecorded.
    explicit TRecordedName(std::string_view path);
    // A folder this process is about to move into a destination's place, holding the file mark until
    // the step that keeps it there is done; recorded until that file is gone.
    static TRecordedName Placed(std::string_view folder, std::string_view mark);
    ~TRecordedName();
    TRecordedName(TRecordedName&& other) noexcept;
    TRecordedName& operator=(TRecordedName&& other) noexcept;
    TRecordedName(const TRecordedName&) = delete;
    TRecordedName& operator=(const TRecordedName&) = delete;

    // The path as given.
    const std::string& Path() const { return m_path; }
    // The name was made by another after all (it was taken between the look and the making): the
    // record is withdrawn, so that no sweep takes what is not this process's.
    void Withdraw();

private:
    void Record(std::string_view path, TIntent::TKind kind, std::string_view mark);
    // Lets go of the record: a withdrawn one at once, another once what it names is gone.
    void Forget(bool withdrawn);
    void Release();

    std::string m_path;
    std::string m_root; // the recording's folder; empty when nothing is recorded
    TIntent m_intent;
};

} // namespace rtl
