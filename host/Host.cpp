/*
 * Keeps one process-wide State and works on an installation folder: base.db holds projects,
 * persons, users, modules, logs and taken packages, and Projects holds one Project.db and one
 * ResFile folder per project. Most calls need OpenInstallation first and check for it through
 * RequireInstallation; opening also resets the session and the in-memory records. Projects come in
 * through CreateProject or StoreProjectPart, which read PrjInfo.xml, check the id and the import
 * target, and write their rows inside a Transaction. Named Intercept points let injected answers,
 * errors, kills or calls act inside these paths, and process calls, packages, and created and
 * opened projects are recorded for later reading.
 */
#include "host/HostState.h"
#include "host/InstallationSweep.h"
#include "host/ProjectStaging.h"
#include "host/ziptool/VekZipTool.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/rtl/RecordedTemporaries.h"
#include "platform/rtl/RemoveTree.h"
#include "platform/rtl/Text.h"
#include "platform/win/Library.h"
#include "platform/xml/XMLDocument.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>

namespace host {

namespace detail {

namespace {

// The PrjInfo fields in record order: T text, D date (day number), I integer.
struct PrjField {
    const char* name;
    char kind;
};
// The order here is the column order of Vek_Project, which ProjectColumns builds. InsertProject,
// LoadProjectRecord, StoreProjectPart and WriteProjectPart all pass values by this position, so
// every entry (33 in all) must stay in step with them.
constexpr PrjField kPrjFields[] = {
    {"PrjID", 'T'},
    {"PrjName", 'T'},
    {"PrjReportOrgan", 'T'},
    {"AuditContent", 'T'},
    {"PrjExecuteOrganID", 'T'},
    {"PrjExecuteOrgan", 'T'},
    {"AuditStyle", 'T'},
    {"PrjLevel", 'T'},
    {"PrjClass", 'T'},
    {"SpecialClass", 'T'},
    {"OrgFunction", 'T'},
    {"PlanExecStartDate", 'D'},
    {"PlanExecEndDate", 'D'},
    {"ValidWorkDays", 'I'},
    {"PrjPersonsQuantity", 'I'},
    {"AuditArea", 'T'},
    {"IsLeaderGive", 'I'},
    {"IsGranted", 'I'},
    {"IsReport", 'I'},
    {"ProjectRely", 'T'},
    {"AuditObject", 'T'},
    {"AuditEmphasis", 'T'},
    {"ReMark", 'T'},
    {"AuditedCorpID", 'T'},
    {"AuditedCorpName", 'T'},
    {"LastAuditDate", 'D'},
    {"LastAuditOrg", 'T'},
    {"AuthorizedField", 'T'},
    {"SupervisorOrg", 'T'},
    {"AuditSpan", 'T'},
    {"IsIndividual", 'I'},
    {"STATTARGENAME", 'T'},
    {"STATTARGEID", 'T'},
};
// Vek_Person's column order. ReadProjectPart reads these attributes and InsertPerson binds them by
// position, with the first as the person's key.
constexpr const char* kPersonFields[] = {"PerUUID", "PerName", "PerSex",  "PerAge",
                                         "PerJob",  "PerRole", "PerMemo", "LoginName"};

// Builds the Vek_Project column list from kPrjFields, for example "PrjID TEXT PRIMARY KEY, PrjName
// TEXT, ..., PlanExecStartDate REAL, ..., ValidWorkDays INTEGER". Dates are stored as REAL day
// numbers.
std::string ProjectColumns() {
    std::string s;
    for (const PrjField& f : kPrjFields) {
        if (!s.empty())
            s += ", ";
        s += f.name;
        s += f.kind == 'T' ? " TEXT" : f.kind == 'D' ? " REAL" : " INTEGER";
        if (std::string_view(f.name) == "PrjID")
            s += " PRIMARY KEY";
    }
    return s;
}

// The tables CreateSampleInstallation puts in base.db; Vek_Project is made separately from
// ProjectColumns.
const char* const kBaseSchema[] = {
    "create table Vek_PackMod (ModGUID TEXT, ModCaption TEXT, ModDllFile TEXT, EntryID INTEGER, ModMemo "
    "TEXT, "
    "ModInPrj INTEGER, ModCheck INTEGER, ModIndex INTEGER)",
    "create table Vek_PrjOption (UserID TEXT, Optype TEXT, OpMemo TEXT, OpTime TEXT)",
    "create table Vek_User (UserID TEXT PRIMARY KEY, LoginName TEXT, UserName TEXT)",
    "create table Vek_Person (PerUUID TEXT PRIMARY KEY, PerName TEXT, PerSex TEXT, PerAge TEXT, PerJob TEXT, "
    "PerRole TEXT, PerMemo TEXT, LoginName TEXT)",
    "create table Vek_PrjPerson (PrjID TEXT, PerUUID TEXT, PRIMARY KEY (PrjID, PerUUID))",
    "create table Vek_Log (LogNo INTEGER PRIMARY KEY AUTOINCREMENT, LogTime TEXT, Message TEXT, Level "
    "INTEGER, "
    "UserID TEXT, ModuleCode TEXT, Program TEXT, LogKind INTEGER)",
    "create table Vek_DataPackage (PackNo INTEGER PRIMARY KEY AUTOINCREMENT, Source TEXT, StoredAs TEXT, "
    "TypeName TEXT, Memo TEXT, TakenAt TEXT)",
};

// The tables every new Project.db gets, through CreateProjectFiles.
const char* const kProjectSchema[] = {
    "create table Vek_ResTrv (ResID TEXT PRIMARY KEY, ResTypeName TEXT, ResCaption TEXT)",
    "create table XM_AuditMatter (MatterID TEXT PRIMARY KEY, MatterName TEXT, Amount REAL)",
    "create table XM_AuditAnalysis (AnalysisID TEXT PRIMARY KEY, AccBookID TEXT, Subject TEXT, Amount REAL, "
    "Note TEXT)",
};

// The module libraries of an installation: the built file (next to the host library) and the name
// Vek_PackMod gives it below the program folder.
struct ModuleFile {
    const char* built;
    const char* installed;
};
constexpr ModuleFile kModuleFiles[] = {
    {"libvelmora_mod_projectinfo.so", "Modules\\ProjectInfo.dll"},
    {"libvelmora_mod_materials.so", "Modules\\ProjectMaterials.dll"},
    {"libvelmora_mod_personnel.so", "Modules\\Personnel.dll"},
    {"libvelmora_mod_audit.so", "Modules\\AuditMatters.dll"},
    {"libvelmora_package.so", "System\\API\\VekPackage.dll"},
};

// dladdr on an address inside this library gives the file it was loaded from. The folder is
// therefore that of the host library, whatever the current directory.
std::string HostLibraryFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&HostLibraryFolder), &info) || !info.dli_fname)
        throw rtl::Exception("the host library cannot find its own file");
    return rtl::ExtractFilePath(info.dli_fname);
}

// Stops at the first library that is not built, after the earlier ones have been copied.
void InstallModuleFiles(const std::string& root) {
    const std::string from = HostLibraryFolder();
    for (const ModuleFile& m : kModuleFiles) {
        if (!rtl::FileExists(from + m.built))
            throw rtl::Exception(std::string("module library not built: ") + from + m.built);
        rtl::CopyFileBytes(from + m.built, root + m.installed);
    }
}

// An empty date becomes "0"; any other text is kept as given, unchecked.
std::string DateText(const std::string& dayNumber) {
    return dayNumber.empty() ? "0" : dayNumber;
}

// Only a string that is wholly a number converts: "46053.5" gives 46053.5, while "12x" and "" give
// 0.
double ToDouble(const std::string& s) {
    if (s.empty())
        return 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' ? v : 0;
}

std::string ProjectsFolder() {
    // S().folder ends with a separator, as OpenInstallation sets it, so plain concatenation is
    // enough.
    return S().folder + "Projects\\";
}

// A project's folder: its database and its materials folder "ResFile\".
void CreateProjectFiles(const std::string& projectFolder) {
    // Making ResFile also makes the project folder. The database gets only the kProjectSchema
    // tables and closes when db leaves scope.
    const std::string folder = rtl::IncludeTrailingPathDelimiter(projectFolder);
    rtl::ForceDirectories(folder + "ResFile");
    Database db;
    db.Open(folder + "Project.db", true);
    for (const char* sql : kProjectSchema)
        db.Exec(sql);
}

void InsertProject(const std::vector<std::string>& values) {
    // Writes one placeholder per value, so 33 values give "values (?,?,...,?)" with 33 marks,
    // filled in positional column order.
    std::string sql = "insert into Vek_Project values (";
    for (std::size_t i = 0; i < values.size(); ++i)
        sql += i ? ",?" : "?";
    S().base.Run(sql + ")", values);
}

void InsertPerson(const std::vector<std::string>& person) {
    // "insert or ignore" leaves an existing person row as it is when the key is already present.
    S().base.Run("insert or ignore into Vek_Person values (?,?,?,?,?,?,?,?)", person);
}

} // namespace

// One State for the whole process, made on first use.
State& S() {
    static State state;
    return state;
}

void CopyTree(const std::string& from, const std::string& to) {
    rtl::ForceDirectories(to);
    rtl::TSearchRec rec;
    std::string src = rtl::IncludeTrailingPathDelimiter(from);
    std::string dst = rtl::IncludeTrailingPathDelimiter(to);
    // Symbolic links are skipped, so a link in the source tree is neither followed nor copied.
    // Folders are copied by recursion.
    for (int rc = rtl::FindFirst(src + "*.*", rtl::faAnyFile, rec); rc == 0; rc = rtl::FindNext(rec)) {
        if (rec.Name == "." || rec.Name == ".." || (rec.Attr & rtl::faSymLink))
            continue;
        if (rec.Attr & rtl::faDirectory)
            CopyTree(src + rec.Name, dst + rec.Name);
        else
            rtl::CopyFileBytes(src + rec.Name, dst + rec.Name);
    }
    rtl::FindClose(rec);
}

bool RemoveTree(const std::string& folder) {
    return rtl::RemoveTree(folder);
}

std::vector<std::string> PackedFiles(const std::string& archive) {
    std::vector<std::string> files;
    std::string out;
    if (!host::ListArchiveFiles(archive, files, out))
        throw rtl::Exception(archive + ": " + out);
    return files;
}

// Looks up an injection for a named point. Absent points and names with no injection give nullopt.
// Raise throws its text, Kill ends this process with SIGKILL, and Call runs its function and gives
// nullopt. Answer and TextAnswer are returned for the caller to use.
std::optional<Injection> Intercept(const std::string& function) {
    auto it = S().injections.find(function);
    if (it == S().injections.end() || it->second.kind == Injection::Absent)
        return std::nullopt;
    if (it->second.kind == Injection::Raise)
        throw rtl::Exception(it->second.text);
    if (it->second.kind == Injection::Kill)
        ::kill(::getpid(), SIGKILL);
    if (it->second.kind == Injection::Call) {
        // A copy: the call may change the injections.
        const std::function<void()> call = it->second.call;
        call();
        return std::nullopt;
    }
    return it->second;
}

// True only where an Absent injection is set; Intercept treats such a point as having none.
bool IsAbsent(const std::string& function) {
    auto it = S().injections.find(function);
    return it != S().injections.end() && it->second.kind == Injection::Absent;
}

void RequireInstallation() {
    if (S().folder.empty())
        throw rtl::Exception("the host has no installation open");
}

void CheckProjectId(const std::string& prjId) {
    if (prjId.empty() || prjId == "." || prjId == ".." ||
        prjId.find_first_of("\\/:*?\"<>|") != std::string::npos)
        throw rtl::Exception("invalid project identifier: \"" + prjId + "\"");
}

bool ProjectExists(const std::string& prjId) {
    RequireInstallation();
    // An exact, case-sensitive match, unlike ProjectFolderTaken.
    return !S().base.Query("select PrjID from Vek_Project where PrjID = ?", {prjId}).empty();
}

bool ProjectFolderTaken(const std::string& prjId) {
    RequireInstallation();
    // collate nocase matches ASCII letters in either case, so "prj1" counts as taken when "PRJ1"
    // exists.
    return !S().base.Query("select PrjID from Vek_Project where PrjID = ? collate nocase", {prjId}).empty();
}

std::string NowText() {
    return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
}

// Tracks how process calls nest: Begin raises the depth, End lowers it, and any other kind is
// matched only inside an open Begin. An End at depth 0, or a call outside any Begin, is marked
// unmatched and sets processFault, which stays set until ClearRecords. Each call is kept and
// passed to the observer, if one is set.
void RecordProcess(ProcessCallKind kind, const std::string& text, framework::TCustomForm* owner) {
    State& s = S();
    ProcessCall call{kind, text, owner, true};
    switch (kind) {
    case ProcessCallKind::Begin:
        ++s.processDepth;
        break;
    case ProcessCallKind::End:
        if (s.processDepth == 0)
            call.Matched = false;
        else
            --s.processDepth;
        break;
    default:
        call.Matched = s.processDepth > 0;
        break;
    }
    if (!call.Matched)
        s.processFault = true;
    s.processCalls.push_back(call);
    if (s.processObserver)
        s.processObserver(call);
}

void WriteLog(const std::string& message, int level, const std::string& user, const std::string& moduleCode,
              const std::string& program, int kind) {
    RequireInstallation();
    // Level and kind are bound as text; LogNo comes from the AUTOINCREMENT key, which gives the
    // order LogRows uses.
    S().base.Run("insert into Vek_Log (LogTime, Message, Level, UserID, ModuleCode, Program, LogKind) "
                 "values (?,?,?,?,?,?,?)",
                 {NowText(), message, rtl::IntToStr(level), user, moduleCode, program, rtl::IntToStr(kind)});
}

// An unknown id returns early and leaves r untouched.
void LoadProjectRecord(const std::string& prjId, tarnwick::TVekPrjInfo& r) {
    RequireInstallation();
    auto rows = S().base.Query("select * from Vek_Project where PrjID = ?", {prjId});
    if (rows.empty())
        return;
    const Database::Row& v = rows.front();
    std::size_t i = 0;
    auto t = [&](tarnwick::Text& f) { f = tarnwick::Text(v.at(i++)); };
    auto d = [&](tarnwick::TDateTime& f) { f = ToDouble(v.at(i++)); };
    auto n = [&](std::int32_t& f) { f = static_cast<std::int32_t>(rtl::StrToIntDef(v.at(i++), 0)); };
    t(r.PrjID), t(r.PrjName), t(r.PrjReportOrgan), t(r.AuditContent), t(r.PrjExecuteOrganID);
    t(r.PrjExecuteOrgan), t(r.AuditStyle), t(r.PrjLevel), t(r.PrjClass), t(r.SpecialClass), t(r.OrgFunction);
    d(r.PlanExecStartDate), d(r.PlanExecEndDate), n(r.ValidWorkDays), n(r.PrjPersonsQuantity), t(r.AuditArea);
    n(r.IsLeaderGive), n(r.IsGranted), n(r.IsReport), t(r.ProjectRely), t(r.AuditObject), t(r.AuditEmphasis);
    t(r.ReMark), t(r.AuditedCorpID), t(r.AuditedCorpName), d(r.LastAuditDate), t(r.LastAuditOrg);
    t(r.AuthorizedField), t(r.SupervisorOrg), t(r.AuditSpan), n(r.IsIndividual), t(r.STATTARGENAME);
    t(r.STATTARGEID);
    // The host's own part repeats some leading fields.
    r.HostPrjExecuteOrgan = r.PrjExecuteOrgan;
    r.HostOrgFunction = r.OrgFunction;
    r.HostPrjPersonsQuantity = r.PrjPersonsQuantity;
    r.HostAuditArea = r.AuditArea;
    r.HostReMark = r.ReMark;
    r.HostAuthorizedField = r.AuthorizedField;
    r.HostSupervisorOrg = r.SupervisorOrg;
    r.HostAuditSpan = r.AuditSpan;
    r.HostIsIndividual = r.IsIndividual;
    r.HostAuditedCorpName = r.AuditedCorpName;
    r.HostLastAuditDate = r.LastAuditDate;
}

namespace {

// A package the store holds without its record is known to nobody and would stay for good: it goes
// back to where it was handed over from, so that the caller, told the store did not take it, still
// has it. Where even that fails (another disk, as full), it leaves the store all the same.
void GiveBackUnrecorded(const std::string& stored, const std::string& source) {
    try {
        rtl::MoveFileReplacing(stored, source);
    } catch (const rtl::Exception&) {
        // The stored file is deleted only when the failed move left it in place.
        if (rtl::FileExists(stored))
            rtl::DeleteFile(stored);
    }
}

} // namespace

std::int32_t TakePackage(const std::string& file, const std::string& typeName, const std::string& memo,
                         bool extended) {
    RequireInstallation();
    // An empty or missing file returns 0 and changes nothing.
    if (file.empty() || !rtl::FileExists(file))
        return 0;
    std::string store = PackageStoreFolder();
    rtl::ForceDirectories(store);
    std::string name = rtl::ExtractFileName(file);
    std::string stored = store + name;
    // A name already in the store gets a number before its extension: "pack.zip" becomes
    // "pack(2).zip", then "pack(3).zip", until a free name is found.
    for (int n = 2; rtl::FileExists(stored); ++n)
        stored =
            store + rtl::ChangeFileExt(name, "") + "(" + rtl::IntToStr(n) + ")" + rtl::ExtractFileExt(name);
    // The store takes the package itself: a copy would leave the source filling the disk with every
    // package handed over. A copy cut short (the source on another disk) never stands in the store.
    rtl::MoveFileReplacing(file, stored);
    // If recording fails, the file goes back and the error is passed on. Only once the row is
    // written is the package added to the in-memory list and 1 returned.
    try {
        S().base.Run(
            "insert into Vek_DataPackage (Source, StoredAs, TypeName, Memo, TakenAt) values (?,?,?,?,?)",
            {file, stored, typeName, memo, NowText()});
    } catch (...) {
        GiveBackUnrecorded(stored, file);
        throw;
    }
    S().packages.push_back({file, stored, typeName, memo, extended});
    return 1;
}

namespace {

// Reads folder\PrjInfo.xml: the record's values in column order and its persons. False when the part
// is missing or unreadable, is larger or holds more or longer lists than any project's part, which
// is not read whole, or names a person the current user may not add.
bool ReadProjectPart(const std::string& folder, std::vector<std::string>& values,
                     std::vector<std::vector<std::string>>& persons) {
    // The size and list bounds are checked before the load, so an oversized part is refused
    // without being read whole.
    std::string projectFile = rtl::IncludeTrailingPathDelimiter(folder) + "PrjInfo.xml";
    if (!ProjectPartDocumentIsBounded(projectFile))
        return false;
    xml::TXMLDocument doc;
    try {
        doc.LoadFromFile(projectFile);
    } catch (const rtl::Exception&) {
        return false;
    }
    // A root element with a PrjInfo child is required; if either is missing, the part is
    // unreadable.
    xml::TXMLNode info = doc.DocumentElement().IsNull()
                             ? xml::TXMLNode()
                             : doc.DocumentElement().ChildNodes().FindNode("PrjInfo");
    if (info.IsNull())
        return false;
    values.clear();
    for (const PrjField& f : kPrjFields) {
        std::string v = info.Attributes(f.name).value_or("");
        // Integer fields are normalized: "7" stays "7", while "x" and "" become "0". Dates go
        // through DateText, and text fields stay as given, with missing ones as "".
        if (f.kind == 'I')
            v = rtl::IntToStr(rtl::StrToIntDef(v, 0));
        else if (f.kind == 'D')
            v = DateText(v);
        values.push_back(v);
    }
    persons.clear();
    // One step per person: counting or indexing the list would walk it on every step.
    xml::TXMLNode list = info.ChildNodes().FindNode("PrjPerInfo");
    for (xml::TXMLNode per = list ? list.ChildNodes().First() : xml::TXMLNode(); per;
         per = per.NextSibling()) {
        if (per.NodeType() != xml::ntElement || per.NodeName() != "PrjPer")
            continue;
        std::vector<std::string> person;
        for (const char* field : kPersonFields)
            person.push_back(per.Attributes(field).value_or(""));
        // A person without a PerUUID is skipped instead of refusing the part.
        if (person.front().empty())
            continue;
        // A part naming a person this user may not add is not stored in part.
        if (!PersonIdRefusal(person.front()).empty())
            return false;
        persons.push_back(person);
    }
    return true;
}

// The person and the membership are each added only when new, so storing the same part again adds
// no duplicates.
void StorePersons(const std::string& prjId, const std::vector<std::vector<std::string>>& persons) {
    for (const auto& person : persons) {
        InsertPerson(person);
        S().base.Run("insert or ignore into Vek_PrjPerson values (?,?)", {prjId, person.front()});
    }
}

// The packed form of a part is unpacked into a folder of the host's own; an archive that does not
// unpack answers false.
bool UnpackPart(const std::string& archive, const std::string& folder) {
    // Earlier content is removed first, so files from an earlier unpack cannot mix in.
    RemoveTree(folder);
    rtl::ForceDirectories(folder);
    std::string out;
    return host::ExtractFile(archive, folder, out);
}

// An existing file path without a trailing separator is an archive; a path ending in a separator
// is taken as a folder.
bool IsPackedPart(const std::string& part) {
    return !part.empty() && !rtl::HasTrailingPathDelimiter(part) && rtl::FileExists(part);
}

// CreateProject's results: 1 for a created project, and one negative code for each refusal.
constexpr std::int32_t ProjectCreated = 1;
constexpr std::int32_t NoProjectPart = -1;
constexpr std::int32_t UnsafeProjectId = -2;
constexpr std::int32_t ProjectExistsAlready = -3;
constexpr std::int32_t MaterialsDoNotUnpack = -4;
constexpr std::int32_t ProjectNotWritten = -5;

// The project's files are built in a staging folder and its rows in one transaction; the folder
// moves into place just before the commit. A process that ends in between leaves a folder without
// rows, recorded as the creation's: no project, and swept when the host starts again or by the next
// creation of that project.
std::int32_t BuildProject(const std::vector<std::string>& values,
                          const std::vector<std::vector<std::string>>& persons,
                          const std::string& resFolder) {
    // The first value is PrjID, since kPrjFields begins with it.
    const std::string prjId = values.front();
    rtl::SweepLeftoversOfEndedProcesses(ProjectsFolder());
    ProjectStaging staging(ProjectsFolder(), prjId);
    CreateProjectFiles(staging.Folder());
    if (rtl::DirectoryExists(resFolder))
        CopyTree(resFolder, staging.Folder() + "ResFile");
    Intercept("VekCreatePrj.Files");

    // The write lock is taken before the id is checked again, so no other writer can add the
    // project between this check and the commit. An early return leaves the transaction to roll
    // back when it goes out of scope.
    Transaction transaction(S().base);
    if (ProjectFolderTaken(prjId))
        return ProjectExistsAlready;
    staging.ClearPlace();
    InsertProject(values);
    StorePersons(prjId, persons);
    Intercept("VekCreatePrj.Rows");
    // The folder moves before the commit, so a failed move throws and the rows roll back.
    // staging.Keep is reached only after a successful commit.
    staging.MoveIntoPlace();
    Intercept("VekCreatePrj.Move");
    transaction.Commit();
    staging.Keep();
    return ProjectCreated;
}

bool IsProjectMember(const std::string& prjId, const std::string& userId) {
    // PerUUID is compared without regard to ASCII case.
    return !S().base
                .Query("select PerUUID from Vek_PrjPerson where PrjID = ? and PerUUID = ? collate nocase",
                       {prjId, userId})
                .empty();
}

} // namespace

// An import changes only the project it was prepared for, which the host knows as the open one: the
// preparation goes on into the open project only when it is the package's, and opens or creates the
// package's project to import into it; the modules import into the open project. Only a member of
// that project in this installation, or the administrator, who is bound to no project, may change it.
void RequireImportTarget(const std::string& prjId) {
    const State& s = S();
    if (s.openProject.empty())
        throw rtl::Exception("a change of project \"" + prjId + "\" is refused: no project is open");
    if (prjId != s.openProject)
        throw rtl::Exception("a change of project \"" + prjId + "\" is refused: the open project is \"" +
                             s.openProject + "\"");
    // The administrator id passes without a membership check.
    if (s.user != tarnwick::AdministratorUserId && !IsProjectMember(prjId, s.user))
        throw rtl::Exception("a change of project \"" + prjId + "\" is refused: user \"" + s.user +
                             "\" is no member of the project");
}

std::int32_t CreateProject(const std::string& prjPath, const std::string& resPath) {
    RequireInstallation();
    // When prjPath names an archive file, the part is read from its unpacked copy instead.
    const bool packed = IsPackedPart(prjPath);
    std::string prjFolder = prjPath;
    std::string resFolder = resPath;
    const std::string unpackFolder = TempFolder("XMGL") + "\\CreatePrj\\";
    // Cleanup removes the unpack folder on every return, exceptions included, whether or not it
    // was used.
    struct Cleanup {
        std::string folder;
        ~Cleanup() { RemoveTree(folder); }
    } cleanup{unpackFolder};
    if (packed) {
        if (!UnpackPart(prjPath, unpackFolder))
            return NoProjectPart;
        prjFolder = unpackFolder;
    }
    std::vector<std::string> values;
    std::vector<std::vector<std::string>> persons;
    if (!ReadProjectPart(prjFolder, values, persons))
        return NoProjectPart;
    const std::string prjId = values.front();
    try {
        // An unsafe id becomes a result code here instead of an exception.
        CheckProjectId(prjId);
    } catch (const rtl::Exception&) {
        return UnsafeProjectId;
    }
    // Checked early so that an existing project is refused before any materials are unpacked;
    // BuildProject checks again under the write lock.
    if (ProjectFolderTaken(prjId))
        return ProjectExistsAlready;
    const bool packedMaterials = IsPackedPart(resPath);
    if (packedMaterials) {
        // The import goes on with the materials module on this folder.
        resFolder = S().folder + "~Vek~Temp\\XMGL\\ResFile\\";
        // A failed unpack removes whatever it had written.
        if (!UnpackPart(resPath, resFolder)) {
            RemoveTree(resFolder);
            return MaterialsDoNotUnpack;
        }
    }
    std::int32_t result;
    try {
        result = BuildProject(values, persons, resFolder);
    } catch (const std::exception&) {
        // No space, a write error: nothing of the project stays.
        result = ProjectNotWritten;
    }
    // On any refusal the unpacked materials are removed; on success they stay in that folder for
    // the materials module.
    if (result != ProjectCreated) {
        if (packedMaterials)
            RemoveTree(resFolder);
        return result;
    }
    // The id is recorded as created before its database is opened. If the open throws, the project
    // is already committed.
    S().created.push_back(prjId);
    // The import goes on into the project it created, as into one it opened.
    S().project.Open(ProjectDatabasePath(prjId), false);
    S().openProject = prjId;
    return ProjectCreated;
}

// Updates an existing project from folder\PrjInfo.xml, overwriting every field except PrjID and
// adding new persons. It throws when the part is unreadable, the id is unsafe, or the project is
// not the import target.
std::string StoreProjectPart(const std::string& folder) {
    RequireInstallation();
    std::vector<std::string> values;
    std::vector<std::vector<std::string>> persons;
    if (!ReadProjectPart(folder, values, persons))
        throw rtl::Exception("no project part in " + folder);
    const std::string prjId = values.front();
    CheckProjectId(prjId);
    RequireImportTarget(prjId);
    // Builds "update Vek_Project set PrjName = ?, PrjReportOrgan = ?, ..., STATTARGEID = ?" over
    // the 32 fields after PrjID. The params are values[1..32], followed by the id for the where
    // clause.
    std::string sql = "update Vek_Project set ";
    for (std::size_t i = 1; i < std::size(kPrjFields); ++i)
        sql += std::string(i > 1 ? ", " : "") + kPrjFields[i].name + " = ?";
    std::vector<std::string> params(values.begin() + 1, values.end());
    params.push_back(prjId);
    // The field update and the new persons commit together or not at all.
    Transaction transaction(S().base);
    S().base.Run(sql + " where PrjID = ?", params);
    StorePersons(prjId, persons);
    Intercept("StoreProjectPart.Rows");
    transaction.Commit();
    return prjId;
}

std::vector<std::string> ProjectPersons(const std::string& prjId) {
    RequireInstallation();
    std::vector<std::string> ids;
    for (const auto& row :
         S().base.Query("select PerUUID from Vek_PrjPerson where PrjID = ? order by rowid", {prjId}))
        ids.push_back(row.at(0));
    return ids;
}

std::string PersonInfo(const std::string& perUUID) {
    RequireInstallation();
    auto rows =
        S().base.Query("select PerName, PerSex, PerAge, PerJob, PerRole, PerMemo, LoginName from Vek_Person "
                       "where PerUUID = ?",
                       {perUUID});
    if (rows.empty())
        return "";
    std::string info;
    // Joins the seven fields after PerUUID with "@&@", as in
    // "name@&@sex@&@age@&@job@&@role@&@memo@&@login"; an unknown id gives "".
    for (std::size_t i = 0; i < rows.front().size(); ++i)
        info += (i ? "@&@" : "") + rows.front()[i];
    return info;
}

} // namespace detail

using namespace detail;

namespace {

// Returns the session to the administrator with no project or account book; the installation
// itself stays open.
void ResetSession() {
    State& s = S();
    s.user = tarnwick::AdministratorUserId;
    s.workingStyle = 0;
    s.openProject.clear();
    s.accountBook.clear();
    s.project.Close();
}

// Each loaded library is freed once and the list is emptied.
void FreeLibraries() {
    for (void* lib : S().libraries)
        win::FreeLibrary(lib);
    S().libraries.clear();
}

// The folders the host keeps for the plug-in and the module libraries to work in. The plug-in removes
// and makes some of them again as it works, so a process killed in between leaves one missing; the
// host makes it again when it starts on the installation, and no later package fails for want of it.
constexpr const char* kWorkFolders[] = {"~Vek~Temp", "~Vek~Temp\\XMGL", "PackageStore", "Temp\\XMGL"};

// Only missing folders are made; existing ones keep what they hold.
void MakeMissingWorkFolders(const std::string& root) {
    for (const char* folder : kWorkFolders)
        if (!rtl::DirectoryExists(root + folder))
            rtl::ForceDirectories(root + folder);
}

struct SampleProject {
    const char* id;
    const char* name;
    const char* corp;
    std::vector<const char*> members;
};

} // namespace

// Builds a new installation in folder: base.db and its schema, the module libraries, sample
// modules, persons and users, and, when withProjects is set, three projects with their databases
// and a material file. A folder that already holds base.db is refused.
void CreateSampleInstallation(const std::string& folder, bool withProjects) {
    std::string root = rtl::IncludeTrailingPathDelimiter(folder);
    if (rtl::FileExists(root + "base.db"))
        throw rtl::Exception("an installation exists already in " + folder);
    rtl::ForceDirectories(root);
    MakeMissingWorkFolders(root);
    for (const char* sub : {"Projects", "Modules", "System\\API"})
        rtl::ForceDirectories(root + sub);
    {
        // The schema is written through a local connection that closes at the end of this block,
        // before OpenInstallation opens base.db again.
        Database db;
        db.Open(root + "base.db", true);
        for (const char* sql : kBaseSchema)
            db.Exec(sql);
        db.Exec("create table Vek_Project (" + ProjectColumns() + ")");
        db.Exec("create table Vek_Installation (Name TEXT PRIMARY KEY, Value TEXT)");
        db.Exec("insert into Vek_Installation values ('PluginBuild', 'Full')");
    }
    InstallModuleFiles(root);
    OpenInstallation(root);
    Database& b = S().base;
    // Modules, persons, users and project rows go into one explicit transaction, committed after
    // the last project row.
    b.Exec("begin");
    const std::vector<std::vector<std::string>> modules = {
        {"{6A1F0C2E-0001-4C57-9E10-000000000001}", "项目信息", "Modules\\ProjectInfo.dll", "1",
         "项目基本信息", "1", "-1", "1"},
        {"{6A1F0C2E-0002-4C57-9E10-000000000002}", "项目资料", "Modules\\ProjectMaterials.dll", "2",
         "项目资料文件", "1", "-1", "2"},
        {"{6A1F0C2E-0003-4C57-9E10-000000000003}", "系统人员", "Modules\\Personnel.dll", "3", "系统人员信息",
         "0", "0", "3"},
        {"{6A1F0C2E-0004-4C57-9E10-000000000004}", "审计事项", "Modules\\AuditMatters.dll", "4",
         "项目数据库中的审计事项", "1", "-1", "4"},
        {"{6A1F0C2E-0005-4C57-9E10-000000000005}", "审计分析", "Modules\\AuditMatters.dll", "5",
         "所选账套的审计分析", "2", "-1", "5"},
    };
    for (const auto& m : modules)
        b.Run("insert into Vek_PackMod values (?,?,?,?,?,?,?,?)", m);
    const std::vector<std::vector<std::string>> persons = {
        {SampleMemberId, "张明", "男", "38", "审计师", "组长", "", "zhangming"},
        {"200000000000000012", "李华", "女", "31", "审计员", "组员", "负责资料", "lihua"},
        {"200000000000000013", "王强", "男", "45", "高级审计师", "主审", "", "wangqiang"},
        {SampleOutsiderId, "赵丽", "女", "27", "审计员", "组员", "", "zhaoli"},
    };
    for (const auto& p : persons) {
        InsertPerson(p);
        // Every sample person is also a user, with the same id and with the login name and name
        // taken from person fields 7 and 1.
        b.Run("insert into Vek_User values (?,?,?)", {p[0], p[7], p[1]});
    }
    b.Run("insert into Vek_User values (?,?,?)", {tarnwick::AdministratorUserId, "admin", "系统管理员"});
    std::vector<SampleProject> projects = {
        {SampleProjectId,
         "2026年度财务收支审计",
         "北岭市水务集团",
         {SampleMemberId, "200000000000000012", "200000000000000013"}},
        {SecondProjectId, "专项资金审计", "北岭市交通局", {"200000000000000013", SampleOutsiderId}},
        {ThirdProjectId, "经济责任审计", "北岭市粮食储备公司", {}},
    };
    // Without projects, no project rows, memberships or folders are made.
    if (!withProjects)
        projects.clear();
    for (const SampleProject& p : projects) {
        // Values are given positionally in kPrjFields order; PrjPersonsQuantity is the size of the
        // member list.
        std::vector<std::string> v = {p.id,
                                      p.name,
                                      "北岭市审计局",
                                      "财务收支",
                                      "ORG001",
                                      "北岭市审计局第一审计处",
                                      "就地审计",
                                      "市级",
                                      "财政审计",
                                      "无",
                                      "监督",
                                      "46023",
                                      "46053.5",
                                      "22",
                                      rtl::IntToStr(static_cast<long long>(p.members.size())),
                                      "北岭市",
                                      "1",
                                      "0",
                                      "1",
                                      "审计法",
                                      p.corp,
                                      "内部控制",
                                      "",
                                      "CORP-" + std::string(p.id),
                                      p.corp,
                                      "45292",
                                      "北岭市审计局",
                                      "全部",
                                      "北岭市国资委",
                                      "2025年度",
                                      "0",
                                      "统计目标",
                                      "ST01"};
        InsertProject(v);
        for (const char* m : p.members)
            b.Run("insert into Vek_PrjPerson values (?,?)", {p.id, m});
    }
    b.Exec("commit");
    // Project folders and databases are made only after the base rows are committed.
    for (const SampleProject& p : projects) {
        CreateProjectFiles(ProjectsFolder() + p.id);
        Database db;
        db.Open(ProjectDatabasePath(p.id), false);
        db.Run("insert into Vek_ResTrv values (?,?,?)", {"R001", "DGGL_SJSX", "审计事项"});
        db.Run("insert into Vek_ResTrv values (?,?,?)", {"R002", "DGGL_ZL", "项目资料"});
        db.Run("insert into Vek_ResTrv values (?,?,?)", {"R003", "DGGL_ZL", "审计通知书.txt"});
        db.Run("insert into XM_AuditMatter values (?,?,?)", {"M001", "往来款项核对", "125000.5"});
        db.Run("insert into XM_AuditMatter values (?,?,?)", {"M002", "固定资产盘点", "88000"});
        db.Run("insert into XM_AuditAnalysis values (?,?,?,?,?)",
               {"A001", "ZT-0001", "应收账款", "52000.25", "账龄分析"});
        db.Run("insert into XM_AuditAnalysis values (?,?,?,?,?)",
               {"A002", "ZT-0001", "管理费用", "9100", ""});
        // Each project's ResFile folder gets one text file named by the project.
        rtl::WriteFileBytes(ProjectMaterialsFolder(p.id) + "审计通知书.txt",
                            std::string("审计通知书: ") + p.name + "\n");
    }
}

// Writes folder\PrjInfo.xml in the form ReadProjectPart reads: the record's fields as PrjInfo
// attributes, and each member as a PrjPer element under PrjPerInfo.
void WriteProjectPart(const std::string& prjId, const std::string& folder) {
    RequireInstallation();
    auto rows = S().base.Query("select * from Vek_Project where PrjID = ?", {prjId});
    if (rows.empty())
        throw rtl::Exception("unknown project: \"" + prjId + "\"");
    xml::TXMLDocument doc;
    doc.SetActive(true);
    doc.SetVersion("1.0");
    doc.SetEncoding("UTF-8");
    xml::TXMLNode info = doc.AddChild("VekProject").AddChild("PrjInfo");
    // select * gives the columns in kPrjFields order, so column i holds field i.
    for (std::size_t i = 0; i < std::size(kPrjFields); ++i) {
        std::string v = rows.front().at(i);
        if (kPrjFields[i].kind == 'D')
            v = rtl::FloatToStrGeneral(ToDouble(v), 15);
        info.SetAttributes(kPrjFields[i].name, v);
    }
    xml::TXMLNode persons = info.AddChild("PrjPerInfo");
    // The join drops any member that has no Vek_Person row.
    for (const auto& person :
         S().base.Query("select p.PerUUID, p.PerName, p.PerSex, p.PerAge, p.PerJob, p.PerRole, "
                        "p.PerMemo, p.LoginName from Vek_PrjPerson m join Vek_Person p on "
                        "p.PerUUID = m.PerUUID where m.PrjID = ? order by m.rowid",
                        {prjId})) {
        xml::TXMLNode per = persons.AddChild("PrjPer");
        for (std::size_t i = 0; i < std::size(kPersonFields); ++i)
            per.SetAttributes(kPersonFields[i], person.at(i));
    }
    rtl::ForceDirectories(folder);
    doc.SaveToFile(rtl::IncludeTrailingPathDelimiter(folder) + "PrjInfo.xml");
}

void OpenInstallation(const std::string& folder) {
    std::string root = rtl::IncludeTrailingPathDelimiter(folder);
    // The old installation is closed first, so a failed open of base.db leaves no installation
    // open at all.
    CloseInstallation();
    S().base.Open(root + "base.db", false);
    S().folder = root;
    rtl::SetProgramFolder(rtl::ToNativePath(root));
    ResetSession();
    ClearRecords();
    BeginInstallationRecords(root);
    MakeMissingWorkFolders(root);
}

void CloseInstallation() {
    if (!S().folder.empty())
        EndInstallationRecords(S().folder);
    ResetSession();
    FreeLibraries();
    S().base.Close();
    S().folder.clear();
}

std::string InstallationFolder() {
    return S().folder;
}
std::string BaseDatabasePath() {
    return S().folder + "base.db";
}
// The id is checked first, so the path always names one folder inside Projects.
std::string ProjectDatabasePath(const std::string& prjId) {
    CheckProjectId(prjId);
    return S().folder + "Projects\\" + prjId + "\\Project.db";
}
std::string ProjectMaterialsFolder(const std::string& prjId) {
    CheckProjectId(prjId);
    return S().folder + "Projects\\" + prjId + "\\ResFile\\";
}
std::string PackageStoreFolder() {
    return S().folder + "PackageStore\\";
}
std::string TempFolder(const std::string& moduleCode) {
    CheckProjectId(moduleCode); // the same rule: one safe folder name
    return S().folder + "Temp\\" + moduleCode;
}

void SetInstalledPluginBuild(PluginBuild build) {
    RequireInstallation();
    // Makes the table when an older base.db lacks it.
    S().base.Exec("create table if not exists Vek_Installation (Name TEXT PRIMARY KEY, Value TEXT)");
    S().base.Run("insert or replace into Vek_Installation values ('PluginBuild', ?)",
                 {build == PluginBuild::Reduced ? "Reduced" : "Full"});
}

PluginBuild InstalledPluginBuild() {
    RequireInstallation();
    auto table =
        S().base.Query("select name from sqlite_master where type = 'table' and name = 'Vek_Installation'");
    // A base.db without the table, or without a "Reduced" value, counts as Full.
    if (table.empty())
        return PluginBuild::Full;
    auto rows = S().base.Query("select Value from Vek_Installation where Name = 'PluginBuild'");
    return !rows.empty() && rows.front().at(0) == "Reduced" ? PluginBuild::Reduced : PluginBuild::Full;
}

void SetCurrentUser(const std::string& userId) {
    RequireInstallation();
    // Only ids present in Vek_User are accepted; an unknown id leaves the current user unchanged.
    if (S().base.Query("select UserID from Vek_User where UserID = ?", {userId}).empty())
        throw rtl::Exception("unknown user: \"" + userId + "\"");
    S().user = userId;
}
std::string CurrentUser() {
    return S().user;
}
void SetWorkingStyle(std::uint8_t style) {
    S().workingStyle = style;
}
std::uint8_t WorkingStyle() {
    return S().workingStyle;
}

bool OpenProject(const std::string& prjId) {
    RequireInstallation();
    // Every attempt is recorded before the id is checked, refused ones included. A refused id
    // answers false instead of throwing.
    S().opened.push_back(prjId);
    if (prjId.empty() || prjId.find_first_of("\\/:*?\"<>|") != std::string::npos || !ProjectExists(prjId))
        return false;
    // Opening the open project again keeps its connection, which the plug-in may be holding.
    if (prjId == S().openProject && S().project.IsOpen())
        return true;
    // Database::Open closes the previous project's connection before opening this one.
    S().project.Open(ProjectDatabasePath(prjId), false);
    S().openProject = prjId;
    return true;
}

void CloseProject() {
    S().project.Close();
    S().openProject.clear();
}
std::string OpenProjectId() {
    return S().openProject;
}
void SetSelectedAccountBook(const std::string& id) {
    S().accountBook = id;
}

void SetApplication(framework::TApplication* application) {
    S().application = application;
}
void SetScreen(framework::TScreen* screen) {
    S().screen = screen;
}
void SetHintWindowClass(framework::THintWindowClass hintWindowClass) {
    S().hintWindowClass = hintWindowClass;
}
void SetBaseConnection(ado::TADOConnection* connection) {
    S().baseConnection = connection;
}
void SetProjectConnection(ado::TADOConnection* connection) {
    S().projectConnection = connection;
}

// Each Inject call replaces any injection already set for that name.
void InjectAnswer(const std::string& function, std::int64_t value) {
    S().injections[function] = {Injection::Answer, value, rtl::IntToStr(value), {}};
}
void InjectTextAnswer(const std::string& function, const std::string& text) {
    // The text is also kept as a number: "42" gives 42 and "x" gives 0.
    S().injections[function] = {Injection::TextAnswer, rtl::StrToIntDef(text, 0), text, {}};
}
void InjectRaise(const std::string& function, const std::string& message) {
    S().injections[function] = {Injection::Raise, 0, message, {}};
}
void InjectAbsent(const std::string& function) {
    S().injections[function] = {Injection::Absent, 0, "", {}};
}
void InjectKill(const std::string& function) {
    // The next Intercept of this name ends the process at once; SIGKILL cannot be caught, so no
    // destructor or rollback runs.
    S().injections[function] = {Injection::Kill, 0, "", {}};
}
void InjectCall(const std::string& function, std::function<void()> call) {
    // The function runs at every Intercept of this name until the injection is replaced or
    // cleared.
    S().injections[function] = {Injection::Call, 0, "", std::move(call)};
}
void ClearInjections() {
    S().injections.clear();
}

std::vector<LogRow> LogRows() {
    RequireInstallation();
    std::vector<LogRow> rows;
    // Level and kind come back as numbers; unparsable text gives 0.
    for (const auto& r :
         S().base.Query("select Message, Level, UserID, ModuleCode, Program, LogKind, LogTime from "
                        "Vek_Log order by LogNo"))
        rows.push_back({r[0], rtl::StrToIntDef(r[1], 0), r[2], r[3], r[4], rtl::StrToIntDef(r[5], 0), r[6]});
    return rows;
}

std::vector<ProcessCall> ProcessCalls() {
    return S().processCalls;
}
// True only when every Begin has had its End and no unmatched call has occurred since the last
// ClearRecords.
bool EveryProcessEnded() {
    return S().processDepth == 0 && !S().processFault;
}
void SetProcessObserver(std::function<void(const ProcessCall&)> observer) {
    S().processObserver = std::move(observer);
}
std::vector<PackageTaken> PackagesTaken() {
    return S().packages;
}
std::vector<std::string> ProjectsCreated() {
    return S().created;
}
std::vector<std::string> ProjectsOpened() {
    return S().opened;
}

std::vector<PrjOptionRow> PrjOptionRows() {
    RequireInstallation();
    std::vector<PrjOptionRow> rows;
    for (const auto& r :
         S().base.Query("select UserID, Optype, OpMemo, OpTime from Vek_PrjOption order by rowid"))
        rows.push_back({r[0], r[1], r[2], r[3]});
    return rows;
}

std::string LastPluginError() {
    return S().lastPluginError;
}

// Clears the in-memory records and injections; the rows in base.db stay.
void ClearRecords() {
    State& s = S();
    s.lastPluginError.clear();
    s.injections.clear();
    s.processCalls.clear();
    s.processDepth = 0;
    s.processFault = false;
    s.packages.clear();
    s.created.clear();
    s.opened.clear();
}

} // namespace host
