/*
 * Checks on both engines that the example data already hold the totals the program would compute
 * for them, and that an install over an installation in use is refused and changes nothing. The
 * central path is to fill the store, take a snapshot with contentsOf, run an operation that
 * rewrites derived values, take a second snapshot and expect an empty list from differences. The
 * first snapshot has to come after the fill and before the operation, or the comparison says
 * nothing. ExampleInstallation builds its data through example::install instead of filling a ready
 * store.
 */
#include "example/installation.h"

#include "accounts/logic/account_sums.h"
#include "base/clock.h"
#include "costs/tables/statements.h"
#include "financing/logic/maintenance.h"
#include "financing/logic/sums.h"
#include "financing/tables/bookings.h"
#include "objects/logic/din277_sums.h"
#include "objects/tables/din277.h"
#include "projects/tables/cost_positions.h"
#include "setup/logic/first_rows.h"
#include "shell/logic/password.h"
#include "shell/tables/users.h"
#include "support/data_test.h"
#include "support/test_installation.h"

namespace fondara {
namespace {

using example::Size;
using Contents = std::map<QString, std::vector<Row>>;

Contents contentsOf(Store& store)
{
    Contents contents;
    for (const Table* table : tablesIn(Place::Data))
        contents[table->name()] = store.rows(*table);
    return contents;
}

/// The columns in which the two differ, as "table.column".
QStringList differences(const Contents& before, const Contents& after)
{
    QStringList names;
    for (const auto& [name, rows] : before) {
        // Both maps come from contentsOf and so hold the same names; at would throw for an unknown
        // one.
        const std::vector<Row>& others = after.at(name);
        // With unequal row counts the table name alone is reported. Comparing the columns would
        // list every one of them, since equal is false for ranges of different length.
        if (rows.size() != others.size()) {
            names << name;
            continue;
        }
        for (const Field* field : findRelation(name)->fields()) {
            const auto valueOf = [&](const Row& row) { return row.value(*field); };
            // Row i is compared with row i, so the same rows in another order count as a
            // difference.
            if (!std::ranges::equal(rows, others, {}, valueOf, valueOf))
                names << name + u'.' + field->name();
        }
    }
    return names;
}

class ExampleData : public DataTest
{
protected:
    void recomputeEverything()
    {
        store->transaction([&] {
            for (const int section : store->values(from(db::bgabschnitte), db::bgabschnitte.lfdnr))
                refBauabschnitt(*store, section);
            for (const int project : store->values(from(db::bgprojekte), db::bgprojekte.lfdnr))
                sumProjekt(*store, project, true);
        });
        const Years all = Years::all();
        sumFmaHhj(*store, all);
        sumFmagHhj(*store, all);
        sumHhj(*store, all);
        // This last step covers the current year of Clock alone, unlike the sums before it, which
        // take all years.
        for (const int group : store->values(from(db::fmag), db::fmag.lfdnr))
            refHhjfmag(*store, Clock::today().year(), group);
    }
};
ON_BOTH_ENGINES(ExampleData);

TEST_P(ExampleData, RecomputingChangesNoTotal)
{
    // Each engine gets its own seed, so the two runs check different data.
    example::fill(*store, Size::Demo, engine() == Engine::Sqlite ? 1 : 2);
    const Contents before = contentsOf(*store);
    recomputeEverything();
    EXPECT_EQ(differences(before, contentsOf(*store)), QStringList());

    for (const Row& storey : store->rows(db::din277gs))
        EXPECT_TRUE(din277SumGS(*store, storey).empty());
    for (const Row& body : store->rows(db::din277bk))
        EXPECT_TRUE(din277SumBK(*store, body).empty());
    for (const Row& whole : store->rows(db::din277obj))
        EXPECT_TRUE(din277SumObj(*store, whole).empty());
}

TEST_P(ExampleData, TheMaintenanceFindsNothingToMend)
{
    example::fill(*store, Size::Demo);
    const Contents before = contentsOf(*store);
    datenpflege(*store, Years::all());
    EXPECT_EQ(differences(before, contentsOf(*store)), QStringList());
}

TEST_P(ExampleData, HasEveryStatusAndKindAndNothingOverdrawnOrPostdated)
{
    // Early in a year there is hardly room for the dates of that year.
    Clock::set(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    // The fill must follow the setting of the clock: the check below allows no booking dated after
    // 2 January 2026, the day Clock::today() then gives.
    example::fill(*store, Size::Demo);
    // A kind may occur in either log; one booking of it in bpba or bpktoprofil is enough.
    for (int kind = 1; kind <= 9; ++kind) {
        EXPECT_TRUE(store->any(db::bpba, db::bpba.art_id == Buchungsart(kind))
                    || store->any(db::bpktoprofil, db::bpktoprofil.art_id == Buchungsart(kind)))
            << kind;
    }
    for (int status = 1; status <= 4; ++status)
        EXPECT_TRUE(store->any(db::fiplakopf, db::fiplakopf.status == Planstatus(status)))
            << status;
    EXPECT_TRUE(store->any(db::kf, db::kf.gueltig && db::kf.proj_id == example::firstProject));
    EXPECT_TRUE(store->any(db::kf, !db::kf.gueltig));
    for (const db::BookingLog* log :
         std::initializer_list<const db::BookingLog*>{&db::bpba, &db::bpktoprofil}) {
        EXPECT_TRUE(store->any(*log, log->storniert));
        EXPECT_FALSE(store->any(*log, log->datum > Clock::today() || log->betrag == 0_eur));
    }
    EXPECT_FALSE(store->any(db::fiplapos, db::fiplapos.verfuegbar() < 0_eur));
    // Only rows with a budget above zero count here; one with budget 0 and a saldo of -50 would
    // pass.
    EXPECT_FALSE(
        store->any(db::hhj_fma, db::hhj_fma.budget > 0_eur && db::hhj_fma.saldo() < 0_eur));
    EXPECT_FALSE(store->any(db::hhj_fmag, db::hhj_fmag.restbudget() < 0_eur));
}

TEST_P(ExampleData, TheSeedDecides)
{
    const auto made = [&](quint64 seed) {
        const auto other = Store::create(newLocation(), Place::Data);
        setup::addFirstRows(*other);
        example::fill(*other, Size::Demo, seed);
        return contentsOf(*other);
    };
    const Contents first = made(7);
    EXPECT_EQ(differences(first, made(7)), QStringList());
    EXPECT_NE(differences(first, made(8)), QStringList());
}

class ExampleInstallation : public EngineTest
{};
ON_BOTH_ENGINES(ExampleInstallation);

TEST_P(ExampleInstallation, HasASecondUserAndIsNeverMadeOverAnother)
{
    // Must precede the install, which stores the password that matches checks below.
    password::setCost(password::Cost::Minimal);
    setup::Target target{.programFolder = folder() + "/demo"};
    if (engine() == Engine::Postgres)
        target.server = testServer();
    ASSERT_TRUE(example::install(target, "offen", Size::Demo));

    const auto data = example::openData(target.programFolder);
    const Row user = data->first(db::sysuser, db::sysuser.name == example::accountUser).value();
    EXPECT_TRUE(password::matches("offen", user[db::sysuser.pw]));
    // The right hangs on the user's level, not on the user: ulevel_id leads to the rows of
    // user_level.
    const auto holds = [&](Right right) {
        return data->any(db::user_level, db::user_level.level_id == user[db::sysuser.ulevel_id]
                                             && db::user_level.rechte_id == right);
    };
    EXPECT_TRUE(holds(Right::AccountViewer));
    EXPECT_FALSE(holds(Right::ProjectManagement));

    // The data are opened anew for the second snapshot, so it shows what the refused install left
    // behind.
    const TestInstallation inUse(folder(), engine());
    const Contents before = contentsOf(*inUse.openData());
    EXPECT_FALSE(example::install({.programFolder = inUse.home()}, "offen", Size::Demo));
    EXPECT_EQ(differences(before, contentsOf(*inUse.openData())), QStringList());
}

} // namespace
} // namespace fondara
