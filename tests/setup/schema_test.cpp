/*
 * Checks the declared tables and views against real stores: that they open, store, fill in
 * defaults, refuse duplicates, sort and come with their first rows. The fixture attaches a
 * program, a data and a local store to one workspace, and a table's place decides which of them a
 * test talks to. Tests set the shared selection first, since the defaults of new rows and the
 * filters of views are taken from it. The last test needs no store and looks at the declarations
 * alone.
 */
#include "accounts/tables/account.h"
#include "accounts/tables/account_care.h"
#include "accounts/tables/budget_year.h"
#include "accounts/tables/clerk_views.h"
#include "base/clock.h"
#include "costs/tables/statements.h"
#include "evaluations/tables/definitions.h"
#include "financing/tables/bookings.h"
#include "objects/tables/inventory.h"
#include "objects/tables/structure.h"
#include "projects/tables/category_links.h"
#include "projects/tables/cost_positions.h"
#include "projects/tables/filter_sets.h"
#include "projects/tables/project_views.h"
#include "projects/tables/projects.h"
#include "shell/tables/settings.h"
#include "shell/tables/texts.h"
#include "shell/tables/users.h"
#include "store/workspace.h"
#include "support/back_door.h"
#include "support/test_installation.h"

namespace fondara {
namespace {

/// A value that is not the empty one, and fits the narrowest column.
Value sampleOf(Type type)
{
    const QDate day(2026, 2, 3);
    switch (type) {
    case Type::Integer:
        return 4711;
    case Type::Flag:
        return true;
    case Type::Money:
        // Has cents, as the time below has seconds, so that a column which drops the finer part
        // fails the comparison after reading back.
        return 12.34_eur;
    case Type::Decimal:
        return 5_dec;
    case Type::Date:
        return day;
    case Type::DateTime:
        return QDateTime(day, QTime(4, 5, 6));
    case Type::Text:
        break;
    }
    // One character, but two bytes in UTF-8, so a column that mangles text beyond ASCII shows up
    // too. Text leaves the switch by its break to get here.
    return QString("ä");
}

class SchemaTest : public EngineTest
{
protected:
    SchemaTest()
    {
        workspace.attach(Place::Program, site.openProgram());
        workspace.attach(Place::Data, site.openData());
        // The program and data stores come from the installation, while the local one is created
        // afresh in the test's own folder.
        workspace.attach(Place::Local, Store::create(Location::ofLocal(folder()), Place::Local));
    }

    /// Stores a row with every column filled, and reads the relation while that row is there.
    void storeThrough(Cursor& cursor, const Table& table)
    {
        Store& store = workspace.store(table.place());
        Assignments values;
        // The first field is left out because it is the row's key, which the cursor knows once the
        // row is stored.
        for (const Field* field : table.fields() | std::views::drop(1))
            values.push_back(Assignment::untyped(*field, sampleOf(field->type())));
        cursor.append(values);
        // A failure here leaves this helper alone; the calling loop goes on with the next
        // relation.
        ASSERT_TRUE(cursor.store());

        // Read from the store and not through the cursor, so the comparison sees what was really
        // written and not values the cursor still holds.
        const Row stored = store.find(table, cursor.key()).value();
        for (const Assignment& value : values)
            EXPECT_EQ(stored.value(*value.field), sampleOf(value.field->type()));
        // Makes the relation itself read the row, which for a view exercises its own query while
        // there is something to find.
        cursor.refreshRow(stored.key());
        // Leaves the table as it was, so that relations tested later do not meet this row.
        EXPECT_EQ(store.remove(table, stored.key()), 1);
    }

    TestInstallation site{folder(), engine()};
    // Stands before the workspace, which is built on it and reads it later: tests change it after
    // construction and expect new rows to follow. Members are destroyed in reverse, so the
    // workspace goes first.
    Selection selection;
    Workspace workspace{selection};
};
ON_BOTH_ENGINES(SchemaTest);

TEST_P(SchemaTest, EveryRelationOpensAndEveryUpdatableOneStores)
{
    // Without a lower bound, an empty list of relations would let the loop below pass without
    // testing anything.
    ASSERT_GT(allRelations().size(), 100U);
    for (const Relation* relation : allRelations()) {
        SCOPED_TRACE(relation->name().toStdString());
        try {
            Cursor& cursor = workspace.open(*relation);
            // A relation without a base table cannot be stored through, so for it the test ends
            // with opening.
            if (relation->baseTable())
                storeThrough(cursor, *relation->baseTable());
        } catch (const std::exception& error) {
            // Turns an exception into a failure of this one relation, named by the trace, and lets
            // the rest be tested in the same run.
            ADD_FAILURE() << error.what();
        }
    }
}

TEST_P(SchemaTest, NewRowsTakeTheDefaultsOfTheWorkstation)
{
    using namespace db;
    // The values all differ, so a default that is taken from the wrong member of the selection
    // cannot match by chance.
    selection.nUserID = 3;
    selection.nSbId = 7;
    selection.pnAktJahr = 2027;
    selection.cUserKurz = "MK";
    const Value today = Clock::today();
    struct Case
    {
        const Table& table;
        const Field& field;
        Value expected;
    };
    for (const auto& [table, field, expected] : std::vector<Case>{
             {bpba, bpba.datum, today},
             {bpktoprofil, bpktoprofil.datum, today},
             {fiplapos, fiplapos.datum1, today},
             {bkkstsch, bkkstsch.datum, today},
             {bestand_bk, bestand_bk.datum, today},
             {bestand_gs, bestand_gs.datum, today},
             {bestand_rm, bestand_rm.datum, today},
             {bkkstsch, bkkstsch.gbnke, QString("MK")},
             {bestand_bk, bestand_bk.gbnke, QString("MK")},
             {bestand_gs, bestand_gs.gbnke, QString("MK")},
             {bestand_rm, bestand_rm.gbnke, QString("MK")},
             {bpba, bpba.sb_id, 7},
             {bpktoprofil, bpktoprofil.sb_id, 7},
             {ktosperren, ktosperren.hhj, 2027},
             {sysabfragen, sysabfragen.user_id, 3},
             {bgprojekte, bgprojekte.status, int(Projektstatus::Geplant)},
             {bpbakst, bpbakst.reart, int(Rechnungsart::Abschlag)},
         }) {
        SCOPED_TRACE(field.name().toStdString());
        Store& store = workspace.store(table.place());
        // Inserted without any assignment, so whatever the field holds afterwards is its default.
        EXPECT_EQ(store.find(table, store.insert(table))->value(field), expected);
    }

    // A lock counts in the year that it was given, so its form shows the locks of that year alone.
    Store& data = workspace.store(ktosperren.place());
    selection.nKpId = 5;
    const int lock = data.insert(ktosperren, {{ktosperren.kp_id, 5}});
    // The lock above gets 2027 by default, this one is given 2026 and the next belongs to 6
    // instead of 5. The view has to filter by both account and year to leave the first alone.
    data.insert(ktosperren, {{ktosperren.kp_id, 5}, {ktosperren.hhj, 2026}});
    data.insert(ktosperren, {{ktosperren.kp_id, 6}});
    const std::vector<Row> shown = data.rows(ktosperrenv, selection);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].key(), lock);
}

TEST_P(SchemaTest, KeysAreUniqueWhereTwoRowsWouldMeanOneThing)
{
    using namespace db;
    Store& store = workspace.store(Place::Data);
    struct Case
    {
        const Table& table;
        Assignments values;
        bool isUnique;
    };
    for (const auto& [table, values, isUnique] : std::vector<Case>{
             {hhj_fma, {{hhj_fma.hhj_id, 2026}, {hhj_fma.kp_id, 5}}, true},
             {hhj_fmag, {{hhj_fmag.hhj_id, 2026}, {hhj_fmag.fmag_id, 5}}, true},
             {ktoprofil, {{ktoprofil.fmag_id, 5}, {ktoprofil.fma_id, 6}}, true},
             {fiplakopf, {{fiplakopf.ba_id, 5}, {fiplakopf.fiphase, 1}}, false},
             {fiplapos, {{fiplapos.fp_id, 5}, {fiplapos.kp_id, 6}, {fiplapos.hhj_id, 2026}}, false},
         }) {
        SCOPED_TRACE(table.name().toStdString());
        store.insert(table, values);
        // The second insert repeats the first exactly. For a table without a unique key no error
        // may come back, so the plain cases guard against a key that is too strict.
        const auto error = errorOf([&] { store.insert(table, values); });
        EXPECT_EQ(error, isUnique ? std::optional(StoreError::Kind::Duplicate) : std::nullopt);
    }

    // A booking group is named after a row of either log, so the two never share a key.
    const int position = store.insert(fiplapos);
    const int other = store.insert(fiplapos);
    const int payout = store.insert(bpba, {{bpba.kto_id, position}});
    const int budget = store.insert(bpktoprofil);
    const int repayment = store.insert(bpba, {{bpba.kto_id, other}});
    // Rows go into the two tables in turn, and the keys must rise across both. With a counter for
    // each table, the first payout and the first budget row could both get 1.
    EXPECT_TRUE(payout < budget && budget < repayment);

    // Removing a position takes its payout along, yet the result counts the position alone. The
    // repayment hangs on the other position and the budget row on neither, so both stay.
    EXPECT_EQ(store.remove(fiplapos, position), 1);
    EXPECT_EQ(store.values(from(bpba), bpba.lfdnr), std::vector{repayment});
    EXPECT_EQ(store.count(bpktoprofil), 1);
}

TEST_P(SchemaTest, ListsKeepTheOrderThatTheirReadersNumberBy)
{
    using namespace db;
    Store& store = workspace.store(Place::Data);
    selection.nProjektId = 5;
    selection.nBaId = 6;
    const auto keys = [&](const View& view) {
        std::vector<int> all;
        for (const Row& row : store.rows(view, selection))
            all.push_back(row.key());
        return all;
    };

    // Created in the reverse of the expected order, as are the plans below, so that sorting by key
    // alone would fail.
    const int second =
        store.insert(bgabschnitte, {{bgabschnitte.proj_id, 5}, {bgabschnitte.banr, 2}});
    const int first =
        store.insert(bgabschnitte, {{bgabschnitte.proj_id, 5}, {bgabschnitte.banr, 1}});
    EXPECT_EQ(keys(vbgbma), std::vector({first, second}));

    const int followUp = store.insert(fiplakopf, {{fiplakopf.ba_id, 6}, {fiplakopf.fiphase, 1}});
    const int main = store.insert(fiplakopf, {{fiplakopf.ba_id, 6}, {fiplakopf.fiphase, 0}});
    EXPECT_EQ(keys(vfiplan), std::vector({main, followUp}));

    // By creation, whatever they hold.
    const int older =
        store.insert(kf, {{kf.proj_id, 5}, {kf.kfreihe, 2}, {kf.datum1, QDate(2026, 5, 1)}});
    // Has the lower kfreihe and the earlier date, so sorting by either of them would wrongly put
    // it first.
    const int newer =
        store.insert(kf, {{kf.proj_id, 5}, {kf.kfreihe, 1}, {kf.datum1, QDate(2025, 1, 1)}});
    EXPECT_EQ(keys(kfv), std::vector({older, newer}));
    const int link = store.insert(vk_padlk, {{vk_padlk.id_1, 2}, {vk_padlk.id_2, 1}});
    const int later = store.insert(vk_padlk, {{vk_padlk.id_1, 1}, {vk_padlk.id_2, 1}});
    EXPECT_EQ(keys(vk_padlkv), std::vector({link, later}));

    // Group accounts of one title keep the order of their creation, and so do their profiles.
    const int bau = store.insert(fmag, {{fmag.titel, "Bau"}});
    const int alt = store.insert(fmag, {{fmag.titel, "Alt"}});
    const int bau2 = store.insert(fmag, {{fmag.titel, "Bau"}});
    // Alt comes first by its title although it was created second; the two rows titled Bau fall
    // back to the order of their keys.
    EXPECT_EQ(keys(vfmaglib), std::vector({alt, bau, bau2}));
    const int z = store.insert(fmae, {{fmae.titel, "Zuschuss"}});
    const int a = store.insert(fmae, {{fmae.titel, "Anteil"}});
    const auto profile = [&](int group, int type) {
        return store.insert(ktoprofil, {{ktoprofil.fmag_id, group}, {ktoprofil.fma_id, type}});
    };
    // The profiles are created out of order on purpose. Sorting by the titles of group and type
    // alone would give altZ, bauA, bau2A, bauZ and mix the two groups called Bau; the group's key
    // has to count before the type's title.
    const int bauZ = profile(bau, z);
    const int bau2A = profile(bau2, a);
    const int bauA = profile(bau, a);
    const int altZ = profile(alt, z);
    EXPECT_EQ(keys(vktoprofil), std::vector({altZ, bauA, bauZ, bau2A}));
}

TEST_P(SchemaTest, TheFirstRowsLetAClerkStartAtOnce)
{
    using namespace db;
    Store& program = workspace.store(sysuser.place());
    Store& data = workspace.store(Place::Data);
    // Puts key and title of each row into one string, so that a shifted key fails as surely as a
    // changed title.
    const auto titles = [&](const LibraryTable& library) {
        QStringList all;
        for (const Row& row : workspace.store(library.place()).rows(library))
            all << QString("%1 %2").arg(row.key()).arg(row[library.titel]);
        return all.join('|');
    };

    const Row user = *program.find(sysuser, systemUserId);
    // Goes from the system user to his clerk through sb_id, so the two first rows must refer to
    // each other correctly.
    const Row clerk = *workspace.store(sachbear.place()).find(sachbear, user[sysuser.sb_id]);
    EXPECT_TRUE(clerk[sachbear.fat] && clerk[sachbear.fit]);
    EXPECT_EQ(user[sysuser.ulevel_id], systemLevelId);
    Store& levels = workspace.store(level.place());
    EXPECT_TRUE((*levels.find(level, systemLevelId))[level.default_]);
    EXPECT_EQ(levels.count(level, level.standard), 1);
    EXPECT_EQ(levels.count(rechte, rechte.titel == QString()), 0);
    // The system level needs one entry for each right, so a right added without its entry makes
    // the two counts differ.
    EXPECT_EQ(levels.count(user_level, user_level.level_id == systemLevelId), levels.count(rechte));
    EXPECT_GE(levels.count(rechte), 39);

    EXPECT_EQ(data.count(sysparam), 1);
    EXPECT_TRUE(workspace.store(waehrung.place()).find(waehrung, 1));
    EXPECT_EQ(workspace.store(struktur.place()).values(from(struktur), struktur.ebene).size(), 10U);
    EXPECT_EQ(titles(lib_bua), "1 Budget|2 Genehmigung|3 Auszahlung|4 Korrektur|5 Rückzahlung|"
                               "6 RZ_BA|7 Altprojekt|8 Kontentransfer|9 Reservierung");
    EXPECT_TRUE(titles(lib_wvart).startsWith("1 "));
    EXPECT_TRUE(titles(lib_bula).startsWith("1 - keines -|"));
    // Key 3 is missing here, so the keys of this list are not simply its positions.
    EXPECT_EQ(titles(lib_dmarten), "1 allgemein|2 Finanzierung|4 Kostenfeststellung");
    EXPECT_EQ(workspace.store(lib_aart.place()).values(from(lib_aart), lib_aart.lfdnr),
              std::vector({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(workspace.store(lib_gew.place()).count(lib_gew, lib_gew.default_), 1);
    for (const LibraryTable* library : std::initializer_list<const LibraryTable*>{
             &lib_sprache, &lib_texte, &lib_kokla, &lib_hzr, &lib_ktospa, &lib_kfverteiler})
        EXPECT_FALSE(titles(*library).isEmpty()) << qPrintable(library->name());

    // Throws when the table is empty, which ends the test here instead of reading a row that is
    // not there.
    const Row filterSet = workspace.store(sysfilter.place()).rows(sysfilter).at(0);
    EXPECT_EQ(filterSet[sysfilter.filtertab], "PROJEKTEV");
    EXPECT_TRUE(filterSet[sysfilter.standard]);
    EXPECT_EQ(filterSet[sysfilter.filter], "");

    Store& years = workspace.store(hhj.place());
    EXPECT_EQ(years.one(from(hhj), minimum(hhj.jahr), maximum(hhj.jahr)), std::tuple(2021, 2036));
    // 2021 to 2036 are 16 years counting both ends, so together with the bounds above this leaves
    // no gap unless a year occurs twice.
    EXPECT_EQ(years.count(hhj), 16);

    Store& themes = workspace.store(appthemen.place());
    for (const auto& [alias, code] : {std::pair{"VFIPLAN", DistributionTheme::FinancingPlan},
                                      {"KFV", DistributionTheme::FinalCostStatement},
                                      {"OBJEKTEV", DistributionTheme::General},
                                      {"PROJEKTEV", DistributionTheme::General},
                                      {"VBGBMA", DistributionTheme::General}}) {
        const auto rows = themes.rows(appthemen, appthemen.thema_o == alias);
        ASSERT_EQ(rows.size(), 1U) << alias;
        EXPECT_EQ(rows[0][appthemen.dmcode], code) << alias;
    }
    // The two exceptions are VFIPLAN and KFV from the list above; any further theme has to be a
    // general one.
    EXPECT_EQ(themes.count(appthemen, appthemen.dmcode == DistributionTheme::General),
              themes.count(appthemen) - 2);
}

TEST(Schema, NoNameIsDeclaredTwice)
{
    for (const Relation* relation : allRelations()) {
        SCOPED_TRACE(relation->name().toStdString());
        // Of two relations with one name the lookup can return just one, so the other fails this
        // comparison. The same goes for the fields within a relation.
        EXPECT_EQ(findRelation(relation->name()), relation);
        for (const Field* field : relation->fields())
            EXPECT_EQ(relation->findField(field->name()), field) << qPrintable(field->name());
    }
}

} // namespace
} // namespace fondara
