/*
 * Checks what opening and creating a store do to a place that is absent, prepared but empty,
 * foreign, newer or older. The fixture wraps both calls in errorOf, so tests compare kinds of
 * error, and it looks at the place itself through SQL or the file system. The tests of Location
 * need no store: they check how the files in a folder lead to a database file or a schema.
 */
#include "store/library_test.h"
#include "support/placed_things.h"
#include "support/within_a_second.h"

namespace fondara::library {
namespace {

class OpeningTest : public LibraryTest
{
protected:
    static auto opening(const Location& where, Place place = Place::Data)
    {
        return errorOf([&] { Store::open(where, place); });
    }
    static auto creating(const Location& where, Place place = Place::Data)
    {
        return errorOf([&] { Store::create(where, place); });
    }

    /// A database or schema that is there, with nothing in it.
    Location preparedLocation()
    {
        const Location where = newLocation();
        // VACUUM makes SQLite write the file, which an empty database would otherwise not have.
        runSql(where, where.server ? "CREATE SCHEMA " + where.schema : "VACUUM");
        return where;
    }
    static bool isThere(const Location& where)
    {
        // The server answers NULL when the connection's schema does not exist, and that arrives as
        // one empty text.
        return where.server ? runSql(where, "SELECT current_schema()") != QStringList{""}
                            : QFile::exists(where.file);
    }
};
ON_BOTH_ENGINES(OpeningTest);

TEST_P(OpeningTest, OpeningNeverCreatesAndAFailedCreationLeavesNothing)
{
    const Location nowhere = newLocation();
    EXPECT_EQ(opening(nowhere), Kind::Missing);
    EXPECT_FALSE(isThere(nowhere));

    // The table is not passed to create(), yet its missing key makes create() throw a logic_error
    // just because it exists. It is declared after the first checks, so they run without it.
    struct WithoutKey : Table
    {
        WithoutKey() : Table("zuletzt") {}
    } const withoutKey;
    EXPECT_THROW(Store::create(nowhere, Place::Data), std::logic_error);
    EXPECT_FALSE(isThere(nowhere));
}

TEST_P(OpeningTest, ASchemaThatAnAdministratorPreparedIsUsedButNeverDropped)
{
    const Location prepared = preparedLocation();
    // destroy() takes the store over. On the server the emptied schema stays and opening it
    // reports Missing; with SQLite the file goes.
    Store::destroy(Store::create(prepared, Place::Data));
    EXPECT_EQ(opening(prepared), Kind::Missing);
    EXPECT_EQ(isThere(prepared), engine() == Engine::Postgres);
}

TEST_P(OpeningTest, AForeignOrNewerStoreIsRefusedAndNotTouched)
{
    const Location foreign = preparedLocation();
    runSql(foreign, "CREATE TABLE kunden (name text)");
    EXPECT_EQ(opening(foreign), Kind::Foreign);
    EXPECT_EQ(creating(foreign), Kind::Foreign);
    // The foreign table must still be there, and no table of the store may have been added beside
    // it.
    EXPECT_NO_THROW(runSql(foreign, "SELECT * FROM kunden"));
    EXPECT_ANY_THROW(runSql(foreign, "SELECT * FROM buch"));

    // A sound store is foreign too when it is opened for another place than it was made for.
    EXPECT_EQ(opening(location, Place::Program), Kind::Foreign);
    runSql(location, "UPDATE fondara_schema SET version = version + 1");
    EXPECT_EQ(opening(location), Kind::TooNew);
    EXPECT_EQ(creating(location), Kind::TooNew);
    EXPECT_EQ(titles(store->rows(buch)), "A B C");
}

TEST_P(OpeningTest, AnOlderStoreIsRefusedUntilItIsBroughtUpToDate)
{
    runSql(location, "UPDATE fondara_schema SET version = version - 1");
    runSql(location, "ALTER TABLE buch DROP COLUMN preis");
    runSql(location, "DROP TABLE regal");
    EXPECT_EQ(opening(location), Kind::TooOld);

    Store::create(location, Place::Data);
    EXPECT_EQ(storedTitles(), "A B C");
    // The books had cost 10_eur; the column was made anew, so all three now read 0_eur.
    EXPECT_EQ(connect()->count(buch, buch.preis == 0_eur), 3);
    EXPECT_TRUE(connect()->hasTable(regal));
}

TEST(Location, OnAServerTheFoldersOnlyNameTheirSchemas)
{
    const QTemporaryDir folder;
    const QString home = folder.path();
    EXPECT_EQ(Location::ofData(home, home).file, home + "/mawrit.dbc");

    Server{.host = "db.example", .port = 5433, .programSchema = "bau"}.write(home);
    Location::writeDataFile(home, "bau_nord");
    EXPECT_EQ(Location::ofProgram(home).schema, "bau");
    EXPECT_EQ(Location::ofData(home, home).schema, "bau_nord");
    EXPECT_EQ(Location::ofData(home, home).server->port, 5433);
    EXPECT_EQ(Location::ofLocal(home).engine(), Engine::Sqlite);

    // This text would end a quoted name and start a statement of its own, so ofData must refuse it
    // as a schema name.
    Location::writeDataFile(home, "x\"; DROP SCHEMA bau; --");
    EXPECT_EQ(errorOf([&] { Location::ofData(home, home); }), Kind::Foreign);
}

TEST(Location, AServerFileThatIsNoFileOfItsOwnStopsTheStartAtOnceAndIsNeverWrittenThrough)
{
    const QTemporaryDir folder;
    const QString home = folder.path();
    const QString file = Server::settingsFile(home);
    const Elsewhere elsewhere;
    for (const PlacedThing& placed : placedThings(elsewhere)) {
        SCOPED_TRACE(placed.what);
        removePlaced(file);
        placed.place(file);
        // errorOf gives an empty result when nothing is thrown, so a read that succeeds fails the
        // test too.
        EXPECT_EQ(within<std::optional<Kind>>([=] { return errorOf([&] { Server::read(home); }); }),
                  std::optional(std::optional(Kind::Damaged)));
        EXPECT_TRUE(elsewhere.isUnchanged());
    }
    for (const PlacedThing& placed : placedThingsToWriteOver(elsewhere)) {
        SCOPED_TRACE(placed.what);
        removePlaced(file);
        placed.place(file);
        EXPECT_EQ(within<std::optional<Kind>>(
                      [=] { return errorOf([&] { Server{.host = "db.example"}.write(home); }); }),
                  std::optional(std::optional(Kind::ReadOnly)));
        EXPECT_TRUE(elsewhere.isUnchanged());
    }
    // The data folder's file that names the schema is read as warily.
    removePlaced(file);
    // With no server file ofData answers with a database file, so a valid one has to be in place
    // first.
    Server{.host = "db.example"}.write(home);
    for (const PlacedThing& placed : placedThings(elsewhere)) {
        SCOPED_TRACE(placed.what);
        removePlaced(Location::dataFile(home));
        placed.place(Location::dataFile(home));
        EXPECT_EQ(within<std::optional<Kind>>(
                      [=] { return errorOf([&] { Location::ofData(home, home); }); }),
                  std::optional(std::optional(Kind::Foreign)));
    }
    // As an older installation wrote it.
    removePlaced(file);
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // The quotes keep the comma inside one value and are not part of the user name.
    older.write("[Server]\nhost=db.example\nport=5433\nuser=\"bau, nord\"\n");
    older.close();
    EXPECT_EQ(Server::read(home)->user, "bau, nord");
    EXPECT_EQ(Server::read(home)->port, 5433);
}

} // namespace
} // namespace fondara::library
