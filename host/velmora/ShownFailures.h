#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The plug-in answers alike once its wizard ran, whatever came of the run: what the user was told
// says whether it failed. The lines of the boxes shown since the first boxesBefore that end in
// ending (a module's "…导入失败！"), trimmed and joined by blanks; empty when none does.
std::string LinesShownEndingIn(std::size_t boxesBefore, std::string_view ending);

} // namespace velmora
