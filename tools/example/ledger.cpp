/*
 * Keeps the yearly totals of account profiles and their groups while bookings come in, and writes
 * them out at the end. The constructor opens a draft row for each profile and group in each budget
 * year; book() adds a booking and counts it into its profile's draft. close() then adds movements
 * between the accounts, grants budgets large enough for all that was drawn, and sums profiles into
 * groups and groups into the budget year. It has to be called once, after the last booking, since
 * totals are stored only there.
 */
#include "example/ledger.h"

#include "accounts/tables/account_care.h"
#include "accounts/tables/budget_year.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

using namespace db;

namespace {

constexpr int yearsWithBudgetAhead = 2;

// Adding one unit less than the step before the integer division rounds up and leaves exact
// multiples alone: with a step of 10,000, 115,000 becomes 120,000 and 120,000 stays. Meant for
// amounts that are not negative.
Money roundedUp(Money amount, Money step)
{
    return step * int((amount.scaled() + step.scaled() - 1) / step.scaled());
}

// Budgets for years ahead are dated in this January, so that they do not lie in the future by
// years.
QDate budgetDay(Workshop& shop, int year)
{
    return shop.dayAfter(QDate(std::min(year, shop.thisYear()), 1, 2), 0, 6);
}

void addToGroup(Row& groupYear, const Row& profileYear)
{
    raise(groupYear, hhj_fmag.anzfma, 1);
    raise(groupYear, hhj_fmag.budgets, profileYear[hhj_fma.budget]);
    raise(groupYear, hhj_fmag.reserviert, profileYear[hhj_fma.reserviert]);
    raise(groupYear, hhj_fmag.genehmigt, profileYear[hhj_fma.genehmigt]);
    raise(groupYear, hhj_fmag.gebucht, profileYear[hhj_fma.gebucht]);
    raise(groupYear, hhj_fmag.sperrbtrg, profileYear[hhj_fma.sperrbtrg]);
}

} // namespace

Ledger::Ledger(Workshop& shop, const Staff& staff, std::vector<Profile> profiles)
    : m_shop(shop)
    , m_staff(staff)
    , m_profiles(std::move(profiles))
{
    // The groups point into m_profiles, which must not grow or be reordered after this.
    for (const Profile& profile : m_profiles)
        m_byGroup[profile.group].push_back(&profile);
    // Fills in the years before the first one that the store already has. The loop ends only on
    // such a year, so the store needs a budget year at or after firstYear().
    for (int year = shop.firstYear(); !shop.store.find(hhj, year); ++year) {
        shop.store.insert(hhj, {{hhj.jahr, year},
                                {hhj.titel, QString::number(year)},
                                {hhj.von, QDate(year, 1, 1)},
                                {hhj.bis, QDate(year, 12, 31)}});
    }
    for (const Row& year : shop.store.rows(hhj))
        openYear(year.key());
}

void Ledger::openYear(int year)
{
    for (const Profile& profile : m_profiles) {
        const QString groupNumber = QString::number(9100 + 10 * profile.groupId);
        // Several profiles share a group, but the group has one row a year. It takes isPayable
        // from the first profile met, so all profiles of a group should agree on it.
        if (!m_groupYears.contains({profile.groupId, year})) {
            m_groupYears.emplace(IdAndYear{profile.groupId, year},
                                 m_shop.draft(hhj_fmag, {{hhj_fmag.hhj_id, year},
                                                         {hhj_fmag.fmag_id, profile.groupId},
                                                         {hhj_fmag.auszahlbar, profile.isPayable},
                                                         {hhj_fmag.ktonum, groupNumber}}));
        }
        // Group 2 and type 3 give the account number 9120.103.
        const QString number = groupNumber + u'.' + QString::number(100 + profile.typeId);
        m_profileYears.emplace(IdAndYear{profile.id, year},
                               m_shop.draft(hhj_fma, {{hhj_fma.hhj_id, year},
                                                      {hhj_fma.kp_id, profile.id},
                                                      {hhj_fma.ktonum, number}}));
        // Only payable profiles get a budget, up to two years ahead. The draft stays empty until
        // grantBudget() knows the totals.
        if (profile.isPayable && year <= m_shop.thisYear() + yearsWithBudgetAhead)
            m_budgets.emplace(IdAndYear{profile.id, year}, m_shop.draft(bpktoprofil, {}));
    }
}

const Profile& Ledger::profile(const QString& group, const QString& type) const
{
    // Group and type must both exist: at() throws for an unknown group, but the result of the
    // search is used unchecked.
    return **std::ranges::find(m_byGroup.at(group), type, &Profile::type);
}

const Profile& Ledger::anyProfile(const QString& group)
{
    return *m_shop.dice.pick(m_byGroup.at(group));
}

Row& Ledger::book(Buchungsart kind, const Profile& profile, int year, Money amount,
                  const Assignments& details)
{
    Row& booking = m_shop.add(bpktoprofil, details);
    // Set after the details, so these four values win over any in there. The booking is counted at
    // once; a later change to its amount, year or cancellation would not reach the totals.
    booking.set(bpktoprofil.art_id, kind);
    booking.set(bpktoprofil.kp_id, profile.id);
    booking.set(bpktoprofil.hhj_id, year);
    booking.set(bpktoprofil.betrag, amount);
    count(booking);
    return booking;
}

void Ledger::count(const Row& booking)
{
    // Cancelled bookings stay visible as rows but do not count.
    if (booking[bpktoprofil.storniert])
        return;
    Row& totals = m_profileYears.at({booking[bpktoprofil.kp_id], booking[bpktoprofil.hhj_id]});
    const Money amount = booking[bpktoprofil.betrag];
    switch (booking[bpktoprofil.art_id]) {
    case Buchungsart::Budget:
        return raise(totals, hhj_fma.budget, amount);
    case Buchungsart::Reservierung:
        // Reservations and approvals are booked as negative amounts and turned round here: -5,000
        // raises reserviert by 5,000, and a positive booking releases it again. The default case
        // keeps the sign, so money paid out makes gebucht negative.
        return raise(totals, hhj_fma.reserviert, -amount);
    case Buchungsart::Genehmigung:
    case Buchungsart::Korrektur:
        return raise(totals, hhj_fma.genehmigt, -amount);
    default:
        return raise(totals, hhj_fma.gebucht, amount);
    }
}

void Ledger::addMovements(const Profile& profile, int year)
{
    Dice& dice = m_shop.dice;
    // The profiles that the account windows open on have all of it.
    const bool hasAll = profile.group == grants && year == m_shop.thisYear();
    // With hasAll the dice are not thrown, here and in the tests below, and every kind of movement
    // is made, including a cancelled transfer and a lifted lock.
    if (hasAll || dice.percent(20)) {
        const QString note = "Restmittel einer abgerechneten Maßnahme";
        book(Buchungsart::Altprojekt, profile, year, dice.amount(800, 9'000),
             {{bpktoprofil.gkto_id, profile.id},
              {bpktoprofil.datum, m_shop.dayIn(year)},
              {bpktoprofil.titel, note},
              {bpktoprofil.info, note},
              {bpktoprofil.sb_id, clerk()}});
    }
    const Profile& other = anyProfile(profile.group == grants ? "Härtefonds" : grants);
    if (hasAll || dice.percent(20))
        addTransfer(profile, other, year, false);
    if (hasAll || dice.percent(4))
        addTransfer(other, profile, year, true);
    if (hasAll || dice.percent(25))
        addLock(profile, year, true);
    if (hasAll || dice.percent(10))
        addLock(profile, year, false);
}

void Ledger::addTransfer(const Profile& source, const Profile& target, int year, bool isCancelled)
{
    const Money amount = m_shop.dice.amount(2'000, 15'000);
    const Assignments both{{bpktoprofil.thhj_id, year},
                           {bpktoprofil.datum, m_shop.dayIn(year)},
                           {bpktoprofil.info, "Ausgleich zwischen den Konten"},
                           {bpktoprofil.sb_id, clerk()},
                           {bpktoprofil.storniert, isCancelled}};
    // The two bookings cancel each other out across the profiles. Their links can only be set
    // afterwards, because both carry the key of the outgoing one as buid and each names the
    // other's profile; none of these fields affects the totals.
    Row& out = book(Buchungsart::Umbuchung, source, year, -amount, both);
    Row& in = book(Buchungsart::Umbuchung, target, year, amount, both);
    const QString prefix = QString::number(year) + u'-';
    out.set({{bpktoprofil.buid, out.key()},
             {bpktoprofil.gkto_id, target.id},
             {bpktoprofil.titel, QString(prefix + target.group + " - " + target.type)}});
    in.set({{bpktoprofil.buid, out.key()},
            {bpktoprofil.gkto_id, source.id},
            {bpktoprofil.titel, QString(prefix + source.group + u'-' + source.type)}});
}

void Ledger::addLock(const Profile& profile, int year, bool isValid)
{
    const Money amount = m_shop.dice.amount(2'000, 20'000);
    m_shop.add(
        ktosperren,
        {{ktosperren.kp_id, profile.id},
         {ktosperren.hhj, year},
         {ktosperren.spa_id, m_shop.entry(lib_ktospa, isValid ? "Rücklage" : "Haushaltssperre")},
         {ktosperren.sb_id, clerk()},
         {ktosperren.von, QDate(year, 1, 1)},
         {ktosperren.bis, isValid ? QDate(year, 12, 31) : QDate(year, 3, 31)},
         {ktosperren.status, isValid ? Sperrstatus::Gueltig : Sperrstatus::NichtGueltig},
         {ktosperren.betrag, amount},
         {ktosperren.info, isValid ? "Für unvorhergesehene Schäden" : "Aufgehoben"}});
    // A lifted lock is only a record and holds back no money.
    if (isValid)
        raise(m_profileYears.at({profile.id, year}), hhj_fma.sperrbtrg, amount);
}

void Ledger::grantBudget(const Profile& profile, int year, Row booking)
{
    const Row& totals = m_profileYears.at({profile.id, year});
    // With 20,000 reserved, 50,000 approved, 10,000 locked and gebucht at -30,000, 110,000 is
    // drawn. A past year adds 5,000 and rounds up to a budget of 120,000. If more came in than
    // went out, drawn is negative and counts as zero.
    const Money drawn = totals[hhj_fma.reserviert] + totals[hhj_fma.genehmigt]
                        + totals[hhj_fma.sperrbtrg] - totals[hhj_fma.gebucht];
    const Money spare = year < m_shop.thisYear() ? 5'000_eur : m_shop.dice.amount(60'000, 180'000);
    booking.set({{bpktoprofil.art_id, Buchungsart::Budget},
                 {bpktoprofil.kp_id, profile.id},
                 {bpktoprofil.hhj_id, year},
                 {bpktoprofil.gkto_id, m_groupYears.at({profile.groupId, year}).key()},
                 {bpktoprofil.betrag, roundedUp(std::max(drawn, 0_eur) + spare, 10'000_eur)},
                 {bpktoprofil.datum, budgetDay(m_shop, year)},
                 {bpktoprofil.titel, profile.group},
                 {bpktoprofil.sb_id, clerk()}});
    count(m_shop.add(std::move(booking)));
}

void Ledger::closeGroupYear(Row groupYear, Row& wholeYear)
{
    const int year = wholeYear.key();
    const auto addBudget = [&](Money amount, const QString& title, QDate day, bool isCancelled) {
        m_shop.add(bpbgfmag, {{bpbgfmag.hhj_id, year},
                              {bpbgfmag.fmag_id, groupYear[hhj_fmag.fmag_id]},
                              {bpbgfmag.sb_id, clerk()},
                              {bpbgfmag.datum, day},
                              {bpbgfmag.betrag, amount},
                              {bpbgfmag.titel, title},
                              {bpbgfmag.storniert, isCancelled}});
        raise(groupYear, hhj_fmag.etat, isCancelled ? 0_eur : amount);
    };
    // Budgets of 430,000 give an estimate of 450,000. This year adds 75,000 on top, while the
    // cancelled 7,500 leaves etat as it is.
    if (groupYear[hhj_fmag.budgets].isPositive()) {
        addBudget(roundedUp(groupYear[hhj_fmag.budgets], 50'000_eur),
                  QString("Haushaltsansatz %1").arg(year), budgetDay(m_shop, year), false);
        if (year == m_shop.thisYear()) {
            const QDate day = m_shop.dayIn(year);
            addBudget(7'500_eur, "Nachtragshaushalt", day, true);
            addBudget(75'000_eur, "Nachtragshaushalt", day, false);
        }
    }
    // Comes after the estimates, which have only now filled etat. Groups that are not payable stay
    // out of the year's totals.
    if (groupYear[hhj_fmag.auszahlbar]) {
        raise(wholeYear, hhj.etat, groupYear[hhj_fmag.etat]);
        raise(wholeYear, hhj.budgets, groupYear[hhj_fmag.budgets]);
        raise(wholeYear, hhj.betrag4, groupYear[hhj_fmag.budgets]);
        raise(wholeYear, hhj.genehmigt, groupYear[hhj_fmag.genehmigt]);
        raise(wholeYear, hhj.gebucht, groupYear[hhj_fmag.gebucht]);
        raise(wholeYear, hhj.reserviert, groupYear[hhj_fmag.reserviert]);
        raise(wholeYear, hhj.sperrbtrg, groupYear[hhj_fmag.sperrbtrg]);
    }
    m_shop.add(std::move(groupYear));
}

void Ledger::close()
{
    // All movements have to be booked before the first budget is granted, because a transfer also
    // changes the totals of a profile in another group.
    for (const Profile& profile : m_profiles) {
        for (int year = m_shop.firstYear(); profile.isPayable && year <= m_shop.thisYear(); ++year)
            addMovements(profile, year);
    }
    for (Row wholeYear : m_shop.store.rows(hhj)) {
        const int year = wholeYear.key();
        for (const auto& [group, profiles] : m_byGroup) {
            Row& groupYear = m_groupYears.at({profiles.front()->groupId, year});
            for (const Profile* profile : profiles) {
                // The budget is counted into the profile's year first, so that the stored row and
                // the group's sums include it.
                if (const auto budget = m_budgets.find({profile->id, year});
                    budget != m_budgets.end())
                    grantBudget(*profile, year, budget->second);
                addToGroup(groupYear, m_shop.add(m_profileYears.at({profile->id, year})));
            }
            closeGroupYear(groupYear, wholeYear);
        }
        // In 2024 the years up to 2020 would be closed.
        wholeYear.set(hhj.abgeschl, year < m_shop.thisYear() - 3);
        // The constructor found or stored this year without totals, so the old row makes way for
        // the one that has them.
        m_shop.store.remove(hhj, year);
        m_shop.add(std::move(wholeYear));
    }
}

} // namespace fondara::example
