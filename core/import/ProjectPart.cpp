/*
 * Gives a readable folder for a package's project part and reads the project that part would
 * create. ProjectPartFolder either points at the XMGL folder of a package whose version is not 2,
 * or unpacks XMGL.pck into a freshly made staging folder that it deletes on destruction.
 * ReadProjectPartProject builds one such folder and checks every XML document against its bounds.
 * Only then does it load PrjInfo.xml for its PrjID and persons.
 */
#include "core/import/ProjectPart.h"

#include "core/DeleteFolderTree.h"
#include "core/HostApi.h"
#include "core/PackageDocument.h"
#include "core/import/ProjectPartLook.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/StagingFolders.h"
#include "platform/xml/XMLDocument.h"

namespace tarnwick {

ProjectPartFolder::ProjectPartFolder(const std::string& packageFolder, int version) {
    // Any version but 2 reads the folder in place, and m_path stays empty when that folder is
    // absent.
    if (version != 2) {
        const std::string folder = packageFolder + "XMGL\\";
        if (rtl::DirectoryExists(folder))
            m_path = folder;
        return;
    }
    const std::string archive = packageFolder + "XMGL.pck";
    if (!rtl::FileExists(archive))
        return;
    // A hidden folder of this process's, which no package entry names; a part that finds none made
    // does not unpack.
    m_recorded = rtl::MakeStagingName(packageFolder, "XMGL.pck", "reading",
                                      [](const std::string& path) { return rtl::CreateDir(path); });
    // When no staging folder could be made, m_path stays empty and nothing is unpacked.
    if (m_recorded.Path().empty())
        return;
    // Set before extracting, so the destructor removes a partly extracted folder even when
    // extraction fails.
    m_unpacked = m_recorded.Path() + "\\";
    sharemem::CountedText out;
    // Only a completed extraction makes the folder usable; otherwise Path() stays empty.
    if (::ExtractFile(out.Var(), archive.c_str(), m_unpacked.c_str()) == ExtractDone)
        m_path = m_unpacked;
}

ProjectPartFolder::~ProjectPartFolder() {
    // m_unpacked is set only for a version-2 part, so a version-3 folder lying in the package is
    // never deleted.
    if (!m_unpacked.empty())
        DeleteFolderTree(m_unpacked);
}

TProjectPartProject ReadProjectPartProject(const std::string& packageFolder, int version) {
    const ProjectPartFolder part(packageFolder, version);
    // A missing or unextracted part gives a default record: Look is Within, with no PrjID and no
    // persons.
    if (part.Path().empty())
        return {};
    TProjectPartProject project;
    project.Look = LookAtProjectPartFolder(part.Path());
    const std::string file = part.Path() + "PrjInfo.xml";
    // When the look is out of bounds or PrjInfo.xml is missing, the record returns with PrjID
    // empty, and a caller that compares PrjID then refuses.
    if (project.Look != TPackageLook::Within || !rtl::FileExists(file))
        return project;
    xml::TXMLDocument doc;
    try {
        doc.LoadFromFile(file);
    } catch (const rtl::Exception&) {
        return project;
    }
    project.PrjID = PackageAttributeText(FindRootNode(doc, PrjInfoNode), "PrjID");
    for (const xml::TXMLNode& person : PackagePersons(FindProjectPersons(doc)))
        if (std::string id = PackageAttributeText(person, "PerUUID"); !id.empty())
            project.Persons.push_back(std::move(id));
    return project;
}

} // namespace tarnwick
