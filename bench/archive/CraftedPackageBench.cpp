// Crafted packages imported, previewed or listed by the velmora command (VekPackPortInfo, mode -1, with
// a scripted user), each input a package carries taken far beyond what a real package holds, in
// both builds where the road exists: a package whose one extra entry lies 1,900 folders deep (which
// imports or is refused within a second) and one with twenty names of 65 KB; package documents of
// a million persons, of a hundred lists of 10,000 persons, of a million empty items, of 16 MiB of
// comments, of elements of a thousand attributes and of 60,000 attributes written in UTF-7, and one at
// its bound of nodes, previewed; project parts of a hundred extra lists, one behind a document type
// declaration and one of 8 MiB of comments; row files of a view of a million rows, of generated
// columns of 10 MB a row, of an endless view, of four values of 15 MB and beside 200,000 tables,
// previewed; a member's
// persons file of 20,000 persons, imported; data packets of 5,000,000 rows and of 60 MB; a project
// part and materials packed into an archive of 2 GiB inside a package of some 16 KB; and velmora
// contents on 5,000 items naming one folder of 5,000 files. Each is refused or done within a second
// and 100 MiB (five seconds for the persons file and for contents), with no project created and
// nothing left in the work folders. Beside them, the largest real package at the limits (10,000
// persons, 1,000 items), exported from an installation, still creates its project. Each run's time
// and peak resident memory are printed beside their bounds. Exits non-zero when a bound is missed.
#include "bench/archive/CraftedInputs.h"
#include "bench/support/Bounds.h"
#include "bench/support/MemoryFolder.h"
#include "bench/support/ProgramRun.h"
#include "host/Database.h"
#include "host/HostControl.h"
#include "tests/support/CraftedPackage.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using bench::Check;
using bench::Files;
using bench::Report;
using bench::RunProgram;

constexpr double kSeconds = 1.0;
constexpr double kMiB = 100.0;
constexpr double kLongSeconds = 5.0;
constexpr std::uint64_t MiB = 1 << 20;
const char* const kMember = host::SampleMemberId;
const char* const kOutsider = host::SampleOutsiderId;

std::string Deep(std::size_t levels) {
    std::string name;
    for (std::size_t i = 0; i < levels; ++i)
        name += "a/";
    return name + "f.txt";
}

// The package with these entries added, names as given.
fs::path Crafted(const fs::path& base, const fs::path& crafted, const std::vector<std::string>& names) {
    fs::copy_file(base, crafted, fs::copy_options::overwrite_existing);
    int error = 0;
    zip_t* archive = zip_open(crafted.c_str(), 0, &error);
    Check(archive != nullptr, "cannot open " + crafted.string());
    for (const std::string& name : names) {
        zip_source_t* data = zip_source_buffer(archive, "x", 1, 0);
        Check(zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_RAW) >= 0, "cannot add a crafted name");
    }
    Check(zip_close(archive) == 0, "cannot write " + crafted.string());
    return crafted;
}

// Who imports, into what, and how.
struct Importer {
    bool reduced = false;
    bool projects = false; // the target holds the sample installation's projects
    const char* user = kMember;
    bool preview = false; // with the sample project open
};

struct Outcome {
    bench::ProgramRun run;
    bool created = false;    // the sample project was created
    std::size_t members = 0; // the sample project's persons afterwards
};

std::size_t SampleProjectMembers(const fs::path& installation) {
    host::Database base;
    base.Open((installation / "base.db").string(), false);
    return std::stoul(
        base.Query("select count(*) from Vek_PrjPerson where PrjID = ?", {host::SampleProjectId})
            .at(0)
            .at(0));
}

Outcome Import(const fs::path& velmora, const fs::path& work, const fs::path& package, const Importer& who) {
    const fs::path target = work / "B";
    fs::remove_all(target);
    std::vector<std::string> init = {velmora.string(), "init", target.string()};
    if (!who.projects)
        init.push_back("--empty");
    if (who.reduced)
        init.push_back("--reduced");
    RunProgram(init, work, work / "init.log");
    std::vector<std::string> import = {velmora.string(), "import", target.string(),
                                       package.string(), "--user", who.user};
    if (who.projects)
        import.insert(import.end(), {"--project", host::SampleProjectId});
    if (who.preview)
        import.push_back("--preview");
    Outcome outcome;
    outcome.run = RunProgram(import, work, work / "import.log");
    outcome.created = !who.projects && fs::exists(target / "Projects" / host::SampleProjectId);
    outcome.members = who.projects ? SampleProjectMembers(target) : 0;
    for (const auto& entry : fs::directory_iterator(target / "~Vek~Temp"))
        Check(entry.path().filename() == "XMGL", "the import left " + entry.path().string());
    std::printf("%-34s %-8s %s in %.2f s, %.0f MiB peak\n", package.filename().c_str(),
                who.reduced ? "reduced" : "full", outcome.run.exitCode == 0 ? "done" : "refused",
                outcome.run.seconds, outcome.run.peakMiB);
    std::ifstream log(work / "import.log");
    for (std::string line; std::getline(log, line);)
        if (line.rfind("[message]", 0) == 0)
            std::printf("    %s\n", line.c_str());
    return outcome;
}

// Both figures of a run against the bounds of a refusal or a preview.
bool ReportRun(const std::string& what, const bench::ProgramRun& run, double seconds = kSeconds) {
    const bool time = Report(("s: " + what).c_str(), run.seconds, seconds);
    const bool memory = Report(("MiB: " + what).c_str(), run.peakMiB, kMiB);
    return time && memory;
}

// A refusal: no project is created, the members stay as they were, and the command fails.
bool Refused(const std::string& what, const Outcome& outcome, std::size_t members = 0) {
    Check(!outcome.created, what + ": a project was created");
    Check(outcome.members == members, what + ": the project's persons changed");
    return ReportRun(what, outcome.run);
}

// A preview: it runs to its end and changes nothing.
bool Previewed(const std::string& what, const Outcome& outcome) {
    Check(outcome.run.exitCode == 0, what + ": the preview did not run to its end");
    Check(outcome.members == 3, what + ": the project's persons changed");
    return ReportRun(what, outcome.run);
}

std::string SampleItem(const std::string& caption, const std::string& file) {
    return tests::SampleItem(caption, file);
}

std::string Items(std::size_t count, const std::string& item) {
    std::string items;
    items.reserve(count * item.size());
    for (std::size_t i = 0; i < count; ++i)
        items += item;
    return items;
}

// The sample installation in folder, its sample project grown to persons persons whose records are
// as long as a real installation's longest; the package it exports with every module.
fs::path LargestRealPackage(const fs::path& velmora, const fs::path& work, const std::string& name,
                            bool reduced, std::size_t persons) {
    const fs::path a = work / name;
    std::vector<std::string> init = {velmora.string(), "init", a.string()};
    if (reduced)
        init.push_back("--reduced");
    RunProgram(init, work, work / "init.log");
    {
        host::Database base;
        base.Open((a / "base.db").string(), false);
        base.Exec("begin");
        const std::size_t members = SampleProjectMembers(a);
        for (std::size_t i = members; i < persons; ++i) {
            const std::string id = std::to_string(310000000000000000 + i);
            base.Run("insert into Vek_Person values (?,?,?,?,?,?,?,?)",
                     {id, "欧阳明华", "女", "45", "高级审计师", "主审",
                      "负责往来款项核对与固定资产盘点的复核工作", "ouyangminghua" + std::to_string(i)});
            base.Run("insert into Vek_PrjPerson values (?,?)", {host::SampleProjectId, id});
        }
        base.Exec("commit");
    }
    const auto run = RunProgram({velmora.string(), "export", a.string(), "--user", kMember, "--project",
                                 host::SampleProjectId, "--account-book", "ZT-0001", "--modules",
                                 "项目信息,项目资料,系统人员,审计事项,审计分析", "--name", "largest"},
                                work, work / "export.log");
    Check(run.exitCode == 0, "the export of the largest package failed");
    const fs::path package = a / "PackageStore" / "largest.Package";
    Check(fs::exists(package), "the export wrote no largest package");
    return package;
}

// One entry of an archive, as bytes.
std::string Entry(const fs::path& archivePath, const std::string& name) {
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
    Check(archive != nullptr, "cannot open " + archivePath.string());
    zip_stat_t st;
    Check(zip_stat(archive, name.c_str(), 0, &st) == 0, "no " + name + " in " + archivePath.string());
    std::string bytes(st.size, '\0');
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    Check(file != nullptr && zip_fread(file, bytes.data(), st.size) == static_cast<zip_int64_t>(st.size),
          "cannot read " + name);
    zip_fclose(file);
    zip_discard(archive);
    return bytes;
}

std::size_t Elements(const std::string& document) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = document.find('<', at)) != std::string::npos; ++at)
        count += document[at + 1] != '/' && document[at + 1] != '?' && document[at + 1] != '!';
    return count;
}

// Sizes of the largest real package and of its parts, and its import by a member of its project
// into an installation without it, with the package document grown to the item limit by copies of
// a real item.
bool LargestRealPackageCreatesItsProject(const fs::path& velmora, const fs::path& work) {
    bool ok = true;
    for (const bool reduced : {false, true}) {
        const fs::path package = LargestRealPackage(velmora, work, reduced ? "A2" : "A", reduced, 10000);
        const std::string document = Entry(package, "Package.XML");
        const std::string part = reduced ? Entry(package, "XMGL.pck") : Entry(package, "XMGL/PrjInfo.xml");
        const std::string persons = Entry(package, "Personnel.db");
        // A real item, copied up to the item limit.
        const std::size_t itemAt = document.rfind('<', document.find("XM_AuditMatter.db"));
        const std::string item = document.substr(itemAt, document.find("/>", itemAt) + 2 - itemAt);
        const std::size_t listAt = document.find("<ExportItemInfo>") + std::string("<ExportItemInfo>").size();
        const std::size_t itemsAt = document.find("</ExportItemInfo>");
        const std::size_t items = Elements(document.substr(listAt, itemsAt - listAt));
        std::string full = document;
        full.insert(itemsAt, Items(1000 - items, item));
        const fs::path crafted = bench::Changed(
            package, work / (reduced ? "largest2.Package" : "largest.Package"), {{"Package.XML", full}});
        std::printf(
            "largest real package (%s): %ju bytes exported (%zu bytes with 1,000 items); Package.XML "
            "%zu bytes, %zu elements (%zu bytes, %zu elements with 1,000 items); project part %zu bytes; "
            "persons file %zu bytes\n",
            reduced ? "version 2" : "version 3", static_cast<std::uintmax_t>(fs::file_size(package)),
            static_cast<std::size_t>(fs::file_size(crafted)), document.size(), Elements(document),
            full.size(), Elements(full), part.size(), persons.size());
        const Outcome outcome = Import(velmora, work, crafted, {reduced, false, kMember, false});
        Check(outcome.run.exitCode == 0 && outcome.created, "the largest real package created no project");
        ok = Report(reduced ? "s: largest real package creates its project (2)"
                            : "s: largest real package creates its project",
                    outcome.run.seconds, 2 * kLongSeconds) &&
             ok;
    }
    return ok;
}

} // namespace

int main() {
    const fs::path velmora = fs::read_symlink("/proc/self/exe").parent_path() / "velmora";
    const fs::path work =
        bench::MemoryFolderOr(fs::temp_directory_path() / ("tarnwick-crafted-bench-" + std::to_string(::getpid())));
    fs::create_directories(work);
    std::printf("installations in %s\n", work.parent_path().c_str());
    bool ok = true;
    try {
        // The packages every crafted one starts from: the sample project's information and audit
        // matters, exported by each build.
        std::vector<fs::path> bases;
        for (const bool reduced : {false, true}) {
            const fs::path a = work / (reduced ? "base2" : "base");
            std::vector<std::string> init = {velmora.string(), "init", a.string()};
            if (reduced)
                init.push_back("--reduced");
            RunProgram(init, work, work / "init.log");
            RunProgram({velmora.string(), "export", a.string(), "--user", kMember, "--project",
                        host::SampleProjectId, "--modules", "项目信息,审计事项", "--name", "base"},
                       work, work / "export.log");
            bases.push_back(a / "PackageStore" / "base.Package");
            Check(fs::exists(bases.back()), "the export wrote no package");
        }
        const fs::path& base = bases[0];  // version 3, "XMGL\"
        const fs::path& base2 = bases[1]; // version 2, "XMGL.pck"
        const auto version = [](bool reduced) { return std::string(reduced ? "2" : "3"); };
        const auto projectItem = [](bool reduced) {
            return SampleItem("项目信息", reduced ? "XMGL.pck" : "XMGL\\");
        };

        const Outcome deep = Import(velmora, work, Crafted(base, work / "deep.Package", {Deep(1900)}), {});
        ok = Report("s: a package 1,900 folders deep", deep.run.seconds, kSeconds) && ok;
        std::vector<std::string> huge;
        for (int i = 0; i < 20; ++i)
            huge.push_back(std::string(1, static_cast<char>('b' + i)) + "/" + Deep(32764)); // 65,535 bytes
        ok = Refused("twenty names of 65 KB",
                     Import(velmora, work, Crafted(base, work / "huge.Package", huge), {})) &&
             ok;

        // Each package is written before it is imported, so that the bench holds none of its bytes
        // while velmora runs.
        for (const bool reduced : {false, true}) {
            const std::string build = reduced ? " (reduced)" : "";
            const fs::path& from = reduced ? base2 : base;
            const std::string v = version(reduced);
            const std::string matters = SampleItem("审计事项", "XM_AuditMatter.db");
            const Importer outsider{reduced, false, kOutsider, false};
            const Importer member{reduced, false, kMember, false};
            const auto document = [&](const std::string& name, const std::function<std::string()>& xml) {
                return bench::Changed(from, work / (name + ".Package"), {{"Package.XML", xml()}});
            };

            fs::path package = document(
                "million-persons", [&] { return bench::PackageXml(v, bench::Persons(1000000), matters); });
            ok = Refused("Package.XML of 1,000,000 persons" + build,
                         Import(velmora, work, package, outsider)) &&
                 ok;
            package = document("hundred-lists", [&] {
                return bench::PackageXml(v, bench::Person(kMember) + bench::Persons(9999), matters,
                                         bench::PersonLists(99, 10000));
            });
            ok = Refused("Package.XML of 100 lists of 10,000 persons" + build,
                         Import(velmora, work, package, member)) &&
                 ok;
            package = document("million-items", [&] {
                return bench::PackageXml(v, bench::Persons(1), Items(1000000, "<审计事项/>"));
            });
            ok = Refused("Package.XML of 1,000,000 empty items" + build,
                         Import(velmora, work, package, outsider)) &&
                 ok;
            // Nodes no list counts, which cost a tree as much as elements do, and attributes hidden
            // from any count of the raw bytes by an encoding that writes markup in base64.
            package = document("comments", [&] {
                return bench::PackageXml(v, bench::Person(kMember), matters, bench::Repeated("<!---->", 2400000));
            });
            ok = Refused("Package.XML of 16 MiB of comments" + build, Import(velmora, work, package, outsider)) &&
                 ok;
            package = document("attributes", [&] {
                return bench::PackageXml(v, bench::Person(kMember), matters,
                                         bench::Repeated(bench::ElementOfAttributes("z", 1000), 2500));
            });
            ok = Refused("Package.XML of 2,500 elements of 1,000 attributes" + build,
                         Import(velmora, work, package, outsider)) &&
                 ok;
            package = document("utf-7", [&] {
                const std::string xml = bench::PackageXml(v, bench::Person(kMember), matters,
                                                          bench::ElementOfAttributes("z", 60000));
                const std::string body = xml.substr(xml.find("?>") + 2);
                return "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + bench::Utf7(body);
            });
            ok = Refused("Package.XML of 60,000 attributes in UTF-7" + build,
                         Import(velmora, work, package, outsider)) &&
                 ok;
            package = document("nodes-at-bound", [&] {
                return bench::PackageXml(v, bench::Person(kMember), matters,
                                         bench::Repeated(bench::ElementOfAttributes("z", 255), 975));
            });
            ok = Previewed("Package.XML at its bound of nodes, previewed" + build,
                           Import(velmora, work, package, {reduced, true, kMember, true})) &&
                 ok;

            // Project parts of a million persons, of a hundred extra lists, and of those lists behind a
            // document type declaration: in "XMGL\" of a version-3 package, and packed in "XMGL.pck" of a
            // version-2 one, which both builds read.
            const std::string declared = "<!DOCTYPE VekProject [<!ENTITY e \"x\">]>";
            const struct {
                const char* what;
                std::function<std::string()> part;
            } parts[] = {
                {"a project part of 1,000,000 persons",
                 [] { return bench::ProjectPart(bench::Persons(1000000)); }},
                {"a project part of 100 extra lists",
                 [] { return bench::ProjectPart(bench::Persons(10), bench::PersonLists(100, 10000)); }},
                {"a document type before 100 extra lists",
                 [&] {
                     return bench::ProjectPart(bench::Persons(10), bench::PersonLists(100, 10000), declared);
                 }},
                {"a project part of 8 MiB of comments",
                 [] { return bench::ProjectPart(bench::Persons(10), bench::Repeated("<!---->", 1200000)); }},
            };
            for (const auto& part : parts) {
                package = bench::Changed(
                    from, work / "project-part.Package",
                    reduced ? Files{{"Package.XML",
                                     bench::PackageXml(v, bench::Person(kMember), projectItem(reduced))},
                                    {"XMGL.pck", bench::Archive(work, {{"PrjInfo.xml", part.part()}})}}
                            : Files{{"Package.XML",
                                     bench::PackageXml(v, bench::Person(kMember), projectItem(reduced))},
                                    {"XMGL/PrjInfo.xml", part.part()}});
                ok = Refused(part.what + std::string(reduced ? ", XMGL.pck" : ", XMGL\\") + build,
                             Import(velmora, work, package, member)) &&
                     ok;
                if (reduced)
                    ok = Refused(part.what + std::string(", XMGL.pck (full)"),
                                 Import(velmora, work, package, {false, false, kMember, false})) &&
                         ok;
            }

            // Row files previewed and imported by a member with the sample project open; the audit
            // matters beside a persons file give the member something the wizard offers.
            const Importer previewer{reduced, true, kMember, true};
            const Importer importer{reduced, true, kMember, false};
            const std::string persons =
                "PerUUID TEXT PRIMARY KEY, PerName TEXT, PerSex TEXT, PerAge TEXT, PerJob TEXT, "
                "PerRole TEXT, PerMemo TEXT, LoginName TEXT";
            const auto rowPackage = [&](const std::string& name, const std::string& caption,
                                        const std::vector<std::string>& statements) {
                const bool persons = caption == "系统人员";
                const std::string file = persons ? "Personnel.db" : "XM_AuditMatter.db";
                return bench::Changed(
                    from, work / (name + ".Package"),
                    {{"Package.XML", bench::PackageXml(v, bench::Person(kMember),
                                                       SampleItem(caption, file) + (persons ? matters : ""))},
                     {file, bench::RowFile(work, statements)}});
            };
            const struct {
                const char* what;
                const char* name;
                const char* caption;
                std::vector<std::string> statements;
            } previews[] = {
                {"persons of a view of 1,000,000 rows, previewed",
                 "view-persons",
                 "系统人员",
                 {"create view Vek_Person as with recursive n(i) as (select 1 union all select i + 1 from n "
                  "where i < 1000000) select i as rowid, i as PerUUID, '某人' as PerName, '' as PerJob, '' "
                  "as PerRole from n"}},
                {"persons of generated columns of 10 MB, previewed",
                 "generated-persons",
                 "系统人员",
                 {"create table Vek_Person (PerUUID TEXT PRIMARY KEY, PerName TEXT GENERATED ALWAYS AS "
                  "(printf('%.*c', 10000000, 'x')), PerSex TEXT, PerAge TEXT, PerJob TEXT, PerRole TEXT, "
                  "PerMemo TEXT, LoginName TEXT)",
                  "insert into Vek_Person (PerUUID) values (1), (2), (3), (4)"}},
                {"audit matters of an endless view, previewed",
                 "endless-matters",
                 "审计事项",
                 {"create view XM_AuditMatter as with recursive n(i) as (select 1 union all select i + 1 "
                  "from n) select i as rowid, i as MatterID, 'x' as MatterName, 1 as Amount from n"}},
                {"audit matters of four names of 15 MB, previewed",
                 "long-matters",
                 "审计事项",
                 {"create table XM_AuditMatter (MatterID TEXT PRIMARY KEY, MatterName TEXT, Amount REAL)",
                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4) insert into "
                  "XM_AuditMatter select 'M' || i, printf('%.*c', 15000000, 'x'), 1 from n"}},
                {"audit matters beside 200,000 tables, previewed",
                 "schema-matters",
                 "审计事项",
                 {"create table XM_AuditMatter (MatterID TEXT PRIMARY KEY, MatterName TEXT, Amount REAL)",
                  "insert into XM_AuditMatter values ('M900', 'x', 1)", "pragma writable_schema = on",
                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000) insert "
                  "into sqlite_master select 'table', 't' || i, 't' || i, 2, 'create table t' || i || "
                  "' (a, b, c, d, e, f, g, h)' from n"}},
            };
            for (const auto& preview : previews) {
                package = rowPackage(preview.name, preview.caption, preview.statements);
                ok = Previewed(preview.what + build, Import(velmora, work, package, previewer)) && ok;
            }
            package = rowPackage(
                "persons-20000", "系统人员",
                {"create table Vek_Person (" + persons + ")",
                 "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                 "insert into Vek_Person (PerUUID, PerName) select 300000000000000000 + i, '某人' from n"});
            const Outcome crowd = Import(velmora, work, package, importer);
            Check(crowd.members == 3, "the persons file of 20,000 persons changed the project's persons");
            ok =
                ReportRun("a member's persons file of 20,000 persons" + build, crowd.run, kLongSeconds) && ok;

            // Data packets, before any check of the user's.
            package = work / "methods.Package";
            std::ofstream(package, std::ios::binary)
                << bench::Archive(work, {{"SJFF.Dat", bench::DataPacket(5000000)}});
            if (!reduced)
                std::printf("the package of 5,000,000 rows: %ju bytes\n",
                            static_cast<std::uintmax_t>(fs::file_size(package)));
            ok =
                Refused("SJFF.Dat of 5,000,000 rows" + build, Import(velmora, work, package, outsider)) && ok;
            package = work / "statements.sql";
            std::ofstream(package, std::ios::binary) << bench::DataPacket(10000000);
            ok = Refused("a .sql file of " + std::to_string(fs::file_size(package) >> 20) + " MiB" + build,
                         Import(velmora, work, package, outsider)) &&
                 ok;
            fs::remove(package);
        }

        // Archives of 2 GiB, each entry at a ratio of 180, which the package packs to some 16 KB: the
        // project part of a version-2 package for an outsider, and the materials four items name,
        // previewed.
        const fs::path packedPart = work / "packed-part.Package";
        const fs::path packedMaterials = work / "packed-materials.Package";
        const fs::path packedMaterials2 = work / "packed-materials2.Package";
        {
            const std::string bomb = bench::ZeroArchive(work, 32, 64 * MiB, 180);
            bench::Changed(base2, packedPart,
                           {{"Package.XML", bench::PackageXml("2", bench::Person(kMember),
                                                              SampleItem("项目信息", "XMGL.pck"))},
                            {"XMGL.pck", bomb}});
            for (const bool reduced : {false, true})
                bench::Changed(
                    reduced ? base2 : base, reduced ? packedMaterials2 : packedMaterials,
                    {{"Package.XML", bench::PackageXml(version(reduced), bench::Person(kMember),
                                                       Items(4, SampleItem("项目资料", "ResFile.pck")) +
                                                           SampleItem("审计事项", "XM_AuditMatter.db"))},
                     {"ResFile.pck", bomb}});
        }
        std::printf("the package of the packed part: %ju bytes\n",
                    static_cast<std::uintmax_t>(fs::file_size(packedPart)));
        for (const bool reduced : {false, true})
            ok = Refused(std::string("XMGL.pck of 2 GiB, an outsider's") + (reduced ? " (reduced)" : ""),
                         Import(velmora, work, packedPart, {reduced, false, kOutsider, false})) &&
                 ok;
        for (const bool reduced : {false, true})
            ok = Previewed(std::string("four items of one ResFile.pck of 2 GiB, previewed") +
                               (reduced ? " (reduced)" : ""),
                           Import(velmora, work, reduced ? packedMaterials2 : packedMaterials,
                                  {reduced, true, kMember, true})) &&
                 ok;

        // velmora contents: 5,000 items naming one folder of 5,000 files, and 1,000 such items.
        Files folder;
        for (int i = 0; i < 5000; ++i)
            folder.emplace_back("data/f" + std::to_string(i) + ".txt", "x");
        for (const std::size_t count : {std::size_t(5000), std::size_t(1000)}) {
            Files files = folder;
            files.emplace_back(
                "Package.XML",
                bench::PackageXml("3", bench::Persons(1), Items(count, SampleItem("项目资料", "data\\"))));
            const fs::path listed = work / ("contents-" + std::to_string(count) + ".Package");
            std::ofstream(listed, std::ios::binary) << bench::Archive(work, files);
            const auto run =
                RunProgram({velmora.string(), "contents", listed.string()}, work, work / "contents.log");
            Check((run.exitCode == 0) == (count == 1000), "contents answered " +
                                                              std::to_string(run.exitCode) + " for " +
                                                              std::to_string(count) + " items");
            std::printf("contents of %zu items (%ju bytes): %s in %.2f s, %.0f MiB peak\n", count,
                        static_cast<std::uintmax_t>(fs::file_size(listed)),
                        run.exitCode == 0 ? "listed" : "refused", run.seconds, run.peakMiB);
            ok = ReportRun("contents of " + std::to_string(count) + " items of one folder", run,
                           kLongSeconds) &&
                 ok;
        }

        ok = LargestRealPackageCreatesItsProject(velmora, work) && ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_crafted_packages: %s\n", e.what());
        ok = false;
    }
    fs::remove_all(work);
    return ok ? 0 : 1;
}
