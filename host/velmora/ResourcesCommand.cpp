// velmora resources DIR IDS: the plug-in's resource package, asked for without a wizard.

#include "host/velmora/InstalledPlugin.h"
#include "host/velmora/Arguments.h"
#include "host/velmora/Commands.h"
#include "host/velmora/HostRequest.h"
#include "host/velmora/Plugin.h"
#include "host/velmora/Terminal.h"
#include "host/velmora/UserSteps.h"

#include "core/Exports.h"
#include "host/HostControl.h"

#include "platform/framework/Forms.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

namespace velmora {

namespace {

int RunResources(const std::vector<std::string>& words) {
    // The shared session options are copied, so adding --out here leaves them unchanged for other
    // commands.
    std::vector<OptionRule> options = SessionOptions;
    options.push_back({"out"});
    const Arguments args(words, options);
    // Exactly two words are needed: the installation folder and the comma-separated ids. Any other
    // count is a usage error.
    if (args.Positional().size() != 2)
        throw UsageError("resources takes an installation folder and a list of resource ids");
    const std::string folder = args.Positional()[0];
    const std::string resIds = args.Positional()[1];
    const std::string packageFile =
        args.Value("out", rtl::IncludeTrailingPathDelimiter(folder) + "Resources.PACKAGE");

    // This is set inside the block below and read after it, once the request, the box reader and
    // the plugin are gone.
    bool built = false;
    {
        // The block's end destroys the request, the box reader (which resets the scripted user)
        // and the plugin before the result is checked and the contents command runs.
        HostRequest request(folder, args);
        const BoxReader boxes;
        Plugin plugin(host::InstallationFolder(), InstalledPluginFileName());
        Say("host", "calls VekPackResIDs of " + plugin.File() + " for \"" + resIds + "\"");
        // Both counted texts live until the end of the block, so they outlast the plug-in call
        // that reads them.
        const sharemem::CountedText ids(resIds), file(packageFile);
        built = plugin.Bind<tarnwick::TVekPackResIDs>("VekPackResIDs")(
            framework::HintWindowClass(), framework::Application(), framework::Screen(), 0, 0, 0, 0, ids.Get(),
            file.Get());
        Say("host", std::string("VekPackResIDs answered ") + (built ? "true" : "false"));
        request.ReportRecords();
    }
    // A true answer is not enough: the package file must also exist. Either failure prints a line,
    // complains on standard error and exits with 1.
    if (!built || !rtl::FileExists(packageFile)) {
        Say("host", "no resource package was built");
        Complain(std::string("the resource package was not built (VekPackResIDs answered ") +
                 (built ? "true" : "false") + ")");
        return 1;
    }
    Say("host", "the resource package was written to " + packageFile);
    // On success this command prints the contents command's listing of the written package and
    // returns that command's exit code.
    return Commands().at("contents").run({packageFile});
}

} // namespace

// Registration runs during static initialisation; the flag exists only so that the call is made.
[[maybe_unused]] const bool registered = RegisterCommand(
    {"resources", "resources DIR IDS                build a resource package without a wizard",
     R"(usage: velmora resources DIR IDS [options]

Asks the installation's plug-in for a resource package (VekPackResIDs), as the host does without
showing a wizard: "Package.XML" and the file of materials that the package library makes for the
resource ids IDS (ids of Vek_ResTrv rows of type DGGL_ZL, separated by commas). Prints the progress,
the answer, the log entries and the package's table of contents.

  --project ID   the project that is open (default: none; a package without project information)
  --user ID      the user who works (default: the administrator)
  --out FILE     the package file to write (default: DIR/Resources.PACKAGE)
)",
     RunResources});

} // namespace velmora
