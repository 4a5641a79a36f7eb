/*
 * Refuses a package with more than tarnwick::MaxPackageItems items by raising an rtl::Exception
 * that names the package and both counts.
 */
#include "host/velmora/PackageDocumentBounds.h"

#include "core/PackageBounds.h"

#include "platform/rtl/Exceptions.h"

namespace velmora {

void RequireItemLimit(const std::string& package, std::size_t items) {
    if (items > tarnwick::MaxPackageItems)
        throw rtl::Exception(package + " holds " + std::to_string(items) + " items, more than the " +
                             std::to_string(tarnwick::MaxPackageItems) + " of any package");
}

} // namespace velmora
