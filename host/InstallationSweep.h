#pragma once

#include <string>

namespace host::detail {

// From now on the temporary and staging names this process makes in the installation at root are
// recorded there, and what processes that ended while they worked recorded there is removed (see
// rtl/RecordedTemporaries.h): their temporaries and staging folders wherever they lie, and the
// project folders their unfinished creations left in "Projects". Nothing else is touched, whatever it
// is named, and the cost does not grow with the projects' data.
void BeginInstallationRecords(const std::string& root);
// The installation is closed: this process's record there goes, or stays for the next start to
// sweep when something it names was left.
void EndInstallationRecords(const std::string& root);

} // namespace host::detail
