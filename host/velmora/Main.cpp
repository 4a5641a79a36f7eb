// velmora: the stand-in host run from a terminal.

#include "host/velmora/Arguments.h"
#include "host/velmora/Commands.h"
#include "host/velmora/Terminal.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// A function-local static, so RegisterCommand calls made while other files' globals are
// initialized find the map already built, whatever the order of initialization across files.
std::map<std::string, Command>& Registry() {
    static std::map<std::string, Command> commands;
    return commands;
}

bool AsksForHelp(const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (w == "--help" || w == "-h")
            return true;
    return false;
}

} // namespace

// The name is copied before command is moved away. emplace keeps the first command under a name; a
// later one with the same name is dropped, yet true is still returned.
bool RegisterCommand(Command command) {
    const std::string name = command.name;
    Registry().emplace(name, std::move(command));
    return true;
}

const std::map<std::string, Command>& Commands() {
    return Registry();
}

// A known command name gives that command's own help. Any other name, "" included, gives the
// general text.
std::string HelpText(const std::string& command) {
    if (const auto found = Commands().find(command); found != Commands().end())
        return found->second.help;
    std::string text =
        "usage: velmora COMMAND ...\n\nThe stand-in host of the Tarnwick plug-in, run from a terminal.\n\n";
    // Each synopsis is its usage, two or more blanks, and what it does: the second columns line up.
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& [name, c] : Commands()) {
        // For "init DIR [--empty] [--reduced]   make a sample installation", gap falls on the
        // first double blank and what on "make". With no double blank, gap is npos: the whole
        // synopsis becomes the usage and the second column stays empty.
        const std::size_t gap = c.synopsis.find("  ");
        const std::size_t what = c.synopsis.find_first_not_of(' ', gap);
        lines.emplace_back(c.synopsis.substr(0, gap),
                           gap == std::string::npos ? "" : c.synopsis.substr(what));
    }
    lines.emplace_back("help [COMMAND]", "this text, or a command's (also COMMAND --help)");
    // Each usage is padded to the longest one plus three blanks, so every second column starts at
    // the same place.
    std::size_t width = 0;
    for (const auto& line : lines)
        width = std::max(width, line.first.size());
    for (const auto& [usage, what] : lines)
        text += "  velmora " + usage + std::string(width - usage.size() + 3, ' ') + what + "\n";
    return text;
}

} // namespace velmora

namespace {

// Exit statuses: 2 when the command is missing or unknown or the usage is wrong, 0 for help, 1 for
// any other exception, and otherwise what the command returns.
int RunVelmora(int argc, char** argv) {
    using namespace velmora;
    const std::vector<std::string> all(argv + 1, argv + argc);
    if (all.empty()) {
        std::cerr << HelpText("");
        return 2;
    }
    const std::string command = all.front();
    const std::vector<std::string> words(all.begin() + 1, all.end());
    if (command == "help" || command == "--help" || command == "-h") {
        std::cout << HelpText(words.empty() ? "" : words.front());
        return 0;
    }
    const auto found = Commands().find(command);
    if (found == Commands().end()) {
        Complain("unknown command " + command);
        std::cerr << HelpText("");
        return 2;
    }
    // "--help" or "-h" anywhere among the words shows the command's help instead of running it,
    // even where it stands as an option's value.
    if (AsksForHelp(words)) {
        std::cout << found->second.help;
        return 0;
    }
    // Handlers are tried in order, so a usage error gets the command's help and status 2 before
    // the general handler can take it.
    try {
        return found->second.run(words);
    } catch (const UsageError& e) {
        Complain(e.what());
        std::cerr << found->second.help;
        return 2;
    } catch (const std::exception& e) {
        Complain(e.what());
        return 1;
    }
}

} // namespace

// Called first, before any command writes output.
int main(int argc, char** argv) {
    velmora::KeepRunningWhenOutputIsLost();
    const int status = RunVelmora(argc, argv);
    // A command that failed has said why already.
    if (status != 0)
        return status;
    // Lost or unwritten output is checked only after a successful command, and it turns that
    // success into status 1.
    if (velmora::OutputLost()) {
        velmora::Complain("standard output could not be written; what the command printed is incomplete");
        return 1;
    }
    if (!velmora::OutputNotWritten().empty()) {
        velmora::Complain(velmora::OutputNotWritten());
        return 1;
    }
    return 0;
}
