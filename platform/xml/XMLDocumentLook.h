#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace xml {

// What a document may hold before it is read whole.
struct TDocumentBounds {
    std::uint64_t MaxBytes = 0;
    std::size_t MaxElements = 0;
    // Child elements of any one element.
    std::size_t MaxChildren = 0;
    // Every node its tree would hold: elements, attributes, texts, comments, processing instructions.
    // Each costs a tree far more than its few bytes.
    std::size_t MaxNodes = 0;
    // Attributes of any one element: the parser compares each with all before it.
    std::size_t MaxAttributes = 0;
    // Bytes of any one attribute value, text, comment or processing instruction.
    std::size_t MaxValueBytes = 0;
};

enum class TDocumentLook {
    Within,          // well formed and within every bound
    Unreadable,      // missing, malformed, or in an encoding whose markup cannot be told unparsed
    DocumentType,    // a document type declaration, which no document of this system carries
    TooLarge,        // more bytes than MaxBytes
    TooManyElements, // more elements than MaxElements
    ListTooLong,     // an element with more than MaxChildren child elements
    TooManyNodes,    // more nodes than MaxNodes, or an element with more attributes than MaxAttributes
    ValueTooLong,    // a value of more bytes than MaxValueBytes
    Stopped,         // the observer stopped the look
};

// An element as the look reaches its start, while the observer is told of it.
class TElementStart {
public:
    // attributes as the parser hands them to its element handler: five pointers for each.
    TElementStart(int depth, std::string_view name, const unsigned char** attributes, int count)
        : m_depth(depth), m_name(name), m_attributes(attributes), m_count(count) {}

    // The document element's is 0.
    int Depth() const { return m_depth; }
    // As the document's tree names it: without a declared namespace prefix.
    std::string_view Name() const { return m_name; }
    // The value of its first attribute of that name (as the tree names it), absent when it has none.
    std::optional<std::string> Attribute(std::string_view name) const;

private:
    int m_depth;
    std::string_view m_name;
    const unsigned char** m_attributes;
    int m_count;
};

// Told each element as the look reaches its start. Answers false to stop the look there.
using TElementObserver = std::function<bool(const TElementStart& element)>;

// Takes one streaming pass over the document at fileName, never building any of its tree, and stops at the
// first bound it passes (the observer is asked first), so that a list of a million entries costs no
// more than one just over its bound. Nothing beyond MaxBytes is read: of a larger document the first
// MaxBytes are looked at, and it is TooLarge unless a bound is passed in them first. Parsed as documents
// are loaded here: no network, no DTD, no entity expansion.
TDocumentLook LookAtDocument(const std::string& fileName, const TDocumentBounds& bounds,
                             const TElementObserver& observer = {});

} // namespace xml
