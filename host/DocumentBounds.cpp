// The documents of a package the host reads whole are held to the bounds the import holds them to.

#include "host/HostControl.h"

#include "core/PackageBounds.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLDocumentLook.h"

namespace host {

namespace {

static_assert(tarnwick::ProjectPartDocumentBounds.MaxChildren == MaxProjectPartList);

std::string WhyNotRead(xml::TDocumentLook look) {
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

bool ProjectPartDocumentIsBounded(const std::string& file) {
    return xml::LookAtDocument(file, tarnwick::ProjectPartDocumentBounds) == xml::TDocumentLook::Within;
}

void LoadBoundedPackageDocument(xml::TXMLDocument& doc, const std::string& file) {
    const xml::TDocumentLook look = xml::LookAtDocument(file, tarnwick::PackageDocumentBounds);
    if (look != xml::TDocumentLook::Within)
        throw rtl::Exception(file + " is not read: " + WhyNotRead(look));
    doc.LoadFromFile(file);
}

} // namespace host
