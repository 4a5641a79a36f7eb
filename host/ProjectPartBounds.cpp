#include "host/HostControl.h"

#include "platform/xml/XMLDocumentLook.h"

namespace host {

namespace {

// A project with its persons, their records written in full, is a few MiB.
constexpr xml::TDocumentBounds kProjectPartBounds{std::uint64_t(8) << 20, MaxProjectPartList + 64,
                                                  MaxProjectPartList};

} // namespace

bool ProjectPartDocumentIsBounded(const std::string& file) {
    return xml::LookAtDocument(file, kProjectPartBounds) == xml::TDocumentLook::Within;
}

} // namespace host
