#pragma once

#include "platform/rtl/RecordedTemporaries.h"

#include <string>

namespace host::detail {

// The folder in which a new project's files are built before the project exists: beside the
// projects' folders (so on their file system), named ".<id>.creating-<pid>-<n>", recorded as this
// process's before it is made, and moved into the project's place in one rename. It holds an empty
// file of its own name until the project's rows are committed, and is recorded as placed while it
// stands in the project's place with that file, so that what a creation that did not finish left
// there is told by its record, never by how a folder or file reads.
class ProjectStaging {
public:
    // Creates the folder in projectsFolder; raises rtl::EInOutError when it cannot.
    ProjectStaging(const std::string& projectsFolder, const std::string& prjId);
    // Removes the folder with what it holds; a folder moved into place but not kept is taken back
    // out of the project's place first.
    ~ProjectStaging();
    ProjectStaging(const ProjectStaging&) = delete;
    ProjectStaging& operator=(const ProjectStaging&) = delete;

    // With a trailing separator.
    const std::string& Folder() const { return m_folder; }

    // Clears the project's place. The caller holds the base database's write lock and found no
    // project of this id (in any case): what an ended creation of it left there is removed. Raises
    // rtl::EInOutError when anything else is in the way: it is not the host's.
    void ClearPlace();
    // Renames the folder to the project's folder, under the same lock; raises rtl::EInOutError when
    // it cannot be moved.
    void MoveIntoPlace();
    // The project's rows are committed: the folder stays where it is, without its mark.
    void Keep();

private:
    std::string m_projects; // with a trailing separator
    std::string m_target;   // without a trailing separator
    std::string m_folder;   // with a trailing separator
    std::string m_mark;     // the name of the file that marks the folder as a creation's
    rtl::TRecordedName m_recorded;
    rtl::TRecordedName m_placed;
    bool m_kept = false;
};

// Decides on a project folder that an ended creation recorded as placed, holding mark: under the
// base database's write lock (the one a creation holds from its check to its commit), a folder
// whose project has rows keeps everything but the mark, and one without rows that still holds the
// mark is moved aside under a recorded name of this process and removed. Anything else there stays.
// False when the lock cannot be had now.
bool SweepUnfinishedCreation(const std::string& folder, const std::string& mark);

} // namespace host::detail
