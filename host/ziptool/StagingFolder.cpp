/*
 * Builds a staging folder beside an extraction's destination, moves its content into place and
 * removes it afterwards. The constructor creates the destination's missing parents, remembering
 * the outermost one it made, and then a recorded staging folder holding content/ and replaced/.
 * MoveIntoPlace either renames the content to a missing destination or merges it name by name.
 * Each rename is logged in m_moves, so PutBack can undo them in reverse on failure. The destructor
 * removes the staging folder and, unless placement succeeded, the parents it created.
 */
#include "host/ziptool/StagingFolder.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/RemoveTree.h"
#include "platform/rtl/StagingFolders.h"

#include <string_view>

namespace host {

namespace {

// LongestContentPath measures the name of the last attempt, index kStagingAttempts - 1, as the
// longest a staging name can be.
constexpr int kStagingAttempts = 100;
// Its size counts the separator after the staging name plus content/; CreateStaging drops the
// leading slash because m_staging already ends in one.
constexpr std::string_view kContentFolder = "/content/";

// -1 means no such name; a link is never a folder here, so merging never descends through one.
bool IsFolder(int attr) {
    return attr != -1 && (attr & rtl::faDirectory) && !(attr & rtl::faSymLink);
}

bool IsPlainFile(int attr) {
    return attr != -1 && !(attr & (rtl::faDirectory | rtl::faSymLink));
}

} // namespace

// A constructor that raises gets no destructor call, so the catch undoes what CreateStaging and
// CreateParents made; CreateParents cleans up after itself before raising.
TStagingFolder::TStagingFolder(const std::string& destDir)
    : m_dest(rtl::ExcludeTrailingPathDelimiter(destDir)) {
    const std::string parent = rtl::ExtractFileDir(m_dest);
    m_parent = parent.empty() ? "" : rtl::IncludeTrailingPathDelimiter(parent);
    CreateParents();
    try {
        CreateStaging();
    } catch (...) {
        if (!m_staging.empty())
            rtl::RemoveTree(m_staging);
        if (!m_createdParent.empty())
            rtl::RemoveTree(m_createdParent);
        throw;
    }
}

TStagingFolder::~TStagingFolder() {
    rtl::RemoveTree(m_staging);
    if (!m_placed && !m_createdParent.empty())
        rtl::RemoveTree(m_createdParent);
}

void TStagingFolder::CreateParents() {
    if (m_parent.empty() || rtl::DirectoryExists(m_parent))
        return;
    std::string outermost = rtl::ExcludeTrailingPathDelimiter(m_parent);
    // Climbs while the folder is missing; ExtractFileDir returning its own input marks the root.
    // Example: m_parent "/a/b/c/" with only "/a" existing gives "/a/b/c", then "/a/b", and stops
    // at "/a", so outermost is "/a/b".
    for (std::string up = rtl::ExtractFileDir(outermost); !up.empty() && up != outermost && !rtl::DirectoryExists(up);
         up = rtl::ExtractFileDir(up))
        outermost = up;
    if (!rtl::ForceDirectories(m_parent)) {
        // Removes whatever part of the chain ForceDirectories made before failing.
        rtl::RemoveTree(outermost);
        throw rtl::EInOutError("the folder \"" + m_parent + "\" cannot be created");
    }
    m_createdParent = outermost;
}

std::size_t TStagingFolder::LongestContentPath(const std::string& destDir) {
    const std::string dest = rtl::ExcludeTrailingPathDelimiter(destDir);
    const std::string parent = rtl::ExtractFileDir(dest);
    const std::string staging = rtl::StagingFolderName(rtl::ExtractFileName(dest), kStagingAttempts - 1);
    // Native parent plus one separator, the staging name, then "/content/".
    return (parent.empty() ? 0 : rtl::ToNativePath(parent).size() + 1) + staging.size() + kContentFolder.size();
}

void TStagingFolder::CreateStaging() {
    m_recorded = rtl::CreateStagingFolder(m_parent, rtl::ExtractFileName(m_dest), rtl::UnpackingMarker,
                                          kStagingAttempts);
    m_staging = m_recorded.Path() + "/";
    m_content = m_staging + std::string(kContentFolder.substr(1));
    m_replaced = m_staging + "replaced/";
    if (!rtl::CreateDir(m_content) || !rtl::CreateDir(m_replaced))
        throw rtl::EInOutError("the staging folder \"" + m_staging + "\" cannot be filled");
}

void TStagingFolder::MoveIntoPlace() {
    try {
        // A missing destination takes the whole content in one rename.
        if (rtl::FileGetAttr(m_dest) == -1)
            MoveName(rtl::ToNativePath(m_content), rtl::ToNativePath(m_dest));
        else
            MergeFolder(m_content, rtl::IncludeTrailingPathDelimiter(m_dest));
    } catch (...) {
        // m_placed stays false, so the destructor also removes the parents this object created.
        PutBack();
        throw;
    }
    m_placed = true;
}

void TStagingFolder::MergeFolder(const std::string& from, const std::string& to) {
    std::vector<rtl::TSearchRec> children;
    rtl::TSearchRec rec;
    // Children are listed in full before any is moved, so the moves cannot disturb the listing.
    for (int rc = rtl::FindFirst(from + "*.*", rtl::faAnyFile, rec); rc == 0; rc = rtl::FindNext(rec))
        if (rec.Name != "." && rec.Name != "..")
            children.push_back(rec);
    rtl::FindClose(rec);

    for (const rtl::TSearchRec& child : children) {
        const std::string source = from + child.Name;
        // The existing spelling of the name, when the destination has it in another case.
        const std::string target = rtl::ToNativePath(to + child.Name);
        const int existing = rtl::FileGetAttr(target);
        if (existing == -1) {
            MoveName(rtl::ToNativePath(source), target);
        } else if (IsFolder(existing) && IsFolder(child.Attr)) {
            MergeFolder(source + "/", target + "/");
        } else if (IsPlainFile(existing) && IsPlainFile(child.Attr)) {
            // The old file goes into replaced/ under a running number; both renames are logged, so
            // PutBack moves the new file out before the old one comes back.
            MoveName(target, rtl::ToNativePath(m_replaced) + std::to_string(m_replacedCount++));
            MoveName(rtl::ToNativePath(source), target);
        } else {
            // A folder meeting a file, or a link on either side, stops the merge.
            throw rtl::EInOutError("\"" + target + "\" is in the way");
        }
    }
}

void TStagingFolder::MoveName(const std::string& from, const std::string& to) {
    if (!rtl::RenameFile(from, to))
        throw rtl::EInOutError("\"" + from + "\" cannot be moved to \"" + to + "\"");
    // Only renames that succeeded are recorded for PutBack.
    m_moves.push_back({from, to});
}

void TStagingFolder::PutBack() {
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move)
        rtl::RenameFile(move->to, move->from);
    m_moves.clear();
}

} // namespace host
