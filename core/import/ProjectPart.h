#pragma once

#include "core/import/PackageLook.h"

#include <string>
#include <vector>

namespace tarnwick {

// The project the part a project would be created from would create, as the host reads it from the
// part's PrjInfo record ("PrjInfo.xml", the element as the package document has it).
struct TProjectPartProject {
    // What the look at the part's documents found; anything but Within leaves the part unread.
    TPackageLook Look = TPackageLook::Within;
    std::string PrjID; // empty when the part is missing, does not unpack, or names no project
    std::vector<std::string> Persons; // the PerUUID of each person the project is created with
};

// The part is "XMGL\" of a version-3 package as it lies in the package folder, or the archive
// "XMGL.pck" of a version-2 one, unpacked once into a hidden folder of this process's in the package
// folder, which is gone again when this answers. Every XML document of the part is looked at within
// the bounds of a project part's (LookAtProjectPartFolder) before any of it is read.
TProjectPartProject ReadProjectPartProject(const std::string& packageFolder, int version);

} // namespace tarnwick
