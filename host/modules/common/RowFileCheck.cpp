#include "host/modules/common/RowFileCheck.h"

#include "host/HostControl.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Text.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace host::modules {

namespace {

struct RowFileBounds {
    std::uint64_t maxBytes;
    std::uint64_t maxRows;
};

// A file of 10,000 persons with their records written in full is a few MiB; the other tables are a
// project's own, whose largest files stay far below the largest file the compression tool unpacks.
RowFileBounds BoundsOf(const std::string& table) {
    if (rtl::SameText(table, "Vek_Person"))
        return {std::uint64_t(16) << 20, MaxProjectPartList};
    return {std::uint64_t(1) << 30, 5000000};
}

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DatabasePtr = std::unique_ptr<sqlite3, Closer>;

[[noreturn]] void Refuse(const std::string& file, const std::string& why) {
    throw rtl::Exception("the row file " + file + " is refused: " + why);
}

// A varint of the file format at pos, which it moves past it; false when it runs past the page.
bool ReadVarint(const std::string& page, std::size_t& pos, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (pos >= page.size())
            return false;
        const auto byte = static_cast<unsigned char>(page[pos++]);
        if (i == 8) {
            value = (value << 8) | byte;
            break;
        }
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            break;
    }
    return true;
}

unsigned BigEndian16(const std::string& page, std::size_t pos) {
    return static_cast<unsigned>(static_cast<unsigned char>(page[pos])) << 8 |
           static_cast<unsigned char>(page[pos + 1]);
}

// SQLite reads a file's whole schema when it first reads the file, however large it is. A row file's
// schema is its table and the table's index: it is told from the first page before SQLite reads it,
// and must lie on that page (the schema table's only one), within kMaxSchemaBytes. The file must be in
// the rollback mode a row file is written in, so that no other file holds pages of it.
constexpr std::uint64_t kMaxSchemaBytes = 64 << 10;

void RequireSmallSchema(const std::string& file) {
    const std::string header = rtl::ReadFileHead(file, 100);
    if (header.size() < 100 || header.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0)
        Refuse(file, "it is no database");
    if (header[18] != 1 || header[19] != 1)
        Refuse(file, "it is not in the rollback mode of a row file");
    const unsigned pageSize = BigEndian16(header, 16) == 1 ? 65536 : BigEndian16(header, 16);
    const std::string page = rtl::ReadFileHead(file, pageSize);
    if (page.size() < 108 || page.size() != pageSize)
        Refuse(file, "its first page is cut short");
    // A table's leaf: an interior page would mean a schema of more than one page.
    if (page[100] != 0x0D)
        Refuse(file, "its schema is larger than any row file's");
    std::uint64_t schemaBytes = 0;
    const unsigned cells = BigEndian16(page, 103);
    for (unsigned i = 0; i < cells; ++i) {
        const std::size_t pointer = 108 + 2 * std::size_t(i);
        std::size_t pos = pointer + 2 <= page.size() ? BigEndian16(page, pointer) : page.size();
        std::uint64_t payload = 0;
        if (!ReadVarint(page, pos, payload))
            Refuse(file, "its schema is malformed");
        schemaBytes += payload;
        if (schemaBytes > kMaxSchemaBytes)
            Refuse(file, "its schema is larger than any row file's");
    }
}

DatabasePtr OpenForReading(const std::string& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(rtl::ToNativePath(file).c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DatabasePtr db(raw);
    if (rc != SQLITE_OK)
        Refuse(file, db ? sqlite3_errmsg(db.get()) : "out of memory");
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

// The first column of every row, as text.
std::vector<std::string> Column(sqlite3* db, const std::string& file, const std::string& sql,
                                const std::string& param = "") {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        Refuse(file, sqlite3_errmsg(db));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    if (!param.empty())
        sqlite3_bind_text(raw, 1, param.c_str(), static_cast<int>(param.size()), SQLITE_TRANSIENT);
    std::vector<std::string> values;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE)
        Refuse(file, sqlite3_errmsg(db));
    return values;
}

std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

void RequirePlainRowFile(const std::string& file, const std::string& table) {
    const RowFileBounds bounds = BoundsOf(table);
    const rtl::TFileStamp stamp = rtl::FileStampOf(file);
    if (!stamp.regular)
        Refuse(file, "it is no file");
    if (stamp.size > bounds.maxBytes)
        Refuse(file, "it is larger than any file of " + table);
    RequireSmallSchema(file);
    DatabasePtr db = OpenForReading(file);
    if (!Column(db.get(), file, "select name from sqlite_schema where type = 'trigger'").empty())
        Refuse(file, "it holds triggers");
    if (!Column(db.get(), file,
                "select name from pragma_table_list where schema = 'main' and type <> 'table'")
             .empty())
        Refuse(file, "it holds views or virtual tables");
    for (const std::string& name : Column(
             db.get(), file, "select name from pragma_table_list where schema = 'main' and type = 'table'"))
        if (Column(db.get(), file, "select count(*) from pragma_table_xinfo(?) where hidden <> 0", name)
                .at(0) != "0")
            Refuse(file, "the table " + name + " has generated columns");
    const std::vector<std::string> known =
        Column(db.get(), file,
               "select name from pragma_table_list where schema = 'main' and name = ? collate nocase", table);
    if (!known.empty() &&
        std::stoull(Column(db.get(), file, "select count(*) from " + Quoted(table)).at(0)) > bounds.maxRows)
        Refuse(file, "the table " + table + " holds more rows than any file of it");
}

} // namespace host::modules
