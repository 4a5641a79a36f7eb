/*
 * Manages one SQLite connection and the clients attached to it. TADOConnection opens the database
 * file read-write, refusing a file that is itself a link. It sets a busy timeout, turns off
 * double-quoted strings and proves the file is a database by reading its schema. Closing notifies
 * every client before the handle goes. TConnectionClient enters itself in its connection's client
 * list on SetConnection and leaves it on change or destruction, while a destroyed connection
 * clears each client's pointer. Execute and the transaction calls need an open connection.
 */
#include "platform/ado/ADOConnection.h"

#include "platform/ado/DatabaseError.h"
#include "platform/ado/Statement.h"
#include "platform/rtl/FileSystem.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace ado {

namespace {

// SQLITE_OPEN_NOFOLLOW refuses a link anywhere in the path. Only a database file that is itself a
// link is refused here; links higher up are the user's own layout, so SQLite is given the path
// with the folder's links resolved.
std::string PathForSqlite(const std::string& databaseFile) {
    const std::filesystem::path native(rtl::ToNativePath(databaseFile));
    if (!native.has_parent_path())
        return native.string();
    const std::string folder = rtl::ResolvedPath(native.parent_path().string());
    // When resolution fails the path is kept as given. Example: "/link/db.sqlite" with "/link"
    // resolving to "/real" becomes "/real/db.sqlite".
    return folder.empty() ? native.string() : (std::filesystem::path(folder) / native.filename()).string();
}

} // namespace

void TConnectionClient::SetConnection(TADOConnection* connection) {
    if (m_connection == connection)
        return;
    // The client is told the connection is closing before it leaves its old connection, also when
    // it had none.
    ConnectionClosing();
    if (m_connection)
        std::erase(m_connection->m_clients, this);
    m_connection = connection;
    if (m_connection)
        m_connection->m_clients.push_back(this);
}

TConnectionClient::~TConnectionClient() {
    if (m_connection)
        std::erase(m_connection->m_clients, this);
}

sqlite3* TConnectionClient::ConnectedHandle() const {
    if (!m_connection)
        throw EDatabaseError("Missing Connection");
    if (!m_connection->Connected())
        throw EDatabaseError("The connection to \"" + m_connection->DatabaseFile() + "\" is not open");
    return m_connection->Handle();
}

TADOConnection::TADOConnection(std::string databaseFile) : m_databaseFile(std::move(databaseFile)) {}

TADOConnection::~TADOConnection() {
    // Clients are notified while the list is intact, then their pointers are cleared, so their
    // destructors do not touch this object.
    Close();
    for (TConnectionClient* client : m_clients)
        client->m_connection = nullptr;
}

void TADOConnection::SetDatabaseFile(std::string databaseFile) {
    if (Connected())
        throw EDatabaseError("Cannot change the database file of an open connection");
    m_databaseFile = std::move(databaseFile);
}

void TADOConnection::SetConnected(bool connected) {
    if (connected)
        Open();
    else
        Close();
}

void TADOConnection::Open() {
    // Opening an open connection does nothing.
    if (m_db)
        return;
    if (m_databaseFile.empty())
        throw EDatabaseError("No database file given");
    if (rtl::DirectoryExists(m_databaseFile))
        throw EDatabaseError("\"" + m_databaseFile + "\" is a folder, not a database file");
    if (!m_createIfMissing && !rtl::FileExists(m_databaseFile))
        throw EDatabaseError("Database file \"" + m_databaseFile + "\" not found");
    const std::string path = PathForSqlite(m_databaseFile);
    sqlite3* db = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (m_createIfMissing ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // db can be null when SQLite could not allocate; otherwise the handle exists despite the
        // error and must still be closed.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw EDatabaseError("Cannot open database \"" + m_databaseFile + "\": " + message);
    }
    // Waits up to 5000 ms on a locked database before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // A double-quoted name is a column or table, never a string in its place: a column that is
    // missing is an error.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Opening reads nothing; this read finds a file that is not a database now rather than later.
    if (sqlite3_exec(db, "select count(*) from sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        throw EDatabaseError("Cannot open database \"" + m_databaseFile + "\": " + message);
    }
    m_db = db;
}

void TADOConnection::CloseClients() {
    // A copy is iterated so a client that detaches during its notification does not disturb the
    // loop.
    const std::vector<TConnectionClient*> clients = m_clients;
    for (TConnectionClient* client : clients)
        client->ConnectionClosing();
}

void TADOConnection::Close() {
    if (!m_db)
        return;
    // Clients are told before the handle is closed, while it is still valid.
    CloseClients();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int TADOConnection::Execute(std::string_view sql) {
    if (!m_db)
        throw EDatabaseError("The connection to \"" + m_databaseFile + "\" is not open");
    return ExecuteStatements(m_db, sql, TParameters());
}

void TADOConnection::BeginTrans() {
    Execute("begin");
}
void TADOConnection::CommitTrans() {
    Execute("commit");
}
void TADOConnection::RollbackTrans() {
    Execute("rollback");
}

bool TADOConnection::InTransaction() const {
    // Autocommit off means a begin has not yet been ended by commit or rollback.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

} // namespace ado
