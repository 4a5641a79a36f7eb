// velmora init DIR [--empty] [--reduced]: a sample installation with the built plug-in in place.

#include "host/velmora/Commands.h"

#include "host/HostControl.h"
#include "host/velmora/Arguments.h"
#include "host/velmora/InstalledPlugin.h"
#include "host/velmora/Plugin.h"
#include "host/velmora/Terminal.h"

#include "core/HostApi.h"

#include "platform/ado/ADOQuery.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace velmora {

namespace {

// One line per row of the statement, its columns joined by blanks.
void ListRows(const std::string& what, const std::string& sql) {
    ado::TADOQuery query;
    query.SetConnection(GetBaseDBConnection());
    query.SQL().SetText(sql);
    query.Open();
    if (query.Eof())
        Say("init", what + ": none");
    for (; !query.Eof(); query.Next()) {
        std::string line;
        for (int i = 0; i < query.Fields().Count(); ++i)
            line += (i ? "  " : "") + query.Fields()[i].AsString();
        Say("init", what + ": " + line);
    }
}

// What an init made, until it is done: an installation cut short (a full disk) would be refused as
// one that exists already by the next init, so it goes again, and a folder the user made keeps what
// it held before. Links are removed as links.
class InstallationUnlessDone {
public:
    explicit InstallationUnlessDone(const fs::path& folder) : m_folder(folder) {
        std::error_code error;
        m_existed = fs::exists(fs::symlink_status(folder, error));
        error.clear();
        if (m_existed)
            for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
                 entry.increment(error))
                m_before.insert(entry->path().filename());
        // Without knowing all that the user's folder held, nothing in it is removed.
        m_known = !error;
    }
    ~InstallationUnlessDone() {
        if (m_done || !m_known)
            return;
        host::CloseInstallation();
        std::error_code ignored;
        if (!m_existed) {
            fs::remove_all(m_folder, ignored);
            return;
        }
        std::vector<fs::path> made;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, ignored))
            if (!m_before.count(entry.path().filename()))
                made.push_back(entry.path());
        for (const fs::path& path : made)
            fs::remove_all(path, ignored);
    }
    InstallationUnlessDone(const InstallationUnlessDone&) = delete;
    InstallationUnlessDone& operator=(const InstallationUnlessDone&) = delete;

    void Done() { m_done = true; }

private:
    fs::path m_folder;
    bool m_existed = false;
    bool m_known = false;
    std::set<fs::path> m_before;
    bool m_done = false;
};

} // namespace

namespace {

int RunInit(const std::vector<std::string>& words) {
    const Arguments args(words, {{"empty", false}, {"reduced", false}});
    if (args.Positional().size() != 1)
        throw UsageError("init takes one folder");
    const std::string folder = args.Positional().front();
    const bool empty = args.Has("empty");
    if (rtl::FileExists(rtl::IncludeTrailingPathDelimiter(folder) + "base.db"))
        throw rtl::Exception("an installation exists already in " + folder);
    InstallationUnlessDone made(rtl::ToNativePath(folder));
    host::CreateSampleInstallation(folder, !empty);
    // The sample modules write files of their own for the reduced build, which packs a list of files.
    if (args.Has("reduced"))
        host::SetInstalledPluginBuild(host::PluginBuild::Reduced);
    const std::string plugin = InstallPlugin(host::InstallationFolder(), InstalledPluginFileName());
    made.Done();
    Say("init",
        std::string(empty ? "an installation without projects (an import target)" : "a sample installation") +
            " in " + host::InstallationFolder());
    ListRows("project", "select PrjID, PrjName from Vek_Project order by PrjID");
    ListRows("user", "select UserID, LoginName, UserName from Vek_User order by UserID");
    ListRows("module", "select ModCaption, ModDllFile, ModInPrj from Vek_PackMod order by ModIndex");
    Say("init", "plug-in " + plugin);
    host::CloseInstallation();
    return 0;
}

} // namespace

[[maybe_unused]] const bool registered =
    RegisterCommand({"init", "init DIR [--empty] [--reduced]   make a sample installation",
                     R"(usage: velmora init DIR [--empty] [--reduced]

Makes a sample installation in DIR (which must not hold one yet) and puts the built plug-in
Tarnwick.so into it: base.db with users, persons, projects and the modules of Vek_PackMod, one
database per project with its materials, the module libraries, the package library and
"~Vek~Temp". The commands that call the plug-in load the one the installation holds.

  --empty    no projects: an installation to import packages into
  --reduced  TarnwickReduced.so in place of Tarnwick.so; the sample modules then export files
)",
                     RunInit});

} // namespace velmora
