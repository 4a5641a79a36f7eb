#pragma once

#include "core/import/PackageLook.h"

#include "platform/rtl/RecordedTemporaries.h"

#include <string>
#include <vector>

namespace tarnwick {

// The part a project would be created from, as a folder to read: "XMGL\" of a version-3 package as
// it lies in the package folder, or the archive "XMGL.pck" of a version-2 one unpacked into a hidden
// folder of this process's in the package folder, recorded before it is made, which goes again with
// this object. The import reads the part through ReadProjectPartProject alone, so that it is unpacked
// once and looked at before it is read.
class ProjectPartFolder {
public:
    ProjectPartFolder(const std::string& packageFolder, int version);
    ~ProjectPartFolder();
    ProjectPartFolder(const ProjectPartFolder&) = delete;
    ProjectPartFolder& operator=(const ProjectPartFolder&) = delete;

    // With a trailing separator; empty when the part is missing or does not unpack.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    rtl::TRecordedName m_recorded; // let go once the unpacked folder is gone
    std::string m_unpacked;
};

// The project the part a project would be created from would create, as the host reads it from the
// part's PrjInfo record ("PrjInfo.xml", the element as the package document has it).
struct TProjectPartProject {
    // What the look at the part's documents found; anything but Within leaves the part unread.
    TPackageLook Look = TPackageLook::Within;
    std::string PrjID; // empty when the part is missing, does not unpack, or names no project
    std::vector<std::string> Persons; // the PerUUID of each person the project is created with
};

// The part is unpacked once (ProjectPartFolder), and gone again when this answers. Every XML document
// of the part is looked at within the bounds of a project part's (LookAtProjectPartFolder) before any
// of it is read.
TProjectPartProject ReadProjectPartProject(const std::string& packageFolder, int version);

} // namespace tarnwick
