#include "host/ziptool/PackageBudget.h"

#include "platform/rtl/FileSystem.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace host {

struct TPackageBudget {
    std::uint64_t packageSize = 0; // the package file's bytes
    std::uint64_t spent = 0;       // declared bytes of everything unpacked from it
};

namespace {

// A folder that holds what was unpacked from a package.
struct UnpackedFolder {
    std::string path; // resolved, without a trailing separator
    std::shared_ptr<TPackageBudget> budget;
};

std::mutex budgetsMutex;
std::vector<UnpackedFolder> folders;

bool LiesIn(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The budget of the package the archive was unpacked from; folders that have gone are forgotten.
std::shared_ptr<TPackageBudget> BudgetOf(const std::string& archive) {
    const std::string path = rtl::ResolvedPath(archive);
    std::shared_ptr<TPackageBudget> found;
    std::erase_if(folders, [&](const UnpackedFolder& folder) {
        if (!rtl::DirectoryExists(folder.path))
            return true;
        if (!found && LiesIn(path, folder.path))
            found = folder.budget;
        return false;
    });
    return found;
}

// Forgets the package a folder (and what lies below it) was unpacked from.
void ForgetFolder(const std::string& path) {
    std::erase_if(folders, [&](const UnpackedFolder& folder) {
        return folder.path == path || LiesIn(folder.path, path);
    });
}

std::string SizeText(std::uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

} // namespace

std::string TBudgetClaim::Claim(const std::string& archive, const std::string& destDir,
                                std::uint64_t declared, const TZipToolSettings& settings) {
    std::lock_guard lock(budgetsMutex);
    m_destDir = destDir;
    m_declared = declared;
    m_budget = BudgetOf(archive);
    if (!m_budget) {
        // A package unpacked into a folder replaces whatever package was unpacked there before.
        if (const std::string path = rtl::ResolvedPath(destDir); !path.empty())
            ForgetFolder(path);
        m_budget = std::make_shared<TPackageBudget>();
        m_budget->packageSize = rtl::FileStampOf(archive).size;
        return "";
    }
    const std::uint64_t total = m_budget->spent + declared;
    if (total > settings.MaxTotalSize)
        return "with the archives unpacked from it before, the package unpacks to more than the " +
               SizeText(settings.MaxTotalSize) + " allowed";
    if (total > settings.RatioFreeSize &&
        total / std::max<std::uint64_t>(m_budget->packageSize, 1) >= settings.MaxRatio)
        return "with the archives unpacked from it before, the package unpacks to " + SizeText(total) +
               ", more than " + std::to_string(settings.MaxRatio) + " times its size";
    return "";
}

void TBudgetClaim::Settle() {
    std::lock_guard lock(budgetsMutex);
    m_budget->spent += m_declared;
    const std::string path = rtl::ResolvedPath(m_destDir);
    if (path.empty())
        return;
    ForgetFolder(path);
    folders.push_back({path, m_budget});
}

} // namespace host
