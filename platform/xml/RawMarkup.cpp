#include "platform/xml/RawMarkup.h"

#include <algorithm>
#include <string>

namespace xml {

namespace {

// The raw bytes as code units of one, two or four bytes, as the document's first bytes show.
class CodeUnits {
public:
    explicit CodeUnits(std::string_view bytes) : m_bytes(bytes) {
        auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
        using namespace std::literals;
        if (starts("\x00\x00\xFE\xFF"sv) || starts("\x00\x00\x00<"sv)) {
            m_width = 4;
            m_bigEndian = true;
        } else if (starts("\xFF\xFE\x00\x00"sv) || starts("<\x00\x00\x00"sv)) {
            m_width = 4;
        } else if (starts("\xFE\xFF"sv) || starts("\x00<"sv)) {
            m_width = 2;
            m_bigEndian = true;
        } else if (starts("\xFF\xFE"sv) || starts("<\x00"sv)) {
            m_width = 2;
        }
    }

    std::size_t Count() const { return m_bytes.size() / m_width; }
    std::size_t Width() const { return m_width; }
    bool BigEndian() const { return m_bigEndian; }

    char32_t operator[](std::size_t i) const {
        char32_t unit = 0;
        for (std::size_t k = 0; k < m_width; ++k) {
            const auto byte =
                static_cast<unsigned char>(m_bytes[i * m_width + (m_bigEndian ? k : m_width - 1 - k)]);
            unit = (unit << 8) | byte;
        }
        return unit;
    }

    bool At(std::size_t i, std::string_view ascii) const {
        if (i + ascii.size() > Count())
            return false;
        for (std::size_t k = 0; k < ascii.size(); ++k)
            if ((*this)[i + k] != static_cast<unsigned char>(ascii[k]))
                return false;
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_width = 1;
    bool m_bigEndian = false;
};

// Skips to just after terminator, from i; answers Count() when it never comes.
std::size_t After(const CodeUnits& units, std::size_t i, std::string_view terminator) {
    for (; i < units.Count(); ++i)
        if (units.At(i, terminator))
            return i + terminator.size();
    return units.Count();
}

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The encoding the XML declaration at start names, "" when there is none; "?" when it cannot be read.
std::string DeclaredEncoding(const CodeUnits& units, std::size_t start) {
    if (!units.At(start, "<?xml") || start + 5 >= units.Count() || !IsBlank(units[start + 5]))
        return "";
    const std::size_t end = After(units, start, "?>");
    std::size_t i = start + 5;
    while (i < end && !units.At(i, "encoding"))
        ++i;
    if (i >= end)
        return "";
    for (i += 8; i < end && IsBlank(units[i]); ++i) {
    }
    if (i >= end || units[i] != '=')
        return "?";
    for (++i; i < end && IsBlank(units[i]); ++i) {
    }
    if (i >= end || (units[i] != '"' && units[i] != '\''))
        return "?";
    const char32_t quote = units[i];
    std::string name;
    for (++i; i < end && units[i] != quote; ++i) {
        const char32_t c = units[i];
        if (c >= 0x80)
            return "?";
        name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return name;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Whether a document of units of this width may be read in the encoding named (upper case): one in
// which every character of the markup is the code unit of its ASCII value, and no other unit is.
bool MarkupIsInUnits(const CodeUnits& units, const std::string& name) {
    if (name.empty())
        return true;
    if (units.Width() == 2)
        return name == "UTF-16" || name == "UTF16" || name == (units.BigEndian() ? "UTF-16BE" : "UTF-16LE");
    if (units.Width() != 1)
        return false;
    static constexpr std::string_view kAsciiBased[] = {"UTF-8", "UTF8",     "GB2312", "GBK",   "GB18030",
                                                       "CP936", "US-ASCII", "ASCII",  "LATIN1"};
    for (std::string_view known : kAsciiBased)
        if (name == known)
            return true;
    return StartsWith(name, "ISO-8859-") || StartsWith(name, "ISO8859-") || StartsWith(name, "WINDOWS-125") ||
           StartsWith(name, "CP125");
}

// The reason the raw units cannot show where markup is: a document that starts with anything but
// markup or blanks (an encoding detected from its first bytes, such as EBCDIC), or that names an
// encoding in which a quote, an equals sign or a bracket may be written otherwise (UTF-7, ISO-2022,
// EBCDIC) or than its byte order mark says.
std::string MarkupEncodingRefusal(const CodeUnits& units, const char* given) {
    std::size_t start = 0;
    if (units.Count() > 0 && units[0] == 0xFEFF)
        start = 1;
    else if (units.Width() == 1 && units.At(0, "\xEF\xBB\xBF"))
        start = 3;
    if (start < units.Count() && units[start] != '<' && !IsBlank(units[start]))
        return "the document does not start with markup in an encoding this system reads";
    std::string givenName = given != nullptr ? given : "";
    for (char& c : givenName)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const std::string& name : {givenName, DeclaredEncoding(units, start)})
        if (!MarkupIsInUnits(units, name))
            return "the document's encoding \"" + name + "\" is not one this system reads";
    return "";
}

// Counts the markup against the limits as it goes, and notes the first construct that passes one.
class RawCount {
public:
    RawCount(const CodeUnits& units, const TRawLimits& limits) : m_units(units), m_limits(limits) {}

    void Run() {
        const std::size_t count = m_units.Count();
        std::size_t i = 0, run = 0;
        while (i < count && m_scan.Excess == TRawExcess::None) {
            if (m_units[i] != '<') {
                ++run;
                ++i;
                continue;
            }
            if (run > 0 && !Node(i - run, run))
                break;
            run = 0;
            if (m_units.At(i, "<!--")) {
                i = Construct(i, 4, "-->");
            } else if (m_units.At(i, "<![CDATA[")) {
                i = Construct(i, 9, "]]>");
            } else if (m_units.At(i, "<?")) {
                i = Construct(i, 2, "?>");
            } else if (m_units.At(i, "<!")) {
                return; // a document type declaration, which the parser refuses
            } else {
                i = Tag(i);
            }
        }
        if (run > 0 && m_scan.Excess == TRawExcess::None)
            Node(count - run, run);
    }

    TRawScan Result() const { return m_scan; }

private:
    // A node starting at unit start whose value is length units long; false once past a limit.
    bool Node(std::size_t start, std::size_t length) {
        if (++m_nodes > m_limits.MaxNodes)
            return Exceeds(TRawExcess::Nodes, start);
        return Value(start, length);
    }

    // A comment, processing instruction or CDATA section at start, opened by open units; answers the
    // unit after it.
    std::size_t Construct(std::size_t start, std::size_t open, std::string_view close) {
        const std::size_t end = After(m_units, start + open, close);
        const bool closed = end >= start + open + close.size() && m_units.At(end - close.size(), close);
        Node(start, end - start - open - (closed ? close.size() : 0));
        return end;
    }

    // A start or end tag at start: each "=" outside quotes joins an attribute's name to its value.
    // Answers the unit after it.
    std::size_t Tag(std::size_t start) {
        const bool endTag = start + 1 < m_units.Count() && m_units[start + 1] == '/';
        if (!endTag && !Node(start, 0))
            return start;
        std::size_t attributes = 0, valueStart = 0;
        char32_t quote = 0;
        for (std::size_t i = start + 1; i < m_units.Count(); ++i) {
            const char32_t c = m_units[i];
            bool within = true;
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                    within = Value(start, i - valueStart);
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
                valueStart = i + 1;
            } else if (c == '=') {
                within = ++attributes <= m_limits.MaxAttributes ? Node(start, 0)
                                                                : Exceeds(TRawExcess::Attributes, start);
            } else if (c == '>') {
                return i + 1;
            }
            if (!within)
                return i;
        }
        return m_units.Count();
    }

    bool Value(std::size_t start, std::size_t length) {
        return length <= m_limits.MaxValueBytes / m_units.Width() || Exceeds(TRawExcess::Value, start);
    }

    bool Exceeds(TRawExcess excess, std::size_t unit) {
        m_scan.Excess = excess;
        m_scan.ExcessAt = unit * m_units.Width();
        return false;
    }

    const CodeUnits& m_units;
    const TRawLimits& m_limits;
    std::size_t m_nodes = 0;
    TRawScan m_scan;
};

} // namespace

TRawScan ScanRawMarkup(std::string_view bytes, const TRawLimits& limits, const char* encoding) {
    const CodeUnits units(bytes);
    TRawScan scan;
    scan.Refusal = MarkupEncodingRefusal(units, encoding);
    if (!scan.Refusal.empty())
        return scan;
    RawCount count(units, limits);
    count.Run();
    return count.Result();
}

} // namespace xml
