#pragma once

#include <cstddef>
#include <string>

// A package's "Package.XML" as velmora reads it: held to what the plug-in's import lets through. The
// document itself is loaded within its bounds by host::LoadBoundedPackageDocument.
namespace velmora {

// Raises unless a package of that many items is one the import would read.
void RequireItemLimit(const std::string& package, std::size_t items);

} // namespace velmora
