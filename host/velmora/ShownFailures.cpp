/*
 * Collects the trimmed text lines that end in the given ending from the dialog service's records
 * after the first boxesBefore.
 */
#include "host/velmora/ShownFailures.h"

#include "platform/framework/Dialogs.h"
#include "platform/rtl/Text.h"

#include <sstream>

namespace velmora {

std::string LinesShownEndingIn(std::size_t boxesBefore, std::string_view ending) {
    const std::vector<framework::TDialogRecord>& boxes = framework::DialogService().Records();
    std::string lines;
    for (std::size_t i = boxesBefore; i < boxes.size(); ++i) {
        std::istringstream text(boxes[i].text);
        for (std::string line; std::getline(text, line);) {
            line = rtl::Trim(line);
            // Lines are trimmed before the test, so trailing blanks do not stop a match. Matches
            // are joined by single spaces, with none in front.
            if (line.ends_with(ending))
                lines += (lines.empty() ? "" : " ") + line;
        }
    }
    return lines;
}

} // namespace velmora
