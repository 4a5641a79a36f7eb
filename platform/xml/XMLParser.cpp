/*
 * Sends libxml2's reports into a per-thread stack of captures and wraps libxml2 parsing behind
 * checks of the raw bytes. InitXmlLibrary runs its setup once per process. Each TXMLErrorCapture
 * makes itself the thread's activeCapture and restores the one it replaced when it ends, and both
 * Collect handlers feed whichever capture is innermost. ParseXmlBytes first refuses by
 * ScanRawMarkup's encoding and attribute-count verdicts, then parses with a context whose _private
 * points at a ParseState, so RefuseDocType can flag and halt a document type declaration.
 */
#include "platform/xml/XMLParser.h"

#include "platform/xml/RawMarkup.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace xml {

namespace {

// Top of this thread's capture stack, or null when no capture lives; the handlers drop every
// report while it is null.
thread_local TXMLErrorCapture* activeCapture = nullptr;

// Trailing newlines, carriage returns and spaces go, so a report ending in "\n" is stored and
// shown without it.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

void CollectGeneric(void*, const char* format, ...) {
    if (activeCapture == nullptr || format == nullptr)
        return;
    // vsnprintf cuts longer reports to 511 bytes and always terminates the buffer.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    activeCapture->Add(buffer);
}

void CollectStructured(void*, xmlErrorPtr error) {
    if (activeCapture != nullptr && error != nullptr && error->message != nullptr)
        activeCapture->Add(error->message);
}

struct ParseState {
    bool hasDocType = false;
};

// Runs when the parser reaches a DOCTYPE; the flag lets ParseXmlBytes report the refusal instead
// of the error the halted parse leaves behind.
void RefuseDocType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto ctxt = static_cast<xmlParserCtxtPtr>(context);
    static_cast<ParseState*>(ctxt->_private)->hasDocType = true;
    xmlStopParser(ctxt);
}

} // namespace

void InitXmlLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // GB2312 proper lacks characters that Chinese names use; documents declared GB2312 are
        // written and read as GBK, its superset.
        xmlAddEncodingAlias("GBK", "GB2312");
        // Thread defaults, so threads that never make a capture still route reports to the Collect
        // handlers, which drop them, rather than to standard error.
        xmlThrDefSetGenericErrorFunc(nullptr, CollectGeneric);
        xmlThrDefSetStructuredErrorFunc(nullptr, CollectStructured);
    });
}

// m_outer is taken before activeCapture is overwritten; swapping the two steps would lose the
// outer capture.
TXMLErrorCapture::TXMLErrorCapture() : m_outer(activeCapture) {
    InitXmlLibrary();
    activeCapture = this;
    // Per thread in libxml2; pointing them here again is harmless.
    xmlSetGenericErrorFunc(nullptr, CollectGeneric);
    xmlSetStructuredErrorFunc(nullptr, CollectStructured);
}

TXMLErrorCapture::~TXMLErrorCapture() {
    activeCapture = m_outer;
}

// Only the first report is kept; later ones are dropped.
void TXMLErrorCapture::Add(std::string message) {
    if (m_first.empty())
        m_first = Trimmed(std::move(message));
}

std::string CheckMarkupEncoding(std::string_view bytes, const char* encoding) {
    return ScanRawMarkup(bytes, {}, encoding).Refusal;
}

std::string CheckAttributeCounts(std::string_view bytes, std::size_t maxAttributes, const char* encoding) {
    TRawLimits limits;
    limits.MaxAttributes = maxAttributes;
    const TRawScan scan = ScanRawMarkup(bytes, limits, encoding);
    if (!scan.Refusal.empty())
        return scan.Refusal;
    if (scan.Excess == TRawExcess::Attributes)
        return "an element carries more than " + std::to_string(maxAttributes) + " attributes";
    return "";
}

xmlDoc* ParseXmlBytes(std::string_view bytes, const char* encoding, int extraOptions, std::size_t maxAttributes,
                      std::string& error) {
    // xmlCtxtReadMemory takes an int length, so larger input is refused before the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the XML document is too large";
        return nullptr;
    }
    // The raw scan runs before libxml2 sees the bytes, so a refused encoding or an element over
    // maxAttributes never reaches the parser.
    if (error = CheckAttributeCounts(bytes, maxAttributes, encoding); !error.empty())
        return nullptr;
    // Lives through the parse, so libxml2's reports during it land here rather than on standard
    // error.
    TXMLErrorCapture capture;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    // On the stack: _private points at it only while xmlCtxtReadMemory runs.
    ParseState state;
    ctxt->_private = &state;
    ctxt->sax->internalSubset = RefuseDocType;
    // No XML_PARSE_NOENT or XML_PARSE_DTDLOAD: entities stay unexpanded and no DTD is read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | extraOptions;
    xmlDocPtr doc =
        xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding, options);
    // Checked first, since halting the parser can also leave doc null or the context not well
    // formed.
    if (state.hasDocType) {
        error = "document type declarations are not accepted";
    } else if (doc == nullptr || ctxt->wellFormed == 0) {
        // The context's last error is preferred; the capture's first report is used only when that
        // error carries no message.
        const xmlError* last = xmlCtxtGetLastError(ctxt);
        error = "malformed XML document";
        if (last != nullptr && last->line > 0)
            error += " (line " + std::to_string(last->line) + ")";
        if (last != nullptr && last->message != nullptr)
            error += ": " + Trimmed(last->message);
        else if (!capture.FirstError().empty())
            error += ": " + capture.FirstError();
    } else if (xmlDocGetRootElement(doc) == nullptr) {
        error = "the XML document has no document element";
    }
    // The context is freed on every path after it was made; the caller owns doc only on success.
    xmlFreeParserCtxt(ctxt);
    if (!error.empty()) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

} // namespace xml
