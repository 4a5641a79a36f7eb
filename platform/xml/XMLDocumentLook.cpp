#include "platform/xml/XMLDocumentLook.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/xml/XMLParser.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace xml {

namespace {

struct ReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

// The document's bytes, no more than maxBytes of them: the whole document, or its head when it is
// larger (TooLarge).
TDocumentLook ReadBounded(const std::string& fileName, std::uint64_t maxBytes, std::string& bytes) {
    const std::uint64_t readable = std::min<std::uint64_t>(maxBytes, INT_MAX);
    try {
        bytes = rtl::ReadFileHead(fileName, static_cast<std::size_t>(readable) + 1);
    } catch (const rtl::Exception&) {
        return TDocumentLook::Unreadable;
    }
    if (bytes.size() <= readable)
        return TDocumentLook::Within;
    bytes.resize(static_cast<std::size_t>(readable));
    return TDocumentLook::TooLarge;
}

} // namespace

TDocumentLook LookAtDocument(const std::string& fileName, const TDocumentBounds& bounds,
                             const TElementObserver& observer) {
    std::string bytes;
    const TDocumentLook read = ReadBounded(fileName, bounds.MaxBytes, bytes);
    if (read == TDocumentLook::Unreadable)
        return read;
    // libxml2 compares each attribute of an element with all before it.
    if (!CheckAttributeCounts(bytes, kMaxAttributesPerElement).empty())
        return TDocumentLook::Unreadable;
    TXMLErrorCapture capture;
    // No XML_PARSE_NOENT or XML_PARSE_DTDLOAD: entities stay unexpanded and no DTD is read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const std::unique_ptr<xmlTextReader, ReaderCloser> reader(
        xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    if (!reader)
        return TDocumentLook::Unreadable;
    std::size_t elements = 0;
    // The child elements seen so far of each element on the path to the current one.
    std::vector<std::size_t> children;
    int step = 0;
    while ((step = xmlTextReaderRead(reader.get())) == 1) {
        const int type = xmlTextReaderNodeType(reader.get());
        if (type == XML_READER_TYPE_DOCUMENT_TYPE)
            return TDocumentLook::DocumentType;
        if (type != XML_READER_TYPE_ELEMENT)
            continue;
        const int depth = xmlTextReaderDepth(reader.get());
        if (depth < 0)
            return TDocumentLook::Unreadable;
        const xmlChar* name = xmlTextReaderConstName(reader.get());
        if (observer && !observer(depth, name ? reinterpret_cast<const char*>(name) : ""))
            return TDocumentLook::Stopped;
        children.resize(static_cast<std::size_t>(depth));
        if (!children.empty() && ++children.back() > bounds.MaxChildren)
            return TDocumentLook::ListTooLong;
        if (++elements > bounds.MaxElements)
            return TDocumentLook::TooManyElements;
        children.push_back(0);
    }
    // A document's head, read for what its counts tell, breaks off where it was cut.
    if (read == TDocumentLook::TooLarge)
        return read;
    return step == 0 && elements > 0 ? TDocumentLook::Within : TDocumentLook::Unreadable;
}

} // namespace xml
