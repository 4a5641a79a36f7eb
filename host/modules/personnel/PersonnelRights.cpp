#include "host/modules/personnel/PersonnelRights.h"

#include "host/HostState.h"
#include "host/modules/common/PackageProject.h"
#include "host/modules/common/ResultPlace.h"
#include "host/modules/common/RowFileCheck.h"
#include "host/modules/common/TableFile.h"

#include "platform/rtl/Exceptions.h"

namespace host::modules {

namespace {

constexpr char NothingImported[] = "，未导入任何人员！";

// A key stored as anything but text (a BLOB shows exactly like the text of its bytes) is refused too.
// The file is checked before its ids are read; raises when it may not be read.
std::string RefusalOfPersonIds(const std::string& file) {
    RequirePlainRowFile(file, "Vek_Person");
    constexpr char ids[] = "select typeof(PerUUID), PerUUID from Vek_Person where PerUUID is not null";
    for (const auto& row : ReadRows(file, ids)) {
        if (row.at(0) != "text")
            return std::string("人员编号不是文本") + NothingImported;
        if (const std::string why = host::detail::PersonIdRefusal(row.at(1)); !why.empty())
            return why + NothingImported;
    }
    return "";
}

// The open project, when it is the package's and the user may change it; empty otherwise.
std::string PackageProjectOpenFor(const std::string& file) {
    const std::string open = CurrentProjectSerial();
    if (open.empty() || open != PackageProjectOf(file))
        return "";
    try {
        host::detail::RequireImportTarget(open);
    } catch (const rtl::Exception&) {
        return "";
    }
    return open;
}

} // namespace

PersonsImport PersonsImportOf(const std::string& file, bool projectFile, bool administrator) {
    if (!projectFile && !administrator)
        return {std::string("系统人员只能由系统管理员导入") + NothingImported, ""};
    const std::string project = projectFile ? PackageProjectOpenFor(file) : "";
    if (project.empty() && !administrator)
        return {std::string("项目人员只能由数据包项目的成员在该项目打开时导入") + NothingImported, ""};
    return {RefusalOfPersonIds(file), project};
}

} // namespace host::modules
