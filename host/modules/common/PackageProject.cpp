#include "host/modules/common/PackageProject.h"

#include "host/HostControl.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLListLength.h"

namespace host::modules {

std::string PackageProjectOf(const std::string& item) {
    const std::string file = rtl::ExtractFilePath(rtl::ExcludeTrailingPathDelimiter(item)) + "Package.XML";
    if (!rtl::FileExists(file))
        return "";
    if (xml::HoldsListLongerThan(file, host::MaxProjectPartList))
        throw rtl::Exception("the package document " + file + " holds a list of more than " +
                             std::to_string(host::MaxProjectPartList) + " entries");
    xml::TXMLDocument doc;
    doc.LoadFromFile(file);
    const xml::TXMLNode root = doc.DocumentElement();
    const xml::TXMLNode info = root.IsNull() ? xml::TXMLNode() : root.ChildNodes().FindNode("PrjInfo");
    return info.IsNull() ? "" : info.Attributes("PrjID").value_or("");
}

} // namespace host::modules
