#pragma once

#include "core/import/PackageLook.h"

#include <string>

namespace tarnwick {

// Looks at every XML document below the folder of a project part, each by one streaming pass, up to
// the first out of bounds: TooManyPersons for a list of more entries than a project has persons,
// OutOfBounds for more bytes or elements or a document type declaration. Links are not entered. A
// document that is malformed is Within: the host refuses it when it is used.
TPackageLook LookAtProjectPartFolder(const std::string& folder);

} // namespace tarnwick
