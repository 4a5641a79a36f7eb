// An ordinary command (a resource package of one material, `velmora resources`) on an installation
// whose project holds 200,000 material files takes at most twice its time on a fresh installation:
// what the host does at its start must not grow with the user's data. Both installations are made by
// `velmora init`; the runs alternate, and the median of each is compared. Exits non-zero when the
// bound is missed.
#include "bench/support/Bounds.h"
#include "bench/support/ProgramRun.h"
#include "host/HostControl.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using bench::Check;
using bench::Report;
using bench::RunProgram;

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 1000;
constexpr int kRuns = 7;

// Small files in folders of a thousand below the project's materials folder.
void AddMaterials(const fs::path& materials) {
    for (int f = 0; f < kFolders; ++f) {
        const fs::path folder = materials / ("底稿" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const std::string file = (folder / ("资料" + std::to_string(i) + ".txt")).string();
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            Check(fd >= 0, "cannot write " + file);
            Check(::write(fd, "x", 1) == 1, "cannot write " + file);
            ::close(fd);
        }
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    const fs::path velmora = fs::read_symlink("/proc/self/exe").parent_path() / "velmora";
    const fs::path work = fs::temp_directory_path() / ("tarnwick-start-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    std::printf("installations in %s\n", work.c_str());
    bool ok = true;
    try {
        const fs::path fresh = work / "fresh", full = work / "full";
        RunProgram({velmora.string(), "init", fresh.string()}, work, work / "init.log");
        RunProgram({velmora.string(), "init", full.string()}, work, work / "init.log");
        AddMaterials(full / "Projects" / host::SampleProjectId / "ResFile");

        const auto command = [&](const fs::path& installation) {
            const bench::ProgramRun run =
                RunProgram({velmora.string(), "resources", installation.string(), "R003", "--project",
                            host::SampleProjectId, "--out", (work / "res.PACKAGE").string()},
                           work, work / "resources.log");
            Check(run.exitCode == 0, "velmora resources failed on " + installation.string());
            return run.seconds;
        };
        // The first run of each reads the files from the disk; the figures are of the runs after it.
        command(fresh);
        command(full);
        std::vector<double> freshSeconds, fullSeconds;
        for (int i = 0; i < kRuns; ++i) {
            freshSeconds.push_back(command(fresh));
            fullSeconds.push_back(command(full));
        }
        const double freshMedian = Median(freshSeconds), fullMedian = Median(fullSeconds);
        std::printf("velmora resources: %.3f s on a fresh installation, %.3f s beside 200,000 materials\n",
                    freshMedian, fullMedian);
        ok = Report("time beside 200,000 materials / on a fresh installation", fullMedian / freshMedian, 2.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_start_cost: %s\n", e.what());
        ok = false;
    }
    fs::remove_all(work);
    return ok ? 0 : 1;
}
