#include "host/HostControl.h"
#include "host/HostState.h"
#include "host/modules/common/ModuleLibrary.h"
#include "host/modules/common/ModulePage.h"
#include "host/modules/common/PackageProject.h"
#include "host/modules/common/ResultPlace.h"
#include "host/modules/common/RowFileCheck.h"
#include "host/modules/common/TableFile.h"
#include "host/modules/personnel/PersonnelRights.h"

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"

// "系统人员": the persons of the installation, their records in Vek_Person. With a project open the
// module moves that project's persons and their membership; without one, every person the
// installation knows (the module is offered without a project). The two kinds of file have names of
// their own, so that the installation's persons never join a project on import, and a project's join
// only the open project while it is the package's (PersonnelRights). The records are the
// administrator's: only they import the installation's persons or change a record; a member's import
// of a project's persons adds the persons the installation lacks.
namespace host::modules {

namespace {

constexpr char kProjectFile[] = "Personnel.db";
constexpr char kSystemFile[] = "SystemPersonnel.db";
constexpr char kProjectPersons[] = "PerUUID in (select PerUUID from Vek_PrjPerson where PrjID = ?)";

std::vector<std::string> PersonLines(const std::string& database, const std::string& sql,
                                     const std::vector<std::string>& params) {
    std::vector<std::string> lines;
    for (const auto& row : ReadRowHeads(database, sql, params, kShownValueBytes))
        lines.push_back(row.at(0) + "（" + row.at(1) + "，" + row.at(2) + "）");
    return lines;
}

// A file of the installation's persons (exported without a project) joins no project.
bool JoinsProject(const std::string& path) {
    return !rtl::SameText(rtl::ExtractFileName(path), kSystemFile);
}

std::string CurrentUserId() {
    sharemem::CountedText id;
    ::VekGetCurUUID(id.Var());
    return id.Str();
}

// The personnel page is hidden from anyone but the administrator, and the plug-in reports nothing of
// it to them, so a refusal or failure is told to the log only.
void LogRefusal(const std::string& userId, const std::string& refusal) {
    ::VekLogWrite(refusal.c_str(), 1, userId.c_str(), "VekPackage_Import", "Personnel", 4);
}

class PersonnelModule : public ModuleLibrary {
public:
    std::string Export(std::int32_t) override {
        const std::string serial = CurrentProjectSerial();
        const std::string file = ResultFile(serial.empty() ? kSystemFile : kProjectFile);
        const int rows = serial.empty()
                             ? ExportRows(host::BaseDatabasePath(), "Vek_Person", "", {}, file)
                             : ExportRows(host::BaseDatabasePath(), "Vek_Person", kProjectPersons, {serial}, file);
        if (rows == 0) {
            rtl::DeleteFile(file);
            return NothingSelected;
        }
        return file;
    }

    std::int32_t Import(std::int32_t, const std::string& path) override {
        const std::string userId = CurrentUserId();
        const bool administrator = userId == tarnwick::AdministratorUserId;
        if (administrator)
            return ImportAs(userId, true, path);
        // The plug-in reports the administrator's failure itself; anyone else's goes unreported.
        try {
            return ImportAs(userId, false, path);
        } catch (const std::exception&) {
            LogRefusal(userId, "系统人员导入失败，未导入任何人员！");
            return ImportFailed;
        }
    }

    PageContent ExportContent(std::int32_t) override {
        const std::string serial = CurrentProjectSerial();
        if (serial.empty())
            return {"将导出系统中的以下人员：",
                    PersonLines(host::BaseDatabasePath(),
                                "select PerName, PerJob, PerRole from Vek_Person order by rowid", {})};
        return {"将导出参与当前项目的以下人员：",
                PersonLines(host::BaseDatabasePath(),
                            "select p.PerName, p.PerJob, p.PerRole from Vek_Person p join Vek_PrjPerson m on "
                            "m.PerUUID = p.PerUUID where m.PrjID = ? order by m.rowid",
                            {serial})};
    }

    PageContent ImportContent(std::int32_t, const std::string& path) override {
        RequirePlainRowFile(path, "Vek_Person");
        const std::string open = CurrentProjectSerial();
        const bool intoOpenProject = JoinsProject(path) && !open.empty() && open == PackageProjectOf(path);
        return {intoOpenProject ? "将把以下人员导入当前项目：" : "将把以下人员导入系统：",
                PersonLines(path, "select PerName, PerJob, PerRole from Vek_Person order by rowid", {})};
    }

private:
    std::int32_t ImportAs(const std::string& userId, bool administrator, const std::string& path) {
        const PersonsImport allowed = PersonsImportOf(path, JoinsProject(path), administrator);
        if (!allowed.Refusal.empty()) {
            LogRefusal(userId, allowed.Refusal);
            return ImportFailed;
        }
        // The persons and their membership go in together or not at all.
        const MergeFollowUp membership =
            allowed.Project.empty()
                ? MergeFollowUp{}
                : MergeFollowUp{"insert or ignore into main.Vek_PrjPerson (PrjID, PerUUID) select ?, PerUUID "
                                "from rowfile.Vek_Person where PerUUID is not null",
                                {allowed.Project}};
        return MergeRows(host::BaseDatabasePath(), "Vek_Person", path,
                         administrator ? KnownRows::TakeFileValues : KnownRows::StayAsTheyAre,
                         membership) == 0
                   ? ImportNothing
                   : ImportDone;
    }
};

} // namespace

ModuleLibrary& TheModule() {
    static PersonnelModule module;
    return module;
}

} // namespace host::modules
