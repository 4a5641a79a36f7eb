#include "host/ProjectStaging.h"

#include "host/HostState.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StagingFolders.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace host::detail {

namespace {

constexpr std::string_view kCreatingMarker = "creating";
constexpr std::string_view kRemovingMarker = "removing";

bool IsFolder(const std::string& path) {
    const int attr = rtl::FileGetAttr(path);
    return attr != -1 && (attr & rtl::faDirectory) && !(attr & rtl::faSymLink);
}

bool IsPlainFile(const std::string& path) {
    const int attr = rtl::FileGetAttr(path);
    return attr != -1 && !(attr & (rtl::faDirectory | rtl::faSymLink));
}

std::filesystem::path Normal(const std::string& folder) {
    return std::filesystem::absolute(rtl::ExcludeTrailingPathDelimiter(rtl::ToNativePath(folder))).lexically_normal();
}

// Only a project's place in the installation's projects folder, marked by a creation of that project,
// is a creation's to decide on; whatever else a list names is left as it is.
bool IsCreationPlace(const std::string& target, const std::string& mark) {
    rtl::TStagingNameParts parts;
    return rtl::ParseStagingName(mark, parts) && parts.marker == kCreatingMarker &&
           parts.destination == rtl::ExtractFileName(target) &&
           Normal(rtl::ExtractFileDir(target)) == Normal(S().folder + "Projects");
}

} // namespace

ProjectStaging::ProjectStaging(const std::string& projectsFolder, const std::string& prjId)
    : m_projects(rtl::IncludeTrailingPathDelimiter(projectsFolder)), m_target(m_projects + prjId) {
    rtl::ForceDirectories(m_projects);
    m_recorded = rtl::CreateStagingFolder(m_projects, prjId, kCreatingMarker);
    const std::string folder = m_recorded.Path();
    m_folder = rtl::IncludeTrailingPathDelimiter(folder);
    m_mark = rtl::ExtractFileName(folder);
    try {
        rtl::WriteFileBytes(m_folder + m_mark, "");
    } catch (...) {
        RemoveTree(folder);
        throw;
    }
}

ProjectStaging::~ProjectStaging() {
    if (m_kept)
        return;
    try {
        const std::string folder = rtl::ExcludeTrailingPathDelimiter(m_folder);
        if (!m_placed.Path().empty() && IsPlainFile(rtl::IncludeTrailingPathDelimiter(m_target) + m_mark) &&
            !rtl::RenameFile(m_target, folder))
            RemoveTree(m_target);
        RemoveTree(folder);
    } catch (const std::exception&) {
        // What stays is recorded, and swept once this process has ended.
    }
}

void ProjectStaging::Keep() {
    m_kept = true;
    // A mark that stays keeps its record, and goes with the sweep of this process's leftovers.
    rtl::DeleteFile(rtl::IncludeTrailingPathDelimiter(m_target) + m_mark);
}

void ProjectStaging::ClearPlace() {
    if (rtl::FileGetAttr(m_target) == -1)
        return;
    rtl::SweepLeftoversOfEndedProcesses(m_target);
    if (rtl::FileGetAttr(m_target) != -1)
        throw rtl::EInOutError("\"" + m_target + "\" is in the way of the new project");
}

void ProjectStaging::MoveIntoPlace() {
    m_placed = rtl::TRecordedName::Placed(m_target, m_mark);
    if (!rtl::RenameFile(rtl::ExcludeTrailingPathDelimiter(m_folder), m_target))
        throw rtl::EInOutError("\"" + m_folder + "\" cannot be moved to \"" + m_target + "\"");
}

bool SweepUnfinishedCreation(const std::string& folder, const std::string& mark) {
    const std::string target = rtl::ExcludeTrailingPathDelimiter(folder);
    const std::string markFile = target + "/" + mark;
    if (!IsCreationPlace(target, mark))
        return true;
    try {
        // A creation that finds the folder in its way holds the lock already.
        std::optional<Transaction> lock;
        if (!S().base.InTransaction())
            lock.emplace(S().base);
        else if (!S().base.HoldsWriteLock())
            return false;
        if (ProjectFolderTaken(rtl::ExtractFileName(target))) {
            if (IsFolder(target) && IsPlainFile(markFile))
                rtl::DeleteFile(markFile);
            return true;
        }
        if (!IsFolder(target) || !IsPlainFile(markFile))
            return true;
        Intercept("SweepUnfinishedCreation");
        // Out of the project's place first, under a name of this process's: what a failed removal
        // leaves is its own leftover, never a project's folder.
        const rtl::TRecordedName aside =
            rtl::MakeStagingName(rtl::ExtractFilePath(target), rtl::ExtractFileName(target), kRemovingMarker,
                                 [&](const std::string& path) { return rtl::RenameFile(target, path); });
        if (aside.Path().empty())
            return false;
        lock.reset();
        RemoveTree(aside.Path());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace host::detail
