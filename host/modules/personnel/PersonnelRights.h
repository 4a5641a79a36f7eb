#pragma once

#include <string>

namespace host::modules {

// What the current user may do with a persons file of the personnel module.
struct PersonsImport {
    // Why nothing may be imported, for the log; empty when the import may go on.
    std::string Refusal;
    // The project the listed persons join; empty for none.
    std::string Project;
};

// The installation's persons (projectFile false) are the administrator's alone and join no project.
// A project's persons join the open project only while it is the project of the package the file
// came from; anyone but the administrator imports them only then, and only as a member of it. A
// file listing a person id the user may not add is refused whole. Raises when the file is not one of
// plain tables within the bounds of a persons file (RequirePlainRowFile), which is not read.
PersonsImport PersonsImportOf(const std::string& file, bool projectFile, bool administrator);

} // namespace host::modules
