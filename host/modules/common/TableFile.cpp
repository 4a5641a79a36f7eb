/*
 * Moves a table's rows through a SQLite file of their own and reads such files back as text.
 * ExportRows gives a fresh file the table's stored CREATE statement, then attaches that file to
 * the source connection and fills it with one insert-select. MergeRows first checks the file with
 * RequirePlainRowFile, then attaches it and upserts by the target's primary key in one
 * transaction, together with an optional follow-up statement. ReadRows and ReadRowHeads open a
 * file read-only. Every path goes through Connection, which closes its handle on destruction, and
 * each attach is detached again even on failure.
 */
#include "host/modules/common/TableFile.h"

#include "host/modules/common/RowFileCheck.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"

#include <sqlite3.h>

#include <algorithm>

namespace host::modules {

namespace {

// Owns one sqlite3 handle for its lifetime; it cannot be copied, so the handle is closed exactly
// once.
class Connection {
public:
    enum Mode { ReadOnly, ReadWrite, Create };
    // create true may make the file; false opens an existing file for reading and writing.
    Connection(const std::string& path, bool create) : Connection(path, create ? Create : ReadWrite) {}
    Connection(const std::string& path, Mode mode) {
        // ReadOnly gets read-only flags alone; Create adds SQLITE_OPEN_CREATE to read-write, so
        // only Create can make a missing file.
        const int flags = mode == ReadOnly
                              ? SQLITE_OPEN_READONLY
                              : SQLITE_OPEN_READWRITE | (mode == Create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(rtl::ToNativePath(path).c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            // sqlite3_open_v2 usually hands back a handle even on failure, which carries the
            // message and must still be closed; a null handle means SQLite could not allocate one.
            std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw rtl::EInOutError("cannot open " + path + ": " + why);
        }
        // A locked database is retried for up to 5000 ms before a statement fails as busy.
        sqlite3_busy_timeout(m_db, 5000);
        // Files come from packages: nothing in them may run functions or reach outside, and a column
        // a file lacks is an error rather than a string of its name.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs sql with text parameters; answers the rows as text, each value cut to its first maxBytes
    // bytes (at the start of a character).
    std::vector<std::vector<std::string>> Query(const std::string& sql, const std::vector<std::string>& params = {},
                                                std::size_t maxBytes = std::string::npos) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw rtl::Exception(std::string("SQL error: ") + sqlite3_errmsg(m_db) + " in " + sql);
        // Parameters bind to ?1, ?2, … in order, all as text; SQLITE_TRANSIENT makes SQLite take
        // its own copy.
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(),
                              static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
        std::vector<std::vector<std::string>> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // Whole, a NUL inside included: a value cut at its first NUL would read as another.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                // SQL NULL gives a null pointer and so an empty string: NULL and '' read alike.
                row.emplace_back(text ? Head(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)), maxBytes)
                                      : std::string());
            }
            rows.push_back(std::move(row));
        }
        // The message is taken before finalize, while it still describes the step that stopped the
        // loop.
        std::string why = sqlite3_errmsg(m_db);
        sqlite3_finalize(stmt);
        // Any end other than SQLITE_DONE, such as an error or a busy timeout, drops the rows read
        // so far.
        if (rc != SQLITE_DONE)
            throw rtl::Exception("SQL error: " + why + " in " + sql);
        return rows;
    }
    void Exec(const std::string& sql, const std::vector<std::string>& params = {}) { Query(sql, params); }
    // Counts the rows of the last completed insert, update or delete on this handle; CopyRowsInto
    // reads it straight after its insert.
    int Changes() const { return sqlite3_changes(m_db); }

private:
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls on a character's start:
    // for "héllo" (h C3 A9 l l o) and maxBytes 2, text[2] is A9, so cut goes to 1; C3 starts a
    // character, giving "h".
    static std::string Head(const char* text, std::size_t bytes, std::size_t maxBytes) {
        if (bytes <= maxBytes)
            return std::string(text, bytes);
        std::size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        return std::string(text, cut);
    }

    sqlite3* m_db = nullptr;
};

// Makes an SQL identifier: each " is doubled and the whole is wrapped, so a"b becomes "a""b".
std::string Quoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

struct Column {
    std::string name;
    bool key = false;
};

// The table's columns in that schema. A schema prefix on the pragma function would name where the
// function runs, not whose table it reads, and would answer the main table's columns for any schema.
std::vector<Column> Columns(Connection& db, const std::string& schema, const std::string& table) {
    std::vector<Column> columns;
    // pk is the column's position in the primary key and 0 for other columns, so any nonzero value
    // marks a key column.
    for (const auto& row : db.Query("select name, pk from pragma_table_info(?, ?)", {table, schema}))
        columns.push_back({row.at(0), row.at(1) != "0"});
    return columns;
}

bool HasTable(Connection& db, const std::string& schema, const std::string& table) {
    return !db.Query("select name from " + Quoted(schema) +
                         ".sqlite_master where type = 'table' and name = ?",
                     {table})
                .empty();
}

// The rows of table in db that match where, added to the same table in file.
int CopyRowsInto(Connection& db, const std::string& table, const std::string& where,
                 const std::vector<std::string>& params, const std::string& file) {
    // Attaching the file to the source connection lets a single insert-select copy the rows
    // without holding them in memory.
    db.Exec("attach database ? as rowfile", {rtl::ToNativePath(file)});
    try {
        // select * works because the file's table was made from the same CREATE statement, so the
        // two column orders match.
        db.Exec("insert into rowfile." + Quoted(table) + " select * from main." + Quoted(table) +
                    (where.empty() ? "" : " where " + where),
                params);
    } catch (...) {
        db.Exec("detach database rowfile");
        throw;
    }
    const int rows = db.Changes();
    db.Exec("detach database rowfile");
    return rows;
}

} // namespace

int ExportRows(const std::string& database, const std::string& table, const std::string& where,
               const std::vector<std::string>& params, const std::string& file) {
    // false: the database must already exist and is opened for writing.
    Connection db(database, false);
    auto create = db.Query("select sql from sqlite_master where type = 'table' and name = ?", {table});
    if (create.empty())
        throw rtl::Exception("no table " + table + " in " + database);
    // The old file is removed first, or the CREATE statement below would fail on an existing
    // table.
    rtl::DeleteFile(file);
    try {
        {
            Connection out(file, true);
            out.Exec(create.front().at(0));
        }
        return CopyRowsInto(db, table, where, params, file);
    } catch (...) {
        // A file cut short (a full disk) is no result: it would wait beside the reduced build's results,
        // or travel in the full build's work folder, which is packed whole.
        rtl::DeleteFile(file);
        throw;
    }
}

int MergeRows(const std::string& database, const std::string& table, const std::string& file, KnownRows known,
              const MergeFollowUp& followUp) {
    if (!rtl::FileExists(file))
        throw rtl::EInOutError("no row file " + file);
    // The file is checked before anything attaches or reads it.
    RequirePlainRowFile(file, table);
    Connection db(database, false);
    db.Exec("attach database ? as rowfile", {rtl::ToNativePath(file)});
    // Its destructor detaches on every exit after the attach, a throw included; a failed detach is
    // swallowed so that no exception leaves a destructor during unwinding.
    struct Detach {
        Connection& db;
        ~Detach() {
            try {
                db.Exec("detach database rowfile");
            } catch (...) {
            }
        }
    } detach{db};
    if (!HasTable(db, "rowfile", table))
        throw rtl::Exception("the row file holds no table " + table);
    const std::vector<Column> target = Columns(db, "main", table);
    const std::vector<Column> source = Columns(db, "rowfile", table);
    // The first column marked in the key names the conflict target.
    auto it = std::find_if(target.begin(), target.end(), [](const Column& c) { return c.key; });
    if (it == target.end())
        throw rtl::Exception("table " + table + " has no key");
    const std::string key = it->name;
    auto inSource = [&](const std::string& name) {
        return std::any_of(source.begin(), source.end(), [&](const Column& c) { return c.name == name; });
    };
    if (!inSource(key))
        throw rtl::Exception("the row file lacks the key column " + key);
    // Only target columns the file also has are used, in the target's order: target (PerUUID key,
    // PerName, PerJob) and file (PerUUID, PerName, Extra) give names "PerUUID", "PerName" and
    // updates "PerName" = excluded."PerName".
    std::string names, updates;
    for (const Column& c : target) {
        if (!inSource(c.name))
            continue;
        names += (names.empty() ? "" : ", ") + Quoted(c.name);
        if (c.name != key && known == KnownRows::TakeFileValues)
            updates += (updates.empty() ? "" : ", ") + Quoted(c.name) + " = excluded." + Quoted(c.name);
    }
    // Counted before the insert, this covers both new and known keyed rows; count(*) keeps the
    // rows out of memory.
    const int merged = std::stoi(
        db.Query("select count(*) from rowfile." + Quoted(table) + " where " + Quoted(key) + " is not null")
            .at(0)
            .at(0));
    // The insert and the follow-up share one transaction, so a failing follow-up undoes the merge
    // as well.
    db.Exec("begin");
    try {
        // With no updates (StayAsTheyAre, or only the key shared), known keys are left untouched
        // by "do nothing".
        db.Exec("insert into main." + Quoted(table) + " (" + names + ") select " + names + " from rowfile." +
                Quoted(table) + " where " + Quoted(key) + " is not null on conflict(" + Quoted(key) +
                ") do " + (updates.empty() ? "nothing" : "update set " + updates));
        if (!followUp.sql.empty())
            db.Exec(followUp.sql, followUp.params);
        db.Exec("commit");
    } catch (...) {
        db.Exec("rollback");
        throw;
    }
    return merged;
}

std::vector<std::vector<std::string>> ReadRows(const std::string& database, const std::string& sql,
                                               const std::vector<std::string>& params) {
    // npos means no value is cut.
    return ReadRowHeads(database, sql, params, std::string::npos);
}

std::vector<std::vector<std::string>> ReadRowHeads(const std::string& database, const std::string& sql,
                                                   const std::vector<std::string>& params, std::size_t maxBytes) {
    if (!rtl::FileExists(database))
        throw rtl::EInOutError("no database " + database);
    // Read-only, so a query cannot change the file it reads.
    Connection db(database, Connection::ReadOnly);
    return db.Query(sql, params, maxBytes);
}

} // namespace host::modules
