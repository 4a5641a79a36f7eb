#pragma once

#include "core/import/PackageLook.h"

#include "platform/xml/XMLDocument.h"

#include <string>

// The package document of the import under way: looked at by one streaming pass before it is loaded,
// and loaded once for all the readers of the import.
namespace tarnwick {

// Looks at xmlFile and, when it lies within the bounds of a package document, loads it and keeps it
// for ImportDocument. Answers what the look found.
TPackageLook LoadImportDocument(const std::string& xmlFile);
// The kept document while xmlFile is the file it was loaded from, unchanged; otherwise xmlFile as
// LoadImportDocument loads it. Raises when it is not Within. The document's nodes are not created
// by reading, whatever name is asked for.
const xml::TXMLDocument& ImportDocument(const std::string& xmlFile);
// Lets the kept document go.
void ForgetImportDocument();

} // namespace tarnwick
