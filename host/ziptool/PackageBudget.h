#pragma once

#include "host/ziptool/ZipToolSettings.h"

#include <cstdint>
#include <memory>
#include <string>

// What unpacking one package may cost in all. An archive that lies in a folder a package was unpacked
// into (or in a folder one of its archives was unpacked into) is part of that package: its unpacking
// draws on the package's budget, whose total size is bounded and whose ratio is measured against the
// package file, as though everything were one archive. Nested archives bounded one by one could
// otherwise each stay under the tool's bounds and still unpack to thousands of times the package.
namespace host {

struct TPackageBudget;

// One unpacking's draw on a budget: claimed before anything is written, settled once the content is in
// place.
class TBudgetClaim {
public:
    // Claims declared bytes for unpacking archive into destDir: from the budget of the package the
    // archive belongs to, or, for an archive of no package, from a new budget of its own. Answers the
    // reason the claim does not fit, or "".
    std::string Claim(const std::string& archive, const std::string& destDir, std::uint64_t declared,
                      const TZipToolSettings& settings);
    // The content is in place: the bytes count as spent, and destDir belongs to the budget.
    void Settle();

private:
    std::shared_ptr<TPackageBudget> m_budget;
    std::string m_destDir;
    std::uint64_t m_declared = 0;
};

} // namespace host
