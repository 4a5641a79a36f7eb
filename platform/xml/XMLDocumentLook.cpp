#include "platform/xml/XMLDocumentLook.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/xml/RawMarkup.h"
#include "platform/xml/XMLParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

namespace xml {

namespace {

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

// The look at the head of the document before the first node or value the raw bytes show beyond the
// bounds; Within when there is none. Unreadable when the raw bytes cannot show the markup.
TDocumentLook CutAtRawExcess(std::string& bytes, const TDocumentBounds& bounds) {
    TRawLimits limits;
    limits.MaxNodes = bounds.MaxNodes;
    // libxml2 compares each attribute of an element with all before it, before any handler sees it.
    limits.MaxAttributes = std::min(bounds.MaxAttributes, kMaxAttributesPerElement);
    limits.MaxValueBytes = bounds.MaxValueBytes;
    const TRawScan scan = ScanRawMarkup(bytes, limits);
    if (!scan.Refusal.empty())
        return TDocumentLook::Unreadable;
    if (scan.Excess == TRawExcess::None)
        return TDocumentLook::Within;
    bytes.resize(scan.ExcessAt);
    return scan.Excess == TRawExcess::Value ? TDocumentLook::ValueTooLong : TDocumentLook::TooManyNodes;
}

// A name as the tree holds it: an undeclared prefix stays part of it.
std::string_view TreeName(const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                          std::string& joined) {
    if (prefix == nullptr || uri != nullptr)
        return reinterpret_cast<const char*>(localName);
    joined =
        std::string(reinterpret_cast<const char*>(prefix)) + ":" + reinterpret_cast<const char*>(localName);
    return joined;
}

// What the parser's handlers count while it reads: elements only, so that nothing is built.
struct Look {
    Look(const TDocumentBounds& bounds, const TElementObserver& observer, xmlParserCtxtPtr ctxt)
        : bounds(bounds), observer(observer), ctxt(ctxt) {}

    const TDocumentBounds& bounds;
    const TElementObserver& observer;
    const xmlParserCtxtPtr ctxt;
    std::size_t elements = 0;
    // The child elements seen so far of each element on the path to the current one.
    std::vector<std::size_t> children;
    std::optional<TDocumentLook> verdict;

    void Stop(TDocumentLook look) {
        verdict = look;
        xmlStopParser(ctxt);
    }

    void Start(const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int attributeCount,
               const xmlChar** attributes) {
        std::string joined;
        const std::size_t depth = children.size();
        const TElementStart element(static_cast<int>(depth), TreeName(localName, prefix, uri, joined),
                                    attributes, attributeCount);
        if (observer && !observer(element))
            return Stop(TDocumentLook::Stopped);
        if (depth > 0 && ++children.back() > bounds.MaxChildren)
            return Stop(TDocumentLook::ListTooLong);
        if (++elements > bounds.MaxElements)
            return Stop(TDocumentLook::TooManyElements);
        children.push_back(0);
    }

    void End() {
        if (!children.empty())
            children.pop_back();
    }
};

Look& LookOf(void* context) {
    return *static_cast<Look*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void OnStart(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int,
             const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    LookOf(context).Start(localName, prefix, uri, attributeCount, attributes);
}

void OnEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    LookOf(context).End();
}

void OnDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    LookOf(context).Stop(TDocumentLook::DocumentType);
}

struct ContextFreer {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

} // namespace

std::optional<std::string> TElementStart::Attribute(std::string_view name) const {
    for (int i = 0; i < m_count; ++i) {
        const unsigned char** attribute = m_attributes + 5 * i;
        std::string joined;
        if (TreeName(attribute[0], attribute[1], attribute[2], joined) != name)
            continue;
        // With entities left unreplaced the parser hands an ampersand on as "&#38;", for the tree to
        // take back; no other reference remains in a value, since no entity can be declared here.
        const std::string_view raw(reinterpret_cast<const char*>(attribute[3]),
                                   static_cast<std::size_t>(attribute[4] - attribute[3]));
        std::string value;
        for (std::size_t at = 0; at < raw.size();) {
            const bool escaped = raw.substr(at, 5) == "&#38;";
            value += raw[at];
            at += escaped ? 5 : 1;
        }
        return value;
    }
    return std::nullopt;
}

TDocumentLook LookAtDocument(const std::string& fileName, const TDocumentBounds& bounds,
                             const TElementObserver& observer) {
    std::string bytes;
    TDocumentLook cut = ReadBounded(fileName, bounds.MaxBytes, bytes);
    if (cut == TDocumentLook::Unreadable)
        return cut;
    const TDocumentLook raw = CutAtRawExcess(bytes, bounds);
    if (raw == TDocumentLook::Unreadable)
        return raw;
    if (raw != TDocumentLook::Within)
        cut = raw;
    TXMLErrorCapture capture;
    const std::unique_ptr<xmlParserCtxt, ContextFreer> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        return TDocumentLook::Unreadable;
    Look look(bounds, observer, ctxt.get());
    ctxt->_private = &look;
    // Handlers for elements and the document type only: no text, comment or node of any kind is made.
    xmlSAXHandler& sax = *ctxt->sax;
    sax = xmlSAXHandler{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = OnStart;
    sax.endElementNs = OnEnd;
    sax.internalSubset = OnDocumentType;
    // No XML_PARSE_NOENT or XML_PARSE_DTDLOAD: entities stay unexpanded and no DTD is read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                      nullptr, options);
    xmlFreeDoc(doc);
    if (look.verdict)
        return *look.verdict;
    // A document's head, read for what its counts tell, breaks off where it was cut.
    if (cut != TDocumentLook::Within)
        return cut;
    return ctxt->wellFormed != 0 && look.elements > 0 ? TDocumentLook::Within : TDocumentLook::Unreadable;
}

} // namespace xml
