#pragma once

#include "platform/xml/XMLDocumentLook.h"

#include <cstddef>
#include <cstdint>

// What a real package holds at most. Whatever a package carries is checked against these before it
// is read whole: a package beyond them is refused, not read.
namespace tarnwick {

inline constexpr std::size_t MaxPackageItems = 1000;
inline constexpr std::size_t MaxPackagePersons = 10000;

// A person is an element of eight attributes, an item one of six, and the project one of a few
// dozen; a written document has no other nodes, one indented has a blank text beside each element.
inline constexpr std::size_t MaxNodesPerElement = 12;
inline constexpr std::size_t MaxAttributesPerElement = 256;
// Far above any field a project, person or item carries, a memo included.
inline constexpr std::size_t MaxValueBytes = std::size_t(64) << 10;

constexpr xml::TDocumentBounds DocumentBounds(std::uint64_t maxBytes, std::size_t maxElements) {
    return {maxBytes,
            maxElements,
            MaxPackagePersons,
            MaxNodesPerElement * maxElements,
            MaxAttributesPerElement,
            MaxValueBytes};
}

// "Package.XML": the persons of the project, the copy of them an archive package keeps beside, the
// items, and the few elements around them. Such a document written by the export is a few MiB.
inline constexpr xml::TDocumentBounds PackageDocumentBounds =
    DocumentBounds(std::uint64_t(16) << 20, 2 * MaxPackagePersons + MaxPackageItems + 64);

// Each XML document of a project part: the project with its persons.
inline constexpr xml::TDocumentBounds ProjectPartDocumentBounds =
    DocumentBounds(std::uint64_t(8) << 20, MaxPackagePersons + 64);

} // namespace tarnwick
