/*
 * Compares three ways of filling the stored totals of profiles, group accounts and budget years:
 * the batch over many years, the recomputation of one account, and the rebuild from the bookings.
 * Group totals read the stored profile totals, and year totals the stored group totals, so the
 * levels must be summed from the bottom up. The fixture sets up one mixture of bookings and locks,
 * from which the expected amounts are derived.
 */
#include "accounts/logic/account_sums.h"

#include "accounts/logic/accounts_test.h"
#include "store/statistics.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

class AccountSumsTest : public AccountsTest
{
protected:
    AccountSumsTest()
    {
        fund(bau, 5000.50_eur);
        // The 77 are cancelled and must not appear in any sum; the same goes for the 7 that
        // accompany every booking of "Kirchen" below.
        store->update(bpbgfmag, fund(bau, 77_eur), {{bpbgfmag.storniert, true}});
        for (const auto& [kind, amount] : {std::pair{Budget, 1000_eur},
                                           {Genehmigung, -400_eur},
                                           {Genehmigung, -100_eur},
                                           {Korrektur, 50_eur},
                                           {Umbuchung, 200_eur},
                                           {Reservierung, -300_eur}}) {
            book(kirchen, kind, amount);
            store->update(bpktoprofil, book(kirchen, kind, 7_eur), {{bpktoprofil.storniert, true}});
        }
        lock(kirchen, 25.49_eur);
        // A valid lock counts in its budget year, whatever its dates say.
        store->update(ktosperren, ktosperren.hhj == 2026,
                      {{ktosperren.von, QDate(2024, 1, 1)}, {ktosperren.bis, QDate(2024, 12, 31)}});
        // The next three lines must stay out of the totals for 2026: a lock that is not valid, and
        // a lock and a budget of 2027.
        lock(kirchen, 9_eur, Sperrstatus::NichtGueltig);
        lock(kirchen, 8_eur, Sperrstatus::Gueltig, 2027);
        book(kirchen, Budget, 6_eur, 2027);
        book(orgeln, Umbuchung, -252.50_eur);
        book(orgeln, Altprojekt, 50_eur);
        book(spenden, Genehmigung, -900_eur);
    }

    void sumAll(Years years)
    {
        sumFmaHhj(*store, years);
        sumFmagHhj(*store, years);
        sumHhj(*store, years);
    }

    // Outgoing kinds are booked as negative amounts and summed as positive ones: 300 reserved, and
    // 400 + 100 - 50 = 450 approved.
    const std::vector<Money> ofKirchen{1000_eur, 300_eur, 450_eur, 200_eur, 25.49_eur};
    // The fourth amount joins both profiles: 200 - 252.50 + 50 = -2.50. The 1000 are the profile
    // budgets, beside the group's own 5000.50.
    const std::vector<Money> ofBau{5000.50_eur, 300_eur, 450_eur,  -2.50_eur,
                                   1000_eur,    0_eur,   25.49_eur};
};
ON_BOTH_ENGINES(AccountSumsTest);

TEST_P(AccountSumsTest, TheBatchSumsEachLevelAndRoundsTheYear)
{
    // A stale total without any booking behind it; the batch has to set it back to 0.
    store->update(hhj_fma, profileYear(orgeln, 2025).key(), {{hhj_fma.budget, 1_eur}});
    sumAll({2025, 2026});

    EXPECT_EQ(amounts(profileYear(kirchen)), ofKirchen);
    EXPECT_EQ(profileYear(orgeln)[hhj_fma.gebucht], -202.50_eur);
    EXPECT_EQ(profileYear(orgeln, 2025)[hhj_fma.budget], 0_eur);
    // The 6 booked in 2027 lie outside the years summed.
    EXPECT_EQ(profileYear(kirchen, 2027)[hhj_fma.budget], 0_eur);
    EXPECT_EQ(amounts(groupYear(bau)), ofBau);
    EXPECT_EQ(groupYear(bau)[hhj_fmag.anzfma], 0);
    EXPECT_EQ(groupYear(dritte)[hhj_fmag.genehmigt], 900_eur);
    // Whole euros, halves away from zero: 5000.50 becomes 5001 and -2.50 becomes -3. The 900
    // approved on "Dritte" are missing because that group is not payable.
    EXPECT_EQ(amounts(year()),
              std::vector({5001_eur, 1000_eur, 450_eur, 1000_eur, -3_eur, 300_eur, 25_eur}));
}

TEST_P(AccountSumsTest, ALevelReadsTheStoredLevelBelowInAFewUnrecordedStatements)
{
    // Run before the profile level on purpose: the group's own budget is there, but the profile
    // budgets are still 0, as nothing has been stored below.
    sumFmagHhj(*store, Years::all());
    EXPECT_EQ(groupYear(bau)[hhj_fmag.etat], 5000.50_eur);
    EXPECT_EQ(groupYear(bau)[hhj_fmag.budgets], 0_eur);

    store->setChangeHook([](const auto& changes) { EXPECT_TRUE(changes.empty()); });
    const qint64 before = statistics().statements;
    sumAll(Years::all());
    // The limit covers all three levels over all years, so a statement per account or year would
    // break it.
    EXPECT_LE(statistics().statements - before, 12);
}

TEST_P(AccountSumsTest, TheFormsRecomputeOneAccountAndKeepTheCents)
{
    // Returns the sums without storing them, as the next line shows.
    EXPECT_EQ(amounts(sumHhjfma(*store, 2026, kirchen)), ofKirchen);
    EXPECT_EQ(profileYear(kirchen)[hhj_fma.budget], 0_eur);

    refHhjfma(*store, 2026, kirchen);
    EXPECT_EQ(amounts(profileYear(kirchen)), ofKirchen);
    EXPECT_EQ(profileYear(orgeln)[hhj_fma.gebucht], 0_eur);

    // From here upwards in order, since each step reads what the one before has stored.
    refHhjfmaOfGroup(*store, 2026, bau);
    refHhjfmag(*store, 2026, bau);
    refHhj(*store, 2026);
    EXPECT_EQ(profileYear(spenden)[hhj_fma.genehmigt], 0_eur);
    EXPECT_EQ(amounts(groupYear(bau)), ofBau);
    EXPECT_EQ(groupYear(bau)[hhj_fmag.anzfma], 2);
    EXPECT_EQ(amounts(year()), std::vector({5000.50_eur, 1000_eur, 450_eur, 1000_eur, -2.50_eur,
                                            300_eur, 25.49_eur}));
}

TEST_P(AccountSumsTest, TheYearFormMendsThePeriod)
{
    using Period = std::pair<QDate, QDate>;
    const QDate first(2026, 1, 1), may(2026, 5, 1), last(2026, 12, 31), next(2027, 2, 1);
    // An empty start or end becomes the first or last day of the year, and reversed dates are
    // swapped. In the third case the empty end becomes 31 December 2026, which lies before 1
    // February 2027, so the two change places. An end outside the year is left alone.
    for (const auto& [stored, mended] :
         std::vector<std::pair<Period, Period>>{{{}, {first, last}},
                                                {{last, may}, {may, last}},
                                                {{next, {}}, {last, next}},
                                                {{may, next}, {may, next}}}) {
        store->update(hhj, 2026, {{hhj.von, stored.first}, {hhj.bis, stored.second}});
        refHhj(*store, 2026);
        EXPECT_EQ(Period(year()[hhj.von], year()[hhj.bis]), mended);
    }
}

TEST_P(AccountSumsTest, ARebuildGoesDownToTheBookingsOfPayableAccounts)
{
    rebuildHhj(*store, 2026);
    // Unlike after refHhj(), the reserved and locked amounts of the year come out as 0 here.
    EXPECT_EQ(amounts(year()),
              std::vector({5000.50_eur, 1000_eur, 450_eur, 1000_eur, -2.50_eur, 0_eur, 0_eur}));
    EXPECT_EQ(profileYear(spenden)[hhj_fma.genehmigt], 0_eur);

    rebuildHhjfma(*store, 2027, kirchen);
    refFmaprofil(*store, bau);
    refFmag(*store, bau);
    // The group's total spans the years: 1000 from 2026 and 6 from 2027.
    EXPECT_EQ(amounts(*store->find(fmag, bau)),
              std::vector({1006_eur, 300_eur, 450_eur, -2.50_eur, 0_eur}));
}

TEST_P(AccountSumsTest, PackingDeletesTheYearsOfBrokenProfiles)
{
    const int sound = addProfile(bau, "Glocken");
    // The fixture added its year rows before this profile existed.
    addProfileYears(*store);
    // Each removal breaks another profile: "Spenden" loses its group, "Orgeln" its own row and
    // "Kirchen" its type.
    store->remove(fmag, dritte);
    store->remove(ktoprofil, orgeln);
    store->remove(fmae, fmae.titel == "Kirchen");
    packVe2fma(*store);
    EXPECT_EQ(store->values(from(hhj_fma).distinct(), hhj_fma.kp_id), std::vector{sound});
}

} // namespace
} // namespace fondara
