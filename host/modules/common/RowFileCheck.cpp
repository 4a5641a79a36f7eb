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
