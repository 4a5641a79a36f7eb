#pragma once

#include <string>

// A row file comes from a package, so it is checked before anything reads it: reading a view, a
// trigger's table, a virtual table or a generated column runs whatever the file says, at whatever cost.
namespace host::modules {

// Raises rtl::Exception unless file is a database of plain tables only (no views, triggers, virtual
// tables or generated columns), no larger than a real package's file of table, and table holds no
// more rows than such a file: a file of persons no more than a project has (MaxProjectPartList),
// any other table's no more than a whole project's.
void RequirePlainRowFile(const std::string& file, const std::string& table);

} // namespace host::modules
