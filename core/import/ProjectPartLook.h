#pragma once

#include "core/import/PackageLook.h"

#include <string>

namespace tarnwick {

// Looks at every XML document of the project part a project would be created from, each by one
// streaming pass, up to the first out of bounds: TooManyPersons for a list of more entries than a
// project has persons, OutOfBounds for more bytes or elements or a document type declaration. The
// part is the folder "XMGL\" of a version-3 package, or the archive "XMGL.pck" of a version-2 one,
// which is unpacked for the look into a folder of its own in the work folder and removed afterwards.
// A part that is missing or does not unpack, or a document that is malformed, is Within: the host
// refuses it when it is used.
TPackageLook LookAtProjectPart(const std::string& packageFolder, int version);

} // namespace tarnwick
