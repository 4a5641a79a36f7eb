/*
 * Builds the bench's crafted inputs as byte strings: XML documents are assembled directly as text,
 * while row files and archives are written to a fixed name in the work folder, read back whole and
 * removed. Each of these uses a file name of its own, but two calls of the same function share
 * that name, so they must not overlap. Changed instead copies a base package and edits the copy in
 * place. Failures of libzip, iconv and the archive steps go through Check.
 */
#include "bench/archive/CraftedInputs.h"

#include "bench/support/Bounds.h"
#include "host/Database.h"
#include "host/HostControl.h"
#include "tests/host/ziptool/ZeroArchive.h"

#include <zip.h>

#include <iconv.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace bench {

namespace {

// Reads the whole file in binary mode, so no byte is translated.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Add(zip_t* archive, const std::string& name, const std::string& bytes, zip_flags_t flags) {
    // The buffer is not copied and libzip reads it only at zip_close, so bytes must stay alive
    // until the archive is closed. Archive and Changed keep their Files alive across that call.
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    // Names are flagged as UTF-8, so names such as the Chinese captions keep their meaning in the
    // archive.
    Check(data != nullptr && zip_file_add(archive, name.c_str(), data, flags | ZIP_FL_ENC_UTF_8) >= 0,
          "cannot add " + name);
}

} // namespace

std::string PackageXml(const std::string& version, const std::string& persons, const std::string& items,
                       const std::string& further) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VekPackage><PackageInfo "
           "PackageTypeName=\"XMGL_PACKAGE_READER\" "
           "PackageType=\"1\" PackageUser=\"200000000000000011\" PackageCaption=\"构造包\" PackageMemo=\"\" "
           "PackageCreateTime=\"2026-01-05\" PackageVersion=\"" +
           version + "\" PackageReaderVer=\"2\"/><PrjInfo PrjID=\"" + host::SampleProjectId +
           "\" PrjName=\"2026年度财务收支审计\" PrjInfoExport=\"True\"><PrjPerInfo>" + persons +
           "</PrjPerInfo>" + further + "</PrjInfo><ExportItemInfo>" + items +
           "</ExportItemInfo></VekPackage>";
}

// Ids count up from 300000000000000000, so Persons(2) gives ...000 and ...001. The 64 bytes
// reserved per person only size the buffer.
std::string Persons(std::size_t count) {
    std::string persons;
    persons.reserve(count * 64);
    for (std::size_t i = 0; i < count; ++i)
        persons += Person(std::to_string(300000000000000000 + i));
    return persons;
}

std::string Person(const std::string& id) {
    return "<PrjPer PerUUID=\"" + id + "\" PerName=\"某人\"/>";
}

// Every list repeats the same entries ids, so the same person appears once in each list.
std::string PersonLists(std::size_t count, std::size_t entries) {
    const std::string list = "<PrjPerInfo>" + Persons(entries) + "</PrjPerInfo>";
    std::string lists;
    lists.reserve(count * list.size());
    for (std::size_t i = 0; i < count; ++i)
        lists += list;
    return lists;
}

std::string ProjectPart(const std::string& persons, const std::string& further, const std::string& prolog) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + prolog + "<VekProject><PrjInfo PrjID=\"" +
           host::SampleProjectId + "\" PrjName=\"测试项目\"><PrjPerInfo>" + persons + "</PrjPerInfo>" +
           further + "</PrjInfo></VekProject>";
}

std::string Repeated(const std::string& markup, std::size_t count) {
    std::string text;
    text.reserve(markup.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += markup;
    return text;
}

// Attributes are named a0, a1 and so on, so ("z", 2) gives <z a0="" a1=""/>.
std::string ElementOfAttributes(const std::string& name, std::size_t attributes) {
    std::string element = "<" + name;
    for (std::size_t i = 0; i < attributes; ++i)
        element += " a" + std::to_string(i) + "=\"\"";
    return element + "/>";
}

std::string Utf7(const std::string& text) {
    const iconv_t cd = iconv_open("UTF-7", "UTF-8");
    Check(cd != reinterpret_cast<iconv_t>(-1), "no converter to UTF-7");
    // UTF-7 can grow the text several times over. Six bytes per input byte plus 16 leaves room for
    // that growth and for the closing shift sequence.
    std::string out(text.size() * 6 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
    // Called with no input, iconv writes any pending bytes that end an open base64 run.
    iconv(cd, nullptr, nullptr, &to, &outLeft);
    iconv_close(cd);
    // Checked only after iconv_close, so the converter is released even when conversion fails.
    Check(done != static_cast<std::size_t>(-1), "cannot write the text in UTF-7");
    // outLeft holds the unused tail, so this trims the string to the bytes actually written.
    out.resize(out.size() - outLeft);
    return out;
}

std::string RowFile(const fs::path& work, const std::vector<std::string>& statements) {
    const fs::path file = work / "rows.db";
    // Removes any earlier rows.db, so the statements start from an empty database.
    fs::remove(file);
    {
        // The scope ends the Database before its file is read and removed.
        host::Database db;
        db.Open(file.string(), true);
        for (const std::string& sql : statements)
            db.Exec(sql);
    }
    std::string bytes = FileBytes(file);
    fs::remove(file);
    return bytes;
}

std::string DataPacket(std::size_t rows) {
    std::string packet =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"MethodID\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>";
    // Reserves six bytes for each <ROW/> plus room for the closing tags.
    packet.reserve(packet.size() + rows * 6 + 32);
    for (std::size_t i = 0; i < rows; ++i)
        packet += "<ROW/>";
    return packet + "</ROWDATA></DATAPACKET>";
}

std::string Archive(const fs::path& work, const Files& files) {
    const fs::path file = work / "packed.zip";
    // Removing the old file makes ZIP_CREATE start a fresh archive rather than add to an old one.
    fs::remove(file);
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, &error);
    Check(archive != nullptr, "cannot create " + file.string());
    for (const auto& [name, bytes] : files)
        Add(archive, name, bytes, 0);
    Check(zip_close(archive) == 0, "cannot write " + file.string());
    std::string packed = FileBytes(file);
    fs::remove(file);
    return packed;
}

// ratio must not be zero. For example, 64 MiB at ratio 180 gives a last field of 67108864 / 180 =
// 372827.
std::string ZeroArchive(const fs::path& work, std::size_t entries, std::uint64_t entrySize,
                        std::uint64_t ratio) {
    const fs::path file = work / "zeros.zip";
    std::vector<ZeroEntry> zeros;
    for (std::size_t i = 0; i < entries; ++i)
        zeros.push_back({"zeros" + std::to_string(i), entrySize, entrySize, entrySize / ratio});
    WriteZeroArchive(file.string(), zeros);
    std::string packed = FileBytes(file);
    fs::remove(file);
    return packed;
}

fs::path Changed(const fs::path& base, const fs::path& crafted, const Files& files) {
    // The base is never opened for writing. Only the copy is edited, and any earlier crafted file
    // is overwritten.
    fs::copy_file(base, crafted, fs::copy_options::overwrite_existing);
    int error = 0;
    zip_t* archive = zip_open(crafted.c_str(), 0, &error);
    Check(archive != nullptr, "cannot open " + crafted.string());
    for (const auto& [name, bytes] : files)
        Add(archive, name, bytes, ZIP_FL_OVERWRITE);
    Check(zip_close(archive) == 0, "cannot write " + crafted.string());
    return crafted;
}

} // namespace bench
