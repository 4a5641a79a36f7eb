/*
 * Wraps libxml2 for the data layer. ParseXml turns file bytes into an owned document and picks the
 * encoding from the bytes. NewXmlDocument and SaveXml create documents and write them out as
 * indented UTF-8. The element walkers skip text and comment nodes, so callers step only through
 * elements. IsXmlText checks whether bytes are well-formed UTF-8 that XML 1.0 can carry, and
 * ParseXml relies on that check to choose between the declared encoding and GB18030.
 */
#include "platform/ado/XmlFile.h"

#include "platform/ado/DatabaseError.h"
#include "platform/rtl/FileSystem.h"
#include "platform/xml/XMLParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>


namespace ado {

namespace {

// A null document from the parser becomes EDatabaseError carrying the parser's message. MaxColumns
// caps the attributes on any one element.
XmlDocPtr ParseWith(const std::string& bytes, std::string_view fileName, const char* encoding) {
    std::string error;
    // A recordset row carries one attribute per column with a value.
    XmlDocPtr doc(xml::ParseXmlBytes(bytes, encoding, 0, MaxColumns, error));
    if (!doc)
        throw EDatabaseError("\"" + std::string(fileName) + "\" is not an XML document: " + error);
    return doc;
}

// Searches for "encoding" only before the first "?>", and only when the bytes open with "<?xml".
// For example, <?xml version="1.0"?><a encoding="x"/> gives false.
bool DeclaresEncoding(const std::string& bytes) {
    const std::size_t end = bytes.find("?>");
    return bytes.starts_with("<?xml") && end != std::string::npos &&
           bytes.substr(0, end).find("encoding") != std::string::npos;
}

} // namespace

void XmlDocDeleter::operator()(xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

XmlDocPtr ParseXml(const std::string& bytes, std::string_view fileName) {
    // The library is set up before each parse, and also before NewXmlDocument creates a document.
    xml::InitXmlLibrary();
    // GB18030 is forced only when the bytes are not valid XML text, declare no encoding, and lack
    // the three-byte prefix tested here. In every other case a null encoding lets the parser
    // decide.
    if (!IsXmlText(bytes) && !DeclaresEncoding(bytes) && !bytes.starts_with("\xEF\xBB\xBF"))
        return ParseWith(bytes, fileName, "GB18030");
    return ParseWith(bytes, fileName, nullptr);
}

XmlDocPtr NewXmlDocument() {
    xml::InitXmlLibrary();
    XmlDocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    if (!doc)
        throw EDatabaseError("Out of memory creating an XML document");
    return doc;
}

void SaveXml(xmlDoc* doc, std::string_view fileName) {
    xmlChar* memory = nullptr;
    int size = 0;
    xml::TXMLErrorCapture capture;
    // The final 1 asks for indented output.
    xmlDocDumpFormatMemoryEnc(doc, &memory, &size, "UTF-8", 1);
    if (!memory)
        throw EDatabaseError("Cannot write \"" + std::string(fileName) + "\": out of memory");
    // The bytes are copied out before the library's buffer is freed, because size counts only the
    // bytes inside that buffer.
    std::string bytes(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size));
    xmlFree(memory);
    rtl::WriteFileBytes(fileName, bytes);
}

xmlNode* FirstElement(xmlNode* parent) {
    // A null parent gives null, so the walkers can be chained without checks.
    xmlNode* node = parent ? parent->children : nullptr;
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

xmlNode* NextElement(xmlNode* node) {
    node = node ? node->next : nullptr;
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

bool IsElement(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

xmlNode* ChildElement(xmlNode* parent, const char* name) {
    for (xmlNode* node = FirstElement(parent); node; node = NextElement(node))
        if (IsElement(node, name))
            return node;
    return nullptr;
}

bool GetAttribute(xmlNode* node, const char* name, std::string& value) {
    // Reads only an attribute without a namespace; when it is absent, value keeps what it held
    // before.
    xmlChar* text = xmlGetNoNsProp(node, BAD_CAST name);
    if (!text)
        return false;
    value = reinterpret_cast<const char*>(text);
    xmlFree(text);
    return true;
}

bool IsXmlText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // ASCII bytes pass, except control characters other than tab, LF and CR.
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++i;
            continue;
        }
        std::size_t length;
        char32_t cp;
        // A lead byte of C0, C1 or above F4 is refused at once, because such a byte can only begin
        // an overlong or out-of-range sequence.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off at the end of the text fails.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits. For example, C3 A9 gives (0x03 << 6) | 0x29 =
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        // The check refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates, and
        // the two noncharacters FFFE and FFFF.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
            return false;
        i += length;
    }
    return true;
}

} // namespace ado
