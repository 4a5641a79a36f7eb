/*
 * Brackets an open installation with rtl's temporary-name recording, which is handed
 * SweepUnfinishedCreation to judge project folders left by unfinished creations, then sweeps
 * leftovers of ended processes.
 */
#include "host/InstallationSweep.h"

#include "host/ProjectStaging.h"

#include "platform/rtl/RecordedTemporaries.h"

namespace host::detail {

void BeginInstallationRecords(const std::string& root) {
    rtl::BeginRecordingIn(root, SweepUnfinishedCreation);
    rtl::SweepLeftoversOfEndedProcesses(root);
}

void EndInstallationRecords(const std::string& root) {
    rtl::EndRecordingIn(root);
}

} // namespace host::detail
