#include "host/modules/common/PackageProject.h"

#include "core/PackageBounds.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLDocumentLook.h"

namespace host::modules {

std::string PackageProjectOf(const std::string& item) {
    const std::string file = rtl::ExtractFilePath(rtl::ExcludeTrailingPathDelimiter(item)) + "Package.XML";
    if (!rtl::FileExists(file))
        return "";
    if (xml::LookAtDocument(file, tarnwick::PackageDocumentBounds) != xml::TDocumentLook::Within)
        throw rtl::Exception("the package document " + file + " is not within the bounds of one");
    xml::TXMLDocument doc;
    doc.LoadFromFile(file);
    const xml::TXMLNode root = doc.DocumentElement();
    const xml::TXMLNode info = root.IsNull() ? xml::TXMLNode() : root.ChildNodes().FindNode("PrjInfo");
    return info.IsNull() ? "" : info.Attributes("PrjID").value_or("");
}

} // namespace host::modules
