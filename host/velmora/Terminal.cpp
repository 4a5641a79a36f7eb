/*
 * Writes tagged step lines to standard output and errors to standard error, and tallies folders
 * for progress lines. It keeps the first note of output not written in a function-local static,
 * and later notes never replace it.
 */
#include "host/velmora/Terminal.h"

#include "host/velmora/TreeTally.h"

#include <csignal>
#include <cstdio>
#include <iostream>

namespace velmora {

void Say(const std::string& who, const std::string& text) {
    std::cout << "[" << who << "] " << text << std::endl;
}

std::string FolderTally(const std::vector<std::string>& folders) {
    TreeTally tally;
    for (const std::string& folder : folders)
        AddToTally(folder, tally);
    char text[64];
    // Bytes are divided by 2^20 and printed to one decimal: 3 files of 1,572,864 bytes in total
    // give "3 files, 1.5 MiB".
    std::snprintf(text, sizeof text, "%ju %s, %.1f MiB", tally.files, tally.files == 1 ? "file" : "files",
                  static_cast<double>(tally.bytes) / (1 << 20));
    return text;
}

void Complain(const std::string& text) {
    std::cerr << "velmora: " << text << std::endl;
}

void KeepRunningWhenOutputIsLost() {
    // A write to a closed pipe then fails with EPIPE instead of ending the process on the spot.
    std::signal(SIGPIPE, SIG_IGN);
}

namespace {

std::string& FirstOutputNotWritten() {
    static std::string what;
    return what;
}

} // namespace

void NoteOutputNotWritten(const std::string& what) {
    // Only the first note is kept, so the command fails with the earliest reason.
    if (FirstOutputNotWritten().empty())
        FirstOutputNotWritten() = what;
}

const std::string& OutputNotWritten() {
    return FirstOutputNotWritten();
}

bool OutputLost() {
    std::cout.flush();
    // Both the C++ stream state and the C stdio stream are checked, and a failure in either counts
    // as lost.
    return !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
}

} // namespace velmora
