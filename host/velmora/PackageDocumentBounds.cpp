#include "host/velmora/PackageDocumentBounds.h"

#include "core/PackageBounds.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/XMLDocumentLook.h"

namespace velmora {

namespace {

std::string Why(xml::TDocumentLook look) {
    switch (look) {
    case xml::TDocumentLook::TooLarge:
        return "it is larger than any package's";
    case xml::TDocumentLook::TooManyElements:
        return "it holds more elements than any package's";
    case xml::TDocumentLook::ListTooLong:
        return "it holds a list longer than any package's";
    case xml::TDocumentLook::DocumentType:
        return "it has a document type declaration";
    default:
        return "it is no XML document";
    }
}

} // namespace

void LoadBoundedPackageDocument(xml::TXMLDocument& doc, const std::string& file) {
    const xml::TDocumentLook look = xml::LookAtDocument(file, tarnwick::PackageDocumentBounds);
    if (look != xml::TDocumentLook::Within)
        throw rtl::Exception(file + " is not read: " + Why(look));
    doc.LoadFromFile(file);
}

void RequireItemLimit(const std::string& package, std::size_t items) {
    if (items > tarnwick::MaxPackageItems)
        throw rtl::Exception(package + " holds " + std::to_string(items) + " items, more than the " +
                             std::to_string(tarnwick::MaxPackageItems) + " of any package");
}

} // namespace velmora
