#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What the crafted packages of bench_crafted_packages are made of: documents, row files, data
// packets and archives, each as bytes.
namespace bench {

using Files = std::vector<std::pair<std::string, std::string>>;

// "Package.XML" of the sample project in the given package version: the persons' markup inside its
// PrjPerInfo, further markup after it inside PrjInfo, and the items' markup inside ExportItemInfo.
std::string PackageXml(const std::string& version, const std::string& persons, const std::string& items,
                       const std::string& further = "");
// count PrjPer elements, each a person of its own.
std::string Persons(std::size_t count);
// The PrjPer element of the person with this id.
std::string Person(const std::string& id);
// count lists of entries PrjPer elements each, inside PrjPerInfo elements.
std::string PersonLists(std::size_t count, std::size_t entries);
// "PrjInfo.xml" of a project part: the sample project with the persons' markup, further markup after
// them and the prolog before the document element.
std::string ProjectPart(const std::string& persons, const std::string& further = "",
                        const std::string& prolog = "");

// count copies of markup, one after another.
std::string Repeated(const std::string& markup, std::size_t count);
// An element of these attributes, each an empty value.
std::string ElementOfAttributes(const std::string& name, std::size_t attributes);
// The UTF-8 text written in UTF-7, where any markup character may be written in base64.
std::string Utf7(const std::string& text);

// The bytes of a database made by these statements, in the work folder and removed again.
std::string RowFile(const std::filesystem::path& work, const std::vector<std::string>& statements);
// A data packet of rows empty rows.
std::string DataPacket(std::size_t rows);

// An archive of these files, deflated as libzip deflates them.
std::string Archive(const std::filesystem::path& work, const Files& files);
// An archive of entries entries of entrySize zeros each, deflated to about ratio times less, in part
// stored, so that each entry stays under the tool's ratio and the archive itself deflates well.
std::string ZeroArchive(const std::filesystem::path& work, std::size_t entries, std::uint64_t entrySize,
                        std::uint64_t ratio);
// The package with these files added, or replacing those of their names.
std::filesystem::path Changed(const std::filesystem::path& base, const std::filesystem::path& crafted,
                              const Files& files);

} // namespace bench
