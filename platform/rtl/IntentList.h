#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rtl {

// A process's list of the names it is about to make in an installation, kept in a file of its own
// that it holds an advisory lock (flock) on for as long as it works there. The lock goes with the
// process however it ends, in whatever pid namespace it runs, so a list whose lock can be taken is
// one whose process has ended, and what it lists is that process's leftovers. One line per intent,
// written in one piece: a line a kill or a full disk cut short is never read.

struct TIntent {
    enum class TKind : char {
        // A temporary or staging name (a file or a folder, and what a tool makes beside it).
        Temporary = 'T',
        // An earlier Temporary of the same path that the process did not make after all.
        Withdrawn = 'W',
        // A folder moved into a destination's place before the step that keeps it there; mark names
        // the file inside it that stays until that step is done.
        Placed = 'P',
    };
    TKind kind = TKind::Temporary;
    std::string path; // relative to the installation's folder, "/"-separated, no "." or ".."
    std::string mark;

    bool operator==(const TIntent&) const = default;
};

// This process's list in a folder: created there, locked, and written as the process works.
class TIntentList {
public:
    // A new list in folder (made when missing), locked; raises EInOutError when it cannot be made.
    explicit TIntentList(const std::string& folder);
    // Closes the list: its lock goes, and the file stays for a sweep to take.
    ~TIntentList();
    TIntentList(const TIntentList&) = delete;
    TIntentList& operator=(const TIntentList&) = delete;

    // Raises EInOutError when the intent cannot be written whole; the list is then as it was.
    void Append(const TIntent& intent);
    // Nothing the list held is left to sweep.
    void Clear();
    // Removes the list's file and closes it.
    void Remove();
    // Closes the copy a forked child inherited; the lock is the parent's and stays with it.
    void Disown();

private:
    int m_fd = -1;
    std::string m_path;
    std::uint64_t m_size = 0;
};

// Visits each list in folder whose process has ended, locked for the time of the visit, with the id
// its process had and the intents it holds in their order (a line that is no intent is left out); a
// list whose visit answers true is removed. Lists of processes that run, this one's included, are not
// visited, nor is a file not named as a list is or larger than any list this system writes: no
// process wrote it.
void VisitEndedIntentLists(const std::string& folder,
                           const std::function<bool(pid_t process, const std::vector<TIntent>& intents)>& visit);

// The list's text of an intent, and the intents a list's text holds.
std::string IntentLine(const TIntent& intent);
std::vector<TIntent> ParseIntentLines(const std::string& text);

} // namespace rtl
