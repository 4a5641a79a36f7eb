#pragma once

#include "platform/xml/XMLDocumentLook.h"

#include <cstddef>
#include <cstdint>

// What a real package holds at most. Whatever a package carries is checked against these before it
// is read whole: a package beyond them is refused, not read.
namespace tarnwick {

inline constexpr std::size_t MaxPackageItems = 1000;
inline constexpr std::size_t MaxPackagePersons = 10000;

// "Package.XML": the persons of the project, the copy of them an archive package keeps beside, the
// items, and the few elements around them. Such a document written by the export is a few MiB.
inline constexpr xml::TDocumentBounds PackageDocumentBounds{
    std::uint64_t(16) << 20, 2 * MaxPackagePersons + MaxPackageItems + 64, MaxPackagePersons};

// Each XML document of a project part: the project with its persons.
inline constexpr xml::TDocumentBounds ProjectPartDocumentBounds{std::uint64_t(8) << 20,
                                                                MaxPackagePersons + 64, MaxPackagePersons};

} // namespace tarnwick
