/*
 * Finds the project named by the package beside an item.
 */
#include "host/modules/common/PackageProject.h"

#include "host/HostControl.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

namespace host::modules {

std::string PackageProjectOf(const std::string& item) {
    // Trailing separator removed first, so the folder item "C:\p\Item\" looks in "C:\p\", not
    // inside itself.
    const std::string file = rtl::ExtractFilePath(rtl::ExcludeTrailingPathDelimiter(item)) + "Package.XML";
    if (!rtl::FileExists(file))
        return "";
    return host::ProjectOfPackageDocument(file);
}

} // namespace host::modules
