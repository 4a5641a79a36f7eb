#pragma once

#include <string_view>

namespace rtl {

// Gives replacement, a new file about to be renamed over replaced, the permissions of replaced, and
// its owner and group where this process may set them: replacing a private file must not let anyone
// else read it. Where the group cannot be kept, the new file grants its group nothing. Nothing is
// done when replaced is not a regular file (a new name, or a link that is replaced itself). False
// when replacement is no regular file (a link is not followed) or its permissions cannot be set; the
// replacement must then not go on.
bool KeepPermissions(std::string_view replaced, std::string_view replacement);

} // namespace rtl
