/*
 * Reads the lookups and views of the accounts through the fixture's three profiles and compares
 * the rows and their order. Most cases pass a Selection, which supplies the parameters of a view
 * such as clerk, profile or year. The last case moves the clock and repeats the set-up, to see
 * which rows are added.
 */
#include "accounts/logic/account_lookups.h"
#include "accounts/logic/accounts_test.h"
#include "accounts/tables/clerk_views.h"
#include "accounts/tables/first_rows.h"
#include "accounts/tables/section_list.h"
#include "base/clock.h"

namespace fondara {
namespace {

using namespace db;

class AccountViewsTest : public AccountsTest
{
protected:
    // Takes one column from every row and keeps the view's order, so that comparing the vectors
    // checks sorting and duplicates as well.
    template<class T>
    std::vector<T> read(const View& view, const Selection& chosen, const Column<T>& column)
    {
        std::vector<T> all;
        for (const Row& row : store->rows(view, chosen))
            all.push_back(row[column]);
        return all;
    }
};
ON_BOTH_ENGINES(AccountViewsTest);

TEST_P(AccountViewsTest, LookupsNameAProfileAndTolerateAnUnknownOne)
{
    const int type = store->value(from(fmae).where(fmae.titel == "Spenden"), fmae.lfdnr);
    EXPECT_EQ(getKpId(*store, dritte, type), spenden);
    EXPECT_EQ(getKpId(*store, bau, type), 0);
    const auto lookUp = [&](int id) {
        return std::tuple(getFmagId(*store, id), getKpTitel(*store, id), getKpGKto(*store, id),
                          getKpStatus(*store, id));
    };
    EXPECT_EQ(lookUp(spenden), std::tuple(dritte, "Dritte - Spenden", "Dritte", false));
    // An unknown id gives 0 and empty texts, but a status of true, the opposite of what "Spenden"
    // has.
    EXPECT_EQ(lookUp(99), std::tuple(0, "", "", true));
}

TEST_P(AccountViewsTest, ProfilesAreListedByNameAndByTheClerksRights)
{
    EXPECT_EQ(read(fmagktos, {}, fmagktos.exp_2),
              std::vector<QString>({"Bau - Kirchen", "Bau - Orgeln"}));
    // "Bau" comes before "Dritte", and within it both profiles of one year before those of the
    // next. "Orgeln" was inserted before "Kirchen", so this is not the order of creation.
    EXPECT_EQ(read(kplst1v, {.nJahrMin = 2026, .nJahrMax = 2027}, hhj_fma.kp_id),
              std::vector({kirchen, orgeln, kirchen, orgeln, spenden, spenden}));

    const int clerk = store->insert(sachbear);
    store->insert(kprechte, {{kprechte.kp_id, orgeln}, {kprechte.sb_id, clerk}});
    // One row for each of the 16 budget years, for the single profile that the clerk has been
    // given.
    EXPECT_EQ(read(sbkpviewlst, {.nSbId = clerk}, hhj_fma.kp_id), std::vector(16, orgeln));
    // With this flag the clerk sees all three profiles, without further rows in kprechte.
    store->update(sachbear, clerk, {{sachbear.fit, true}});
    EXPECT_EQ(read(sbkpviewlst, {.nSbId = clerk}, hhj_fma.kp_id).size(), 3u * 16);
}

TEST_P(AccountViewsTest, TheSectionListHoldsTheBindingPlansOfTheProfileAndYear)
{
    // Stores a section with planned costs of 9, one plan for it, and a position of 100 for each
    // pair of profile and year.
    const auto addPlan = [&](Planstatus status, bool reserved, Money actualCost,
                             const std::vector<std::pair<int, int>>& positions) {
        const int section = store->insert(
            bgabschnitte, {{bgabschnitte.sollkosten, 9_eur}, {bgabschnitte.istkosten, actualCost}});
        const int plan = store->insert(fiplakopf, {{fiplakopf.ba_id, section},
                                                   {fiplakopf.status, status},
                                                   {fiplakopf.reserviert, reserved}});
        for (const auto& [profile, year] : positions)
            store->insert(fiplapos, {{fiplapos.fp_id, plan},
                                     {fiplapos.ba_id, section},
                                     {fiplapos.kp_id, profile},
                                     {fiplapos.hhj_id, year},
                                     {fiplapos.genehmigt, 100_eur}});
    };
    using enum Planstatus;
    addPlan(Abgerechnet, false, 12_eur, {{kirchen, 2026}, {spenden, 2026}, {orgeln, 2027}});
    addPlan(Planung, true, 0_eur, {{kirchen, 2026}});
    // Neither reserved nor past planning, so it is not binding and its positions count nowhere.
    addPlan(Planung, false, 0_eur, {{kirchen, 2026}, {orgeln, 2026}});
    addPlan(Genehmigt, false, 0_eur, {{kirchen, 2027}, {orgeln, 2026}});

    const Selection chosen{.nKpId = kirchen, .pnAktJahr = 2026};
    // The first plan shows its actual costs of 12, the second the planned 9, as it has no actual
    // costs. The fourth has "Kirchen" in 2027 only and is not listed.
    EXPECT_EQ(read(kp_ba_list, chosen, kp_ba_list.hstk), std::vector({12_eur, 9_eur}));
    EXPECT_EQ(read(kp_ktosum, chosen, kp_ktosum.kp_id), std::vector({kirchen, spenden}));
    // "Kirchen" has 100 in each of the two listed plans. "Spenden" appears because it shares the
    // first one; "Orgeln" has its position there in 2027.
    EXPECT_EQ(read(kp_ktosum, chosen, kp_ktosum.genehmigt), std::vector({200_eur, 100_eur}));
}

TEST_P(AccountViewsTest, ALaterSetUpAddsTheNewYearsWithTheirAccounts)
{
    Clock::set(QDateTime(QDate(2028, 1, 2), QTime(8, 0)));
    addAccountsRows(*store);
    // The second run must add nothing, or the counts below would be too high.
    addAccountsRows(*store);
    EXPECT_EQ(store->one(from(hhj), minimum(hhj.jahr), maximum(hhj.jahr)), std::tuple(2021, 2038));
    // 2021 to 2038 are 18 years, for three profiles; of the groups, just "Bau" is payable.
    EXPECT_EQ(store->count(hhj_fma), 3 * 18);
    EXPECT_EQ(store->count(hhj_fmag, hhj_fmag.auszahlbar), 18);
    EXPECT_EQ(store->count(kvtree), 1);
}

} // namespace
} // namespace fondara
