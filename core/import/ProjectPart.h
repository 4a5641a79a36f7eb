#pragma once

#include "platform/rtl/RecordedTemporaries.h"

#include <string>
#include <vector>

namespace tarnwick {

// The part a project would be created from, as a folder to read: "XMGL\" of a version-3 package as
// it lies in the package folder, or the archive "XMGL.pck" of a version-2 one unpacked into a hidden
// folder of this process's in the package folder, recorded before it is made, which goes again with
// this object.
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
    rtl::TRecordedName m_recorded;
    std::string m_unpacked;
};

// The project the part would create, as the host reads it from the part's PrjInfo record
// ("PrjInfo.xml", the element as the package document has it).
struct TProjectPartProject {
    std::string PrjID; // empty when the part is missing, does not unpack, or names no project
    std::vector<std::string> Persons; // the PerUUID of each person the project is created with
};
TProjectPartProject ReadProjectPartProject(const std::string& packageFolder, int version);

} // namespace tarnwick
