#pragma once

#include "platform/xml/XMLDocument.h"

#include <cstddef>
#include <string>

// A package's "Package.XML" as velmora reads it: held to what the plug-in's import lets through.
namespace velmora {

// Loads file after one streaming pass finds it within the bounds of a package document; raises saying
// why otherwise, without reading it whole.
void LoadBoundedPackageDocument(xml::TXMLDocument& doc, const std::string& file);
// Raises unless a package of that many items is one the import would read.
void RequireItemLimit(const std::string& package, std::size_t items);

} // namespace velmora
