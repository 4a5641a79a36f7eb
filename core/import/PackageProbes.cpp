/*
 * Answers whether a package document's info element names the given package type, and false when
 * that element or its PackageTypeName attribute is missing.
 */
#include "core/import/PackageProbes.h"

#include "core/PackageDocument.h"
#include "core/import/ImportDocument.h"

namespace tarnwick {

bool PackageTypeIs(const std::string& xmlFile, const std::string& typeName) {
    const xml::TXMLNode info = FindRootNode(ImportDocument(xmlFile), PackageInfoNode);
    if (info.IsNull())
        return false;
    const std::optional<std::string> type = PackageAttribute(info, "PackageTypeName");
    return type && *type == typeName;
}

} // namespace tarnwick
