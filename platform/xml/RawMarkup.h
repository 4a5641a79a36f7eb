#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// A document's markup as its raw bytes show it, before any parser reads it: what a parser would
// build of it (and at what cost) is told by one pass over the bytes, in units of one, two or four
// bytes as its first bytes show.
namespace xml {

inline constexpr std::size_t kNoRawLimit = std::numeric_limits<std::size_t>::max();

struct TRawLimits {
    // Elements, attributes, texts, comments, processing instructions and CDATA sections.
    std::size_t MaxNodes = kNoRawLimit;
    // Of any one element.
    std::size_t MaxAttributes = kNoRawLimit;
    // Bytes of any one attribute value, text, comment, processing instruction or CDATA section.
    std::size_t MaxValueBytes = kNoRawLimit;
};

enum class TRawExcess { None, Nodes, Attributes, Value };

struct TRawScan {
    // Why the raw bytes may not show the markup as such (an encoding that writes ASCII otherwise,
    // such as UTF-7, EBCDIC or ISO-2022, or one declared against the byte order mark); "" when they do.
    std::string Refusal;
    // The first limit passed, and the byte at which the node, element or value that passes it starts:
    // the document before that byte is within every limit.
    TRawExcess Excess = TRawExcess::None;
    std::size_t ExcessAt = 0;
};

// Counts each text as the tree would hold it (a run between markup; blanks included) and each start
// tag, comment, processing instruction and CDATA section as one node, each "=" in a tag as an
// attribute. A document type declaration ends the count: no parser here reads one. encoding, when
// not null, is the one the parser is told to use.
TRawScan ScanRawMarkup(std::string_view bytes, const TRawLimits& limits, const char* encoding = nullptr);

} // namespace xml
