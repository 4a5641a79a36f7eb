// The documents of a package the host reads whole are held to the bounds the import holds them to.

#include "host/HostControl.h"

#include "core/PackageBounds.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLDocumentLook.h"

#include <optional>

namespace host {

namespace {

// Project parts are checked against the project-part bounds, so their child limit must equal
// MaxProjectPartList; the build fails if the two differ.
static_assert(tarnwick::ProjectPartDocumentBounds.MaxChildren == MaxProjectPartList);

// Gives the reason quoted when a file is refused; a result not listed here reads as no XML
// document.
std::string WhyNotRead(xml::TDocumentLook look) {
    switch (look) {
    case xml::TDocumentLook::TooLarge:
        return "it is larger than any package's";
    case xml::TDocumentLook::TooManyElements:
        return "it holds more elements than any package's";
    case xml::TDocumentLook::ListTooLong:
        return "it holds a list longer than any package's";
    case xml::TDocumentLook::TooManyNodes:
        return "it holds more attributes, texts or comments than any package's";
    case xml::TDocumentLook::ValueTooLong:
        return "it holds a value longer than any package's";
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

// The callback keeps the PrjID of the first PrjInfo element directly under the root, or "" if it
// has none. It returns true so that the walk goes on and the whole document is still held to the
// bounds. An id is returned only for a document within them, and a document without PrjInfo gives
// "".
std::string ProjectOfPackageDocument(const std::string& file) {
    std::optional<std::string> prjId;
    const xml::TDocumentLook look =
        xml::LookAtDocument(file, tarnwick::PackageDocumentBounds, [&](const xml::TElementStart& element) {
            if (!prjId && element.Depth() == 1 && element.Name() == "PrjInfo")
                prjId = element.Attribute("PrjID").value_or("");
            return true;
        });
    if (look != xml::TDocumentLook::Within)
        throw rtl::Exception(file + " is not read: " + WhyNotRead(look));
    return prjId.value_or("");
}

void LoadBoundedPackageDocument(xml::TXMLDocument& doc, const std::string& file) {
    // The bounds are checked before the load, so a document beyond them is never loaded whole.
    const xml::TDocumentLook look = xml::LookAtDocument(file, tarnwick::PackageDocumentBounds);
    if (look != xml::TDocumentLook::Within)
        throw rtl::Exception(file + " is not read: " + WhyNotRead(look));
    doc.LoadFromFile(file);
}

} // namespace host
