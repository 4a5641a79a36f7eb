#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace xml {

// What a document may hold before it is read whole.
struct TDocumentBounds {
    std::uint64_t MaxBytes = 0;
    std::size_t MaxElements = 0;
    // Child elements of any one element.
    std::size_t MaxChildren = 0;
};

enum class TDocumentLook {
    Within,          // well formed and within every bound
    Unreadable,      // missing, malformed, or an element with more attributes than any document has
    DocumentType,    // a document type declaration, which no document of this system carries
    TooLarge,        // more bytes than MaxBytes
    TooManyElements, // more elements than MaxElements
    ListTooLong,     // an element with more than MaxChildren child elements
    Stopped,         // the observer stopped the look
};

// Told each element as the look reaches its start: its depth (the document element's is 0) and its
// name. Answers false to stop the look there.
using TElementObserver = std::function<bool(int depth, std::string_view name)>;

// Takes one streaming pass over the document at fileName, never building its tree, and stops at the
// first bound it passes (the observer is asked first), so that a list of a million entries costs no
// more than one just over its bound. Nothing beyond MaxBytes is read: of a larger document the first
// MaxBytes are looked at, and it is TooLarge unless a bound is passed in them first. Parsed as documents
// are loaded here: no network, no DTD, no entity expansion.
TDocumentLook LookAtDocument(const std::string& fileName, const TDocumentBounds& bounds,
                             const TElementObserver& observer = {});

} // namespace xml
