/*
 * Decides whether a file is a data packet by reading only its first megabyte and walking those
 * bytes with libxml2's streaming reader until the packet's field list closes.
 * DataPacketFileHasData reads the head and checks per-element attribute counts. It then tries
 * StartsDataPacket twice: first letting the parser pick the encoding, then reading the bytes as
 * GB18030. StartsDataPacket follows the element depth with two flags, inMetadata and inFields, and
 * decides at the first node that settles the answer.
 */
#include "platform/ado/DataPacketLook.h"

#include "platform/ado/DatabaseError.h"
#include "platform/ado/XmlFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/xml/XMLParser.h"

#include <libxml/xmlreader.h>

#include <memory>
#include <string>

namespace ado {

namespace {

// Far beyond the field list of the widest table.
constexpr std::size_t kLookBytes = std::size_t(1) << 20;

// Owns the reader, so each return out of StartsDataPacket frees it.
struct ReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

// An empty string stands in when the reader gives no name.
std::string Name(xmlTextReader* reader) {
    const xmlChar* name = xmlTextReaderConstName(reader);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// A FIELD counts as named only when its attrname attribute is present and not empty.
bool HasNamedField(xmlTextReader* reader) {
    xmlChar* name = xmlTextReaderGetAttribute(reader, BAD_CAST "attrname");
    const bool named = name != nullptr && *name != 0;
    xmlFree(name);
    return named;
}

// Whether the bytes start a data packet whose field list is complete: the document element
// DATAPACKET holding METADATA, which holds FIELDS, each FIELD named.
bool StartsDataPacket(const std::string& head, const char* encoding) {
    xml::TXMLErrorCapture capture;
    // The options keep the reader off the network and stop it printing errors or warnings.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const std::unique_ptr<xmlTextReader, ReaderCloser> reader(
        xmlReaderForMemory(head.data(), static_cast<int>(head.size()), nullptr, encoding, options));
    if (!reader)
        return false;
    bool inMetadata = false, inFields = false;
    // The read returns 1 for each node, 0 at the end of the bytes, and -1 on malformed input; the
    // last two both fall through to false.
    while (xmlTextReaderRead(reader.get()) == 1) {
        const int type = xmlTextReaderNodeType(reader.get());
        // A document type declaration rejects the bytes before any element is seen.
        if (type == XML_READER_TYPE_DOCUMENT_TYPE)
            return false;
        const int depth = xmlTextReaderDepth(reader.get());
        const std::string name = Name(reader.get());
        if (type == XML_READER_TYPE_END_ELEMENT) {
            // The end of FIELDS at depth 2 means every FIELD inside it passed the name check, so
            // the field list is complete.
            if (inFields && depth == 2)
                return true;
            // Leaving any depth-1 element clears inMetadata, so FIELDS is accepted only inside an
            // open METADATA.
            inMetadata = inMetadata && depth != 1;
            continue;
        }
        if (type != XML_READER_TYPE_ELEMENT)
            continue;
        const bool empty = xmlTextReaderIsEmptyElement(reader.get()) == 1;
        if (depth == 0 && name != "DATAPACKET")
            return false;
        if (depth == 1)
            inMetadata = name == "METADATA" && !empty;
        if (depth == 2 && inMetadata && name == "FIELDS") {
            // An empty FIELDS element has no fields left to check.
            if (empty)
                return true;
            inFields = true;
        }
        if (depth == 3 && inFields && name == "FIELD" && !HasNamedField(reader.get()))
            return false;
    }
    // The bytes ran out before FIELDS closed, for example when the field list runs past
    // kLookBytes.
    return false;
}

} // namespace

bool DataPacketFileHasData(std::string_view fileName) {
    std::string head;
    try {
        head = rtl::ReadFileHead(fileName, kLookBytes);
    } catch (const rtl::EInOutError& e) {
        throw EDatabaseError(e.what());
    }
    // An empty file is no error: it loads as a dataset without data.
    if (head.empty())
        return false;
    // Text that declares no encoding may be in the code page such files were written in.
    if (xml::CheckAttributeCounts(head, MaxColumns).empty() &&
        (StartsDataPacket(head, nullptr) || StartsDataPacket(head, "GB18030")))
        return true;
    throw EDatabaseError("\"" + std::string(fileName) + "\" is not a data packet");
}

} // namespace ado
