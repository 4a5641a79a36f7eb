#pragma once

#include <string>

namespace host::modules {

// The project named by the package an item was extracted from: PrjID of the PrjInfo in the
// "Package.XML" beside the item, which the import has checked the user and the open project against.
// Empty when there is no such document or it names no project; raises when it is not within the
// bounds of a package document, which is not read whole.
std::string PackageProjectOf(const std::string& item);

} // namespace host::modules
