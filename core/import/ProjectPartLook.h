#pragma once

#include <string>

namespace tarnwick {

enum class TProjectPartLook {
    Within,
    TooManyPersons, // a list of more entries than a project has persons
    OutOfBounds,    // a document larger, or with more elements, than any project part's, or one with a
                    // document type declaration
};

// Looks at every XML document of the project part a project would be created from, each by one
// streaming pass: the folder "XMGL\" of a version-3 package, or the archive "XMGL.pck" of a version-2
// one, which is unpacked for the look into a folder of its own in the work folder and removed
// afterwards. A part that is missing or does not unpack, or a document that is malformed, is Within:
// the host refuses it when it is used.
TProjectPartLook LookAtProjectPart(const std::string& packageFolder, int version);

} // namespace tarnwick
