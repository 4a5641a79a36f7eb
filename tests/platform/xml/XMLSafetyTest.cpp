/*
 * Checks that the XML loader refuses hostile or broken input. It drives TXMLDocument loads and the
 * streaming LookAtDocument check with malformed text, document type declarations, misleading
 * encodings, huge attribute lists and documents beyond given bounds. Each of these must end in an
 * EXMLDocError or a TDocumentLook verdict, never a silently loaded tree. Helpers write each case's
 * bytes to a file in a TempFolder, capture standard error by redirecting its descriptor, and build
 * documents in other encodings through iconv. A failed file load must leave the document inactive
 * and name the file in its message.
 */
#include "platform/xml/XMLDocument.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/xml/XMLDocError.h"
#include "platform/xml/XMLDocumentLook.h"
#include "platform/xml/XMLParser.h"
#include "tests/platform/rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include <iconv.h>

#include <unistd.h>

using namespace xml;

namespace {

// Loads the bytes from a file called Package.XML; answers the error message, or "" when it loaded.
std::string LoadError(const TempFolder& folder, const std::string& bytes) {
    // Every call writes to the same path, so each case overwrites the previous one's bytes.
    std::string path = folder.Path() + "Package.XML";
    rtl::WriteFileBytes(path, bytes);
    TXMLDocument doc;
    try {
        doc.LoadFromFile(path);
    } catch (const EXMLDocError& e) {
        // A load that raises must not leave a half-built tree marked active.
        EXPECT_FALSE(doc.Active());
        EXPECT_NE(e.Message().find(path), std::string::npos) << "the error names the file: " << e.Message();
        return e.Message();
    }
    return "";
}

} // namespace

// Each entry breaks a different rule: empty or blank input, unclosed or mismatched tags, two
// roots, a repeated attribute, an undefined entity, bytes invalid in their declared encoding, and
// plain text.
TEST(XMLSafety, MalformedDocumentsRaiseNamingTheFile) {
    TempFolder folder;
    const char* documents[] = {
        "",
        "   ",
        "<VekPackage><PackageInfo></VekPackage>",
        "<VekPackage>",
        "<a/><b/>",
        "<a x=\"1\" x=\"2\"/>",
        "<a>&undefined;</a>",
        "<?xml version=\"1.0\" encoding=\"GBK\"?><a b=\"\x81\"/>",
        "<?xml version=\"1.0\"?><a>\xFF</a>",
        "not xml at all",
    };
    for (const char* bytes : documents)
        EXPECT_NE(LoadError(folder, bytes), "") << "loaded: " << bytes;
}

// The secret file's contents must never reach the error message, which proves no external entity
// was read. The last document nests entities, so one &c; would expand to 10 × 10 × 10-character
// values, 1000 characters.
TEST(XMLSafety, DocumentTypeDeclarationsAreRefusedAndNothingIsExpanded) {
    TempFolder folder;
    std::string secret = folder.Path() + "secret.txt";
    rtl::WriteFileBytes(secret, "TOP-SECRET");
    const std::string documents[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret +
            "\">]><r a=\"1\">&x;</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret + "\">]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"file://" + secret + "\"><r/>",
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\"><r/>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + secret + "\"> %p;]><r/>",
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r v=\"&c;\">&c;</r>",
    };
    for (const std::string& bytes : documents) {
        std::string error = LoadError(folder, bytes);
        // Every variant, external or internal, gets one and the same refusal before any entity is
        // looked at.
        EXPECT_NE(error.find("document type declarations are not accepted"), std::string::npos) << bytes;
        EXPECT_EQ(error.find("TOP-SECRET"), std::string::npos);
    }
}

TEST(XMLSafety, PredefinedAndCharacterReferencesStillWork) {
    TXMLDocument doc;
    // Predefined and numeric references still expand even though declared entities are refused.
    doc.LoadFromString("<r a=\"&lt;&amp;&gt;&quot;&apos;&#x9555;&#128512;\">&#38;amp;</r>");
    EXPECT_EQ(doc.DocumentElement().Attributes("a"), "<&>\"'镕\xF0\x9F\x98\x80");
    // &#38; yields a single '&' and the following "amp;" stays literal text, so a character
    // reference is never expanded a second time.
    EXPECT_EQ(doc.DocumentElement().Text(), "&amp;");
}

TEST(XMLSafety, MissingFileRaises) {
    TempFolder folder;
    TXMLDocument doc;
    // A missing file surfaces as the runtime library's exception rather than an XML error, and the
    // document stays inactive.
    EXPECT_THROW(doc.LoadFromFile(folder.Path() + "Package.XML"), rtl::Exception);
    EXPECT_FALSE(doc.Active());
    EXPECT_THROW(doc.LoadFromFile(), EXMLDocError) << "no file name at all";
}

namespace {

// Everything written to standard error while run runs.
std::string StandardErrorOf(const std::function<void()>& run) {
    // Flushing first keeps text already buffered for stderr out of the capture.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    // The original descriptor is saved so that stderr can be put back after run, even though fd 2
    // points at the temporary file meanwhile.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    run();
    // Flushing again before restoring pushes anything run left in stderr's buffer into the
    // capture.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    // The capture was written through the descriptor, so the stream is rewound before it is read
    // back byte by byte.
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

// Builds "<r a0=\"v\" a1=\"v\" ... />" with count attributes whose names are distinct, so no load
// can fail on a repeated attribute.
std::string ElementWithAttributes(std::size_t count) {
    std::string text = "<r";
    for (std::size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"v\"";
    return text + "/>";
}

// The UTF-8 text in the named encoding, through the C library's converter.
std::string Encoded(const std::string& text, const char* encoding) {
    const iconv_t cd = ::iconv_open(encoding, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("no converter to ") + encoding);
    // The output is sized generously because converting into shifting encodings such as UTF-7 can
    // grow the text several times over.
    std::string out(text.size() * 8 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    // The second iconv call, with no input, writes any bytes needed to return a stateful encoding
    // to its initial shift state.
    const std::size_t done = ::iconv(cd, &in, &inLeft, &to, &outLeft);
    ::iconv(cd, nullptr, nullptr, &to, &outLeft);
    ::iconv_close(cd);
    if (done == static_cast<std::size_t>(-1))
        throw std::runtime_error(std::string("cannot write the text in ") + encoding);
    // The result is trimmed to the bytes actually written.
    out.resize(out.size() - outLeft);
    return out;
}

// A document declared in the encoding and written in it, whose element r carries the attributes.
std::string DeclaredIn(const char* encoding, std::size_t attributes) {
    // Only the declaration stays in ASCII; substr(2) drops "<r" so the encoded body reads "<r
    // z=\"あ\" a0=\"v\" ...". The non-ASCII value makes the converted bytes differ from plain
    // ASCII.
    return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>" +
           Encoded("<r z=\"あ\"" + ElementWithAttributes(attributes).substr(2), encoding);
}

} // namespace

TEST(XMLSafety, LibraryErrorsReachTheExceptionNotStandardError) {
    TempFolder folder;
    std::string encodingError;
    const std::string output = StandardErrorOf([&] {
        encodingError = LoadError(folder, "<?xml version=\"1.0\" encoding=\"GBK\"?><a b=\"\x81\"/>");
        LoadError(folder, "<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><a/>");
        // A little-endian byte order mark followed by a lone "<" exercises the library's UTF-16
        // error path.
        LoadError(folder, "\xFF\xFE<\x00");
        TXMLDocument doc;
        doc.LoadFromString("<a/>");
        // Saving through an encoding the converter does not know must raise too, not print.
        doc.SetEncoding("no-such-encoding");
        EXPECT_THROW(doc.SaveToString(), EXMLDocError);
    });
    // All library diagnostics from these five failures must have gone into exceptions, leaving
    // stderr empty.
    EXPECT_EQ(output, "");
    // The message carries the position the library reported.
    EXPECT_NE(encodingError.find("line 1"), std::string::npos) << encodingError;
}

TEST(XMLSafety, ElementsWithAbsurdNumbersOfAttributesAreRefused) {
    TXMLDocument doc;
    doc.LoadFromString(ElementWithAttributes(kMaxAttributesPerElement));
    // a1023 is produced only when the limit is at least 1024, so an element exactly at the limit
    // loads whole.
    EXPECT_EQ(doc.DocumentElement().Attributes("a1023"), "v");

    std::string huge = ElementWithAttributes(100000);
    std::string utf16;
    // Appending a zero byte after each ASCII character yields UTF-16 little-endian, which the byte
    // order mark below announces.
    for (char c : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + huge)
        utf16 += std::string{c, '\0'};
    for (const std::string& text : {ElementWithAttributes(kMaxAttributesPerElement + 1), huge,
                                    "<r><!-- a=1 --><x " + huge.substr(3), "\xFF\xFE" + utf16}) {
        try {
            doc.LoadFromString(text);
            ADD_FAILURE() << "loaded " << text.substr(0, 40);
        } catch (const EXMLDocError& e) {
            EXPECT_NE(e.Message().find("attributes"), std::string::npos) << e.Message();
        }
    }
    // An encoding in which markup need not be written in its ASCII bytes could hide any number of
    // attributes from the count: the document is refused, however few it carries.
    std::string ebcdic = Encoded("<?xml version=\"1.0\" encoding=\"IBM037\"?>", "IBM037") +
                         Encoded(ElementWithAttributes(kMaxAttributesPerElement + 1), "IBM037");
    std::string utf16Switched;
    // This one declares big-endian UTF-16 while its byte order mark and bytes are little-endian,
    // and must be refused for the mismatch.
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16BE\"?><r a=\"1\"/>"))
        utf16Switched += std::string{c, '\0'};
    for (const std::string& text :
         {DeclaredIn("UTF-7", kMaxAttributesPerElement + 1), DeclaredIn("ISO-2022-JP", kMaxAttributesPerElement + 1),
          DeclaredIn("UTF-7", 1), ebcdic, "\xFF\xFE" + utf16Switched}) {
        try {
            doc.LoadFromString(text);
            ADD_FAILURE() << "loaded " << text.substr(0, 60);
        } catch (const EXMLDocError& e) {
            EXPECT_NE(e.Message().find("encoding"), std::string::npos) << e.Message();
        }
    }
    for (const char* encoding : {"GB2312", "gbk", "UTF-8", "ISO-8859-1"}) {
        // ISO-8859-1 cannot represent the "あ" value, so Encoded would throw; that entry reuses a
        // UTF-8 document instead.
        doc.LoadFromString(DeclaredIn(encoding == std::string("ISO-8859-1") ? "UTF-8" : encoding, 3));
        EXPECT_EQ(doc.DocumentElement().Attributes("a2"), "v") << encoding;
    }
    // A UTF-8 byte order mark and leading whitespace before the root are accepted.
    doc.LoadFromString("\xEF\xBB\xBF\n <r a=\"1\"/>");
    EXPECT_EQ(doc.DocumentElement().Attributes("a"), "1");

    // Equals signs in text, comments, quoted values and processing instructions are no attributes.
    std::string equals(5000, '=');
    // Equals signs in a quoted value, a processing instruction, a comment, CDATA and text must not
    // count as attributes: 5000 of each would pass any limit.
    doc.LoadFromString("<r a=\"" + equals + "\"><?p " + equals + "?><!--" + equals + "--><![CDATA[" + equals +
                       "]]>" + equals + "</r>");
    EXPECT_EQ(doc.DocumentElement().Attributes("a"), equals);
}

// LookAtDocument reads the file as a stream and reports the first bound it crosses, so the order
// of events in the bytes decides which look a case gets.
TEST(XMLSafety, ADocumentIsBoundedByStreamingItBeforeItIsReadWhole) {
    TempFolder folder;
    using L = TDocumentLook;
    const std::string many = "<a>" + std::string(1000, ' ') + "</a>";
    // Bounds far from the rows' documents but for those given.
    const auto bounds = [](std::uint64_t bytes, std::size_t elements, std::size_t children, std::size_t nodes = 100,
                           std::size_t attributes = 20, std::size_t valueBytes = 100) {
        // The fields are filled by position, so the lambda's parameter order must match
        // TDocumentBounds.
        return TDocumentBounds{bytes, elements, children, nodes, attributes, valueBytes};
    };
    // The six nodes are element a, attribute b, text x, the comment, the processing instruction
    // and the CDATA section, so a bound of 6 passes and 5 fails.
    const std::string sixNodes = "<a b=\"1\">x<!--c--><?p q?><![CDATA[z]]></a>";
    // With the defaults, 200 empty comments exceed the 100-node bound while only two elements
    // exist.
    const std::string comments = "<a><b/>" + [] {
        std::string c;
        for (int i = 0; i < 200; ++i)
            c += "<!---->";
        return c;
    }() + "</a>";
    std::string utf16;
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!-- c --><a><b/></a>"))
        utf16 += std::string{c, '\0'};
    // Each row pairs file bytes and bounds with the look expected. Bounds are the bytes, elements,
    // children per list, nodes, attributes per element and value bytes, in that order.
    const struct {
        const char* what;
        std::string bytes;
        TDocumentBounds bounds;
        L look;
    } cases[] = {
        {"a list at its bound", "<a><b/><b/><b/></a>", bounds(100, 10, 3), L::Within},
        {"a list beyond it", "<a><b/><b/><b/></a>", bounds(100, 10, 2), L::ListTooLong},
        {"a nested list beyond it", "<a><b><c/><c/><c/></b><b/></a>", bounds(100, 10, 2), L::ListTooLong},
        {"siblings' children are counted apart",
         "<a><b><c/><c/></b><b><c/><c/></b></a>",
         bounds(100, 10, 2),
         L::Within},
        {"text and comments are no entries",
         "<a>x<!--c--><b/>y<b/><![CDATA[z]]></a>",
         bounds(100, 10, 2),
         L::Within},
        {"a declared GB2312 document",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?><a><b/><b/></a>",
         bounds(100, 10, 1),
         L::ListTooLong},
        {"elements at their bound", "<a><b><c/></b><b/></a>", bounds(100, 4, 2), L::Within},
        {"elements beyond it, in short lists",
         "<a><b><c/></b><b><c/></b></a>",
         bounds(100, 4, 2),
         L::TooManyElements},
        {"bytes at their bound", many, bounds(many.size(), 10, 2, 100, 20, 1000), L::Within},
        {"bytes beyond it", many, bounds(many.size() - 1, 10, 2, 100, 20, 1000), L::TooLarge},
        {"bytes beyond it, a list beyond its bound before they run out",
         "<a><b/><b/><b/></a>",
         bounds(16, 10, 2),
         L::ListTooLong},
        {"a list beyond the bound before the document breaks",
         "<a><b/><b/><b/>",
         bounds(100, 10, 2),
         L::ListTooLong},
        {"a broken document", "<a><b></a>", bounds(100, 10, 5), L::Unreadable},
        {"an empty file", "", bounds(100, 10, 5), L::Unreadable},
        {"a document type declaration",
         "<!DOCTYPE a [<!ENTITY e 'x'>]><a><b/><b/><b/></a>",
         bounds(100, 10, 2),
         L::DocumentType},
        {"a document type declaration after a comment, in UTF-16",
         "\xFF\xFE" + utf16.substr(0, utf16.find('<', 2 * 40)) + [] {
             // The declaration is 39 characters (78 bytes) and the comment 10 (20 bytes), so the
             // cut at the '<' found from byte 80 keeps both. A UTF-16 DOCTYPE then follows them.
             std::string t;
             for (char c : std::string("<!DOCTYPE a><a/>"))
                 t += std::string{c, '\0'};
             return t;
         }(),
         bounds(1000, 10, 2),
         L::DocumentType},
        {"a UTF-16 document", "\xFF\xFE" + utf16, bounds(1000, 10, 2), L::Within},
        {"nodes of every kind at their bound", sixNodes, bounds(100, 10, 2, 6), L::Within},
        {"nodes of every kind beyond it", sixNodes, bounds(100, 10, 2, 5), L::TooManyNodes},
        {"a list beyond its bound before the nodes pass theirs",
         "<a><b c=\"1\"/><b c=\"1\"/><b c=\"1\"/><b c=\"1\"/></a>",
         bounds(1000, 10, 2, 7),
         L::ListTooLong},
        {"comments beyond the bound of nodes, elements well within it",
         comments,
         bounds(10000, 10, 2),
         L::TooManyNodes},
        {"attributes beyond the bound of nodes, each element within its own",
         "<a>" + ElementWithAttributes(15) + ElementWithAttributes(15) + "</a>",
         bounds(1000, 10, 2, 30),
         L::TooManyNodes},
        {"an element with more attributes than its bound",
         ElementWithAttributes(21),
         bounds(1000, 10, 2, 1000),
         L::TooManyNodes},
        {"an element with more attributes than any document has",
         ElementWithAttributes(kMaxAttributesPerElement + 1),
         bounds(1 << 24, 10, 2, 1 << 20, 1 << 20),
         L::TooManyNodes},
        {"values at their bound",
         "<a b=\"" + std::string(100, 'v') + "\">" + std::string(100, 't') + "</a>",
         bounds(1000, 10, 2),
         L::Within},
        {"an attribute value beyond it", "<a b=\"" + std::string(101, 'v') + "\"/>", bounds(1000, 10, 2),
         L::ValueTooLong},
        {"a text beyond it", "<a>" + std::string(101, 't') + "</a>", bounds(1000, 10, 2), L::ValueTooLong},
        {"a comment beyond it", "<a><!--" + std::string(101, 'c') + "--></a>", bounds(1000, 10, 2),
         L::ValueTooLong},
        {"attributes hidden from the count by UTF-7",
         DeclaredIn("UTF-7", 30),
         bounds(10000, 10, 2),
         L::Unreadable},
        {"attributes hidden from the count by ISO-2022-JP",
         DeclaredIn("ISO-2022-JP", 30),
         bounds(10000, 10, 2),
         L::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Path() + "PrjInfo.xml";
        rtl::WriteFileBytes(path, c.bytes);
        // A 16-byte bound on "<a><b/><b/><b/></a>" still gives ListTooLong, because the third <b/>
        // ends at byte 15, before the byte bound is passed.
        EXPECT_EQ(LookAtDocument(path, c.bounds), c.look);
    }
    // A file that cannot be opened is reported as Unreadable, not as an exception.
    EXPECT_EQ(LookAtDocument(folder.Path() + "missing.xml", bounds(100, 10, 5)), L::Unreadable);

    // The observer is told each element with its depth and attributes, and may stop the look there.
    rtl::WriteFileBytes(folder.Path() + "PrjInfo.xml",
                        "<a xmlns:p=\"u\"><b i=\"&lt;&amp;&#38;lt;&#49;\"><p:c/></b><d/></a>");
    std::string seen;
    EXPECT_EQ(LookAtDocument(folder.Path() + "PrjInfo.xml", bounds(100, 10, 5),
                             [&](const TElementStart& element) {
                                 seen += std::to_string(element.Depth()) + std::string(element.Name()) +
                                         element.Attribute("i").value_or("");
                                 // Returning false at d ends the walk, and LookAtDocument answers
                                 // Stopped rather than Within.
                                 return element.Name() != "d";
                             }),
              L::Stopped);
    // Traced: a at depth 0 has no i, giving "0a". b's value expands to "<&&lt;1", giving
    // "1b<&&lt;1". p:c is seen by its local name, giving "2c". d, where the walk stops, gives
    // "1d".
    EXPECT_EQ(seen, "0a1b<&&lt;12c1d");
}
