/*
 * Tests the connection, query and command classes against database files in temporary folders. A
 * connection opens an existing file, or makes one when SetCreateIfMissing is set; queries and
 * commands take it through SetConnection and raise without an open one, and either side of that
 * link may be destroyed first. Further tests cover how paths and links are resolved, rollback,
 * named parameters, and double-quoted names.
 */
#include "platform/ado/ADOCommand.h"
#include "platform/ado/ADOConnection.h"
#include "platform/ado/ADOQuery.h"
#include "platform/ado/DatabaseError.h"
#include "platform/rtl/FileSystem.h"
#include "tests/platform/ado/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

TEST(Connection, OpeningRefusesWhatIsNoDatabase) {
    TempFolder folder;
    ado::TADOConnection missing(folder.Path() + "missing.db");
    EXPECT_THROW(missing.Open(), ado::EDatabaseError);
    EXPECT_FALSE(missing.Connected());
    // A failed open of a missing file leaves no file behind.
    EXPECT_FALSE(rtl::FileExists(folder.Path() + "missing.db"));

    rtl::WriteFileBytes(folder.Path() + "text.db",
                        "this is not a database file, only some text to fill a page");
    ado::TADOConnection text(folder.Path() + "text.db");
    EXPECT_THROW(text.Open(), ado::EDatabaseError);
    EXPECT_FALSE(text.Connected());

    // A folder is refused as a database, and so is a connection given no path.
    ado::TADOConnection dir(folder.Path());
    EXPECT_THROW(dir.Open(), ado::EDatabaseError);
    ado::TADOConnection none;
    EXPECT_THROW(none.Open(), ado::EDatabaseError);
}

// A database in a folder reached through a link opens; a database file that is itself a link does not.
TEST(Connection, LinksHigherUpInThePathAreFollowedButTheFileIsNoLink) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "real/inner");
    // linked is a link to the folder real, so the database below is made through the link.
    std::filesystem::create_directory_symlink(folder.Path() + "real", folder.Path() + "linked");
    {
        ado::TADOConnection created(folder.Path() + "linked/inner/base.db");
        created.SetCreateIfMissing(true);
        ASSERT_NO_THROW(created.Open());
        created.Execute("create table T (A integer); insert into T values (7)");
    }
    // Backslashes and another letter case in the path still reach the same file.
    ado::TADOConnection reopened(folder.Path() + "linked\\INNER\\base.db");
    ASSERT_NO_THROW(reopened.Open());
    ado::TADOQuery query;
    query.SetConnection(&reopened);
    query.SQL().SetText("select A from T");
    query.Open();
    EXPECT_EQ(query.FieldByName("A").AsInteger(), 7);
    // The file itself lies in the real folder the link points to.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "real/inner/base.db"));

    std::filesystem::create_symlink(folder.Path() + "real/inner/base.db", folder.Path() + "real/link.db");
    // dangling names a file that does not exist.
    std::filesystem::create_symlink(folder.Path() + "real/none.db", folder.Path() + "real/dangling.db");
    // A database file that is itself a link is refused even with create-if-missing, whether
    // reached directly or through the linked folder.
    for (const std::string name : {"real/link.db", "linked/link.db", "linked/dangling.db"}) {
        SCOPED_TRACE(name);
        ado::TADOConnection link(folder.Path() + name);
        link.SetCreateIfMissing(true);
        EXPECT_THROW(link.Open(), ado::EDatabaseError);
        EXPECT_FALSE(link.Connected());
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "real/none.db")) << "nothing is made through a link";
}

TEST(Connection, QueriesWithoutAnOpenConnectionRaise) {
    ado::TADOQuery query;
    query.SQL().SetText("select 1");
    // With no connection at all, both reading and executing raise.
    EXPECT_THROW(query.Open(), ado::EDatabaseError);
    EXPECT_THROW(query.ExecSQL(), ado::EDatabaseError);

    TestDatabase db;
    // A connection that is set but closed raises the same way.
    db.Connection().Close();
    query.SetConnection(&db.Connection());
    EXPECT_THROW(query.Open(), ado::EDatabaseError);
}

TEST(Connection, ClosingTheConnectionClosesItsDatasets) {
    TestDatabase db;
    ado::TADOQuery query;
    query.SetConnection(&db.Connection());
    query.SQL().SetText("select 1 as One");
    query.Open();
    // Closing the connection closes the query; after reopening it the query opens again.
    db.Connection().Close();
    EXPECT_FALSE(query.Active());
    db.Connection().Open();
    query.Open();
    // Field names match without regard to letter case.
    EXPECT_EQ(query.FieldByName("one").AsInteger(), 1);
}

TEST(Connection, DatasetsSurviveTheirConnectionAndTheOtherWayRound) {
    TempFolder folder;
    auto query = std::make_unique<ado::TADOQuery>();
    {
        ado::TADOConnection connection(folder.Path() + "a.db");
        connection.SetCreateIfMissing(true);
        connection.Open();
        query->SetConnection(&connection);
        query->SQL().SetText("select 1");
        query->Open();
    }
    // Destroying the connection closed the query and cleared its link, so the query cannot reopen.
    EXPECT_FALSE(query->Active());
    EXPECT_EQ(query->Connection(), nullptr);
    EXPECT_THROW(query->Open(), ado::EDatabaseError);

    ado::TADOConnection connection(folder.Path() + "a.db");
    connection.Open();
    query->SetConnection(&connection);
    // Here the query goes first; closing the connection afterwards must not reach the destroyed
    // query.
    query.reset();
    connection.Close();
}

TEST(Connection, CommandsRunStatementsAndTransactionsRollBack) {
    TestDatabase db;
    ado::TADOCommand command;
    command.SetConnection(&db.Connection());
    command.SetCommandText("create table T(ID integer, Name text); insert into T values(1, 'a');"
                           "insert into T values(2, 'b')");
    // Execute answers the rows changed by all statements together: two single-row inserts give 2.
    EXPECT_EQ(command.Execute(), 2);
    command.SetCommandText("update T set Name = :Name where ID = :ID");
    command.Parameters().ParamByName("Name").SetAsString("it's");
    // Parameters are found without regard to case, and the quote in "it's" is bound as a value,
    // not put into the statement's text.
    command.Parameters().ParamByName("id").SetAsInteger(2);
    EXPECT_EQ(command.Execute(), 1);

    db.Connection().BeginTrans();
    EXPECT_TRUE(db.Connection().InTransaction());
    db.Connection().Execute("delete from T");
    // Rolling back restores the deleted rows, as the count below shows.
    db.Connection().RollbackTrans();
    EXPECT_FALSE(db.Connection().InTransaction());

    ado::TADOQuery query;
    query.SetConnection(&db.Connection());
    query.SQL().SetText("select Name from T order by ID");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 2);
    query.Last();
    // The last row by ID is row 2, changed by the parameterised update.
    EXPECT_EQ(query.FieldByName("Name").AsString(), "it's");

    command.SetCommandText("insert into T values(3, 'c'); insert into Nowhere values(1)");
    // A batch whose second statement names a missing table raises.
    EXPECT_THROW(command.Execute(), ado::EDatabaseError);
}

// A double-quoted name names a column or a table; one that names neither is an error, never the
// string of its name.
TEST(Connection, ADoubleQuotedNameThatIsNoColumnIsAnError) {
    TestDatabase db;
    db.Connection().Execute("create table T(ID integer, Name text); insert into T values(1, 'a')");
    ado::TADOQuery query;
    query.SetConnection(&db.Connection());
    // Double quotes around an existing column name read that column.
    query.SQL().SetText("select \"Name\" from T");
    query.Open();
    EXPECT_EQ(query.FieldByName("Name").AsString(), "a");
    query.Close();
    query.SQL().SetText("select \"Missing\" from T");
    EXPECT_THROW(query.Open(), ado::EDatabaseError);
    // In inserted values and in an index as well, an unknown double-quoted name raises rather than
    // being taken as a string.
    EXPECT_THROW(db.Connection().Execute("insert into T values(2, \"Missing\")"), ado::EDatabaseError);
    EXPECT_THROW(db.Connection().Execute("create index I on T(\"Missing\")"), ado::EDatabaseError);
}

} // namespace
