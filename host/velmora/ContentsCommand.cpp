// velmora contents PACKAGE: what a package holds, as its "Package.XML" tells it.

#include "host/HostControl.h"
#include "host/velmora/Arguments.h"
#include "host/velmora/Commands.h"
#include "host/velmora/PackageDocumentBounds.h"
#include "host/velmora/Terminal.h"
#include "host/velmora/TreeTally.h"

#include "host/ziptool/VekZipTool.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/XMLDocument.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

namespace fs = std::filesystem;

namespace velmora {

namespace {

// A scratch folder that goes with its content.
class ScratchFolder {
public:
    // mkdtemp replaces the trailing six X characters in place with a unique name and creates that
    // folder with owner-only access. Since C++17 the std::string buffer is writable, so the
    // created path ends up in pattern itself.
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmora-contents-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw rtl::Exception("no scratch folder can be made in " + fs::temp_directory_path().string());
        // pattern now holds the created folder's name, not the template.
        m_path = pattern;
    }
    // Removes the folder and everything extracted into it. The error_code overload keeps the
    // destructor from throwing, so a failed cleanup stays silent, even while an exception from
    // RunContents is unwinding the stack.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// A missing attribute reads as empty text, so printing needs no branch for absence. PrintItem asks
// HasAttribute where empty and missing must be told apart.
std::string Attribute(const xml::TXMLNode& node, const std::string& name) {
    return node.Attributes(name).value_or("");
}

// Each attribute goes on its own line, indented four blanks, in the order AttributeNames yields
// them.
void PrintAttributes(const std::string& heading, const xml::TXMLNode& node) {
    std::cout << heading << "\n";
    for (const std::string& name : node.AttributeNames())
        std::cout << "    " << name << " = " << Attribute(node, name) << "\n";
}

// The item's data inside the extracted package; empty when the name would lead out of it.
fs::path ItemData(const fs::path& root, std::string appFileName) {
    // Backslashes become slashes, so a name written with backslashes, such as "Data\\Mod1\\",
    // splits into parts on this platform.
    for (char& c : appFileName)
        if (c == '\\')
            c = '/';
    // Trailing separators are stripped: "Data/Mod1/" becomes "Data/Mod1" and names the folder
    // itself. A name of nothing but slashes becomes empty and is refused below.
    while (!appFileName.empty() && appFileName.back() == '/')
        appFileName.pop_back();
    const fs::path relative(appFileName);
    // root / relative would throw root away for an absolute name, so such a name is refused like
    // an empty one.
    if (appFileName.empty() || relative.is_absolute())
        return {};
    // Any part that is exactly ".." is refused, even one that would stay inside, as in "a/../b". A
    // part such as "..x" is kept.
    for (const fs::path& part : relative)
        if (part == "..")
            return {};
    return root / relative;
}

void PrintItem(const fs::path& root, const xml::TXMLNode& item, TreeTallies& tallies) {
    const std::string appFileName = Attribute(item, "AppFileName");
    std::cout << "    " << item.NodeName() << "  (module " << Attribute(item, "ModDllFile") << ", entry "
              << Attribute(item, "EntryID") << ")\n";
    if (!item.HasAttribute("AppFileName")) {
        std::cout << "        no data (AppFileName is missing)\n";
        return;
    }
    const fs::path data = ItemData(root, appFileName);
    // symlink_status looks at the entry itself, so a link counts as present without being
    // followed.
    if (data.empty() || !fs::exists(fs::symlink_status(data))) {
        std::cout << "        " << appFileName << ": not in the package\n";
        return;
    }
    // The key is normalized, so "Data/./Mod1" and "Data/Mod1" share one tally.
    const TreeTally& size = tallies.Of(data.lexically_normal().string());
    std::cout << "        " << appFileName << ": " << size.files << (size.files == 1 ? " file, " : " files, ")
              << size.bytes << " bytes\n";
}

} // namespace

namespace {

// Steps: check the arguments, unpack into the scratch folder, load Package.XML, collect the items
// and check their count, then print. The scratch folder is a local, so a throw after unpacking
// still removes what was extracted.
int RunContents(const std::vector<std::string>& words) {
    const Arguments args(words, {});
    if (args.Positional().size() != 1)
        throw UsageError("contents takes one package file");
    const std::string package = args.Positional().front();
    // This is checked before unpacking, so a folder or a missing path gets this message rather
    // than the unpack tool's.
    if (!fs::is_regular_file(package))
        throw rtl::Exception(package + " is no file");
    ScratchFolder scratch;
    std::string out;
    // On failure, out receives the tool's message, which goes into the exception text.
    if (!host::ExtractFile(package, scratch.Path().string(), out))
        throw rtl::Exception(package + " cannot be unpacked: " + out);

    xml::TXMLDocument doc;
    host::LoadBoundedPackageDocument(doc, (scratch.Path() / "Package.XML").string());
    const xml::TXMLNode root = doc.DocumentElement();
    // One step per child, counted in one walk: a package may hold very many.
    std::vector<xml::TXMLNode> items;
    // Only the first ExportItemInfo under the root is read. Every node that ChildNodes yields is
    // collected, whatever its type. Both the limit check and the printed count cover all of them,
    // while the printing loop keeps only elements.
    if (const xml::TXMLNode list = root.ChildNodes().FindNode("ExportItemInfo"))
        for (xml::TXMLNode child = list.ChildNodes().First(); child; child = child.NextSibling())
            items.push_back(child);
    // The check comes before the first line of output, so a refused package prints none of its
    // contents.
    RequireItemLimit(package, items.size());
    // This is the size of the package file itself, not of what was extracted.
    std::cout << "package " << package << " (" << fs::file_size(package) << " bytes)\n";
    if (const xml::TXMLNode info = root.ChildNodes().FindNode("PackageInfo"))
        PrintAttributes("  PackageInfo", info);
    if (const xml::TXMLNode project = root.ChildNodes().FindNode("PrjInfo")) {
        std::cout << "  PrjInfo: " << Attribute(project, "PrjID") << " " << Attribute(project, "PrjName")
                  << " (PrjInfoExport " << Attribute(project, "PrjInfoExport") << ")\n";
        if (const xml::TXMLNode persons = project.ChildNodes().FindNode("PrjPerInfo"))
            for (xml::TXMLNode person = persons.ChildNodes().First(); person; person = person.NextSibling())
                std::cout << "    person " << Attribute(person, "PerUUID") << " "
                          << Attribute(person, "PerName") << "\n";
    }
    // For example, "3 items", or "1 item" for a single child.
    std::cout << "  ExportItemInfo: " << items.size() << (items.size() == 1 ? " item\n" : " items\n");
    // Items that name the same data are sized once.
    TreeTallies tallies;
    // Children that are not elements are counted above but get no line here.
    for (const xml::TXMLNode& item : items)
        if (item.NodeType() == xml::ntElement)
            PrintItem(scratch.Path(), item, tallies);
    return 0;
}

} // namespace

[[maybe_unused]] const bool registered =
    RegisterCommand({"contents", "contents PACKAGE                 print a package's table of contents",
                     R"(usage: velmora contents PACKAGE

Prints the table of contents of a ".Package" file: its header (PackageInfo), its project (PrjInfo
with its persons) and each item of ExportItemInfo with the size of the data it names. A package
beyond what the import reads (more than 1,000 items, say) is refused.
)",
                     RunContents});

} // namespace velmora
