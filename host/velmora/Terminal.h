#pragma once

#include <string>
#include <vector>

// What velmora prints: one line per step, tagged with who acts ("user", "wizard", "progress", ...).
namespace velmora {

void Say(const std::string& who, const std::string& text);
// "N files, X MiB" in the folders and below, for progress lines; an absent folder holds none.
std::string FolderTally(const std::vector<std::string>& folders);
// An error line on standard error.
void Complain(const std::string& text);

// Standard output that goes away (a reader that stopped: "velmora contents P | head -n 1") or fills
// up must not end the process before its clean-up, which removes what a command unpacked: writes
// that fail are noted, the command runs to its end, and OutputLost tells afterwards.
void KeepRunningWhenOutputIsLost();
// Whether anything written to standard output failed to arrive; flushes what is pending first.
bool OutputLost();

// Output the command writes into files of its own (pictures) that could not be written: the command
// goes on, and fails at its end with the first one noted. Empty when all was written.
void NoteOutputNotWritten(const std::string& what);
const std::string& OutputNotWritten();

} // namespace velmora
