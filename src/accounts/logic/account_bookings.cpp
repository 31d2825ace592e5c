/*
 * Turns booking rows that were stored empty into finished bookings and keeps the stored totals in
 * step. A save first checks the entries by themselves, then opens a transaction that reads rights,
 * accounts and available money as far as that kind of booking needs them. complete() then claims
 * the empty row, and only when this succeeds does a save insert a counter row or raise totals, so
 * saving one row twice does not count its amount twice. Old-project money and group budgets move
 * stored totals through raise(); transfers and profile budgets leave them alone.
 */
#include "accounts/logic/account_bookings.h"

#include "accounts/logic/account_limits.h"
#include "accounts/logic/account_lookups.h"
#include "accounts/logic/account_sums.h"
#include "financing/tables/bookings.h"
#include "shell/logic/users.h"

namespace fondara {

using namespace db;

namespace {

const Bpktoprofil& accountLog = bpktoprofil;

/// Writes the entries and `values` into the stored row, unless that is no longer the empty one
/// that the form began with: the maintenance or another workstation may have come between.
Outcome complete(Store& store, const Row& entered, const Column<Money>& amount,
                 const Assignments& values = {})
{
    const Table& table = *entered.relation().baseTable();
    // `values` win over the entries: a transfer typed as 250 is stored as -250, while `entered`
    // itself stays as the clerk left it.
    Row booking = entered;
    booking.set(values);
    Assignments all;
    // All fields but the key are written, so `entered` must be a full row: what it holds replaces
    // the stored value even where the clerk changed nothing.
    for (const Field* field : table.fields()) {
        if (field != &table.keyField())
            all.push_back(Assignment::untyped(*field, booking.value(*field)));
    }

    // The condition is part of the update, so no other save can slip in between check and write.
    // The first save turns the amount from 0 into, say, -250; a second one then matches no row. A
    // deleted row also gives a count of 0, hence one message for both cases.
    Predicate isEmpty = table.keyColumn() == entered.key() && amount == Money();
    // saveTransfer() gives both its rows a `buid`, so a row that is already half of a transfer is
    // refused whatever its amount.
    if (&table == &accountLog)
        isEmpty = isEmpty && accountLog.buid == 0;
    if (store.update(table, isEmpty, all) == 0)
        return conflict("Die Buchung wurde inzwischen gelöscht oder bereits gespeichert!");
    return {};
}

// Adds within the update, to the value the table holds at that moment, so no total read earlier is
// written back. A negative amount lowers the total.
void raise(Store& store, const Column<Money>& total, const Predicate& where, Money amount)
{
    const Store::Unrecorded unrecorded(store);
    store.update(*total.relation().baseTable(), where, {{total, total + amount}});
}

Predicate groupYear(int jahr, int fmagId)
{
    return hhj_fmag.hhj_id == jahr && hhj_fmag.fmag_id == fmagId;
}

Outcome checkTransferEntries(const Row& entered)
{
    const auto because = [](const char* reason) {
        return refuse(QString("Speichern ist nicht möglich, da ") + reason);
    };
    if (entered[accountLog.thhj_id] == 0)
        return because("kein Haushaltsjahr angegeben wurde!");
    if (entered[accountLog.gkto_id] == 0)
        return because("kein Gegenkonto gewählt wurde!");
    if (entered[accountLog.betrag].isZero())
        return because("kein Betrag angegeben wurde!");
    // Only both together are refused: 2024 to 2025 within one account is a valid transfer.
    // newTransfer() presets the counter account with the source, so the clerk has to change at
    // least the account or the year.
    if (entered[accountLog.thhj_id] == entered[accountLog.hhj_id]
        && entered[accountLog.gkto_id] == entered[accountLog.kp_id])
        return because("HHj und Gegenkonto gleich sind!");
    // The key of this row becomes the `buid` that links the two halves, so the row must already be
    // stored.
    if (entered.key() <= 0)
        return because("keine Buchungs-ID vorhanden ist!");
    return {};
}

// Call this after the booking is stored, since refHhjfma() reads the bookings. Without a year row
// for the profile it stops at once, and the totals of group account and year stay as they are too.
void raiseBookedTotals(Store& store, int jahr, int kpId, Money amount)
{
    // Has to be read before refHhjfma(), which overwrites `gebucht` with the sum of the bookings.
    const auto before = store.first(hhj_fma, hhj_fma.hhj_id == jahr && hhj_fma.kp_id == kpId);
    if (!before)
        return;
    // The booked total moves by this amount alone, in step with the two above it.
    const Store::Unrecorded unrecorded(store);
    refHhjfma(store, jahr, kpId);
    store.update(hhj_fma, before->key(), {{hhj_fma.gebucht, (*before)[hhj_fma.gebucht] + amount}});
    raise(store, hhj_fmag.gebucht, groupYear(jahr, getFmagId(store, kpId)), amount);
    raise(store, hhj.gebucht, hhj.jahr == jahr, amount);
}

// Saving passes the amount as booked, deleting passes it negated; both levels have to move
// together.
void raiseGroupBudget(Store& store, const Row& booking, Money amount)
{
    const int jahr = booking[bpbgfmag.hhj_id];
    raise(store, hhj_fmag.etat, groupYear(jahr, booking[bpbgfmag.fmag_id]), amount);
    raise(store, hhj.etat, hhj.jahr == jahr, amount);
}

Outcome checkBudgetEntries(const Row& entered)
{
    const Field* missing = missingBudgetEntry(entered);
    if (!missing)
        return {};
    // The type of the field picks the message, which works for both tables because each has one
    // amount, one date and one clerk among its required fields.
    if (missing->type() == Type::Money)
        return refuse("Bitte Betrag angeben!");
    return refuse(missing->type() == Type::Date ? "Bitte Datum angeben!"
                                                : "Bitte Sachbearbeiter angeben!");
}

Failure profileGone()
{
    return conflict("Das Kontenprofil wurde nicht gefunden!");
}

/// Read in the transaction of the save, so that a right taken away a moment ago counts.
Outcome checkRight(Store& store, int levelId, Right right, const char* booking)
{
    if (getREStatus(store, levelId, right))
        return {};
    return refuse(QString("Ihr Zugangslevel erlaubt keine %1!").arg(booking));
}

} // namespace

Result<Assignments> newTransfer(Store& store, int jahr, int kpId)
{
    // The refusal is passed on as the failure of the result, so the caller gets no values and has
    // no row to insert.
    if (const Outcome possible = checkTransferPossible(store, jahr, kpId); !possible)
        return possible.failure();
    return Assignments{{accountLog.art_id, Buchungsart::Umbuchung},
                       {accountLog.hhj_id, jahr},
                       {accountLog.kp_id, kpId},
                       {accountLog.gkto_id, kpId},
                       {accountLog.titel, getKpTitel(store, kpId)}};
}

// Writes two rows that add up to zero. Moving 250 from profile 7 in 2024 to profile 9 in 2025
// stores -250 for 7 in 2024 and +250 for 9 in 2025; each names the other's account and year, and
// both carry the key of the first row as `buid`.
Outcome saveTransfer(Store& store, int levelId, const Row& entered)
{
    if (const Outcome checked = checkTransferEntries(entered); !checked)
        return checked;
    const int source = entered[accountLog.kp_id];
    const int sourceYear = entered[accountLog.hhj_id];
    const int target = entered[accountLog.gkto_id];
    const int targetYear = entered[accountLog.thhj_id];
    // The sign the clerk typed does not matter; the direction comes from which row gets the minus.
    const Money amount = entered[accountLog.betrag].abs();

    return store.transaction([&]() -> Outcome {
        if (const Outcome allowed = checkRight(store, levelId, Right::TransferBooking,
                                               "Buchung zwischen auszahlbaren Finanzierungskonten");
            !allowed)
            return allowed;
        const auto sourceName = profileName(store, source);
        const auto targetName = profileName(store, target);
        if (!sourceName || !targetName)
            return profileGone();
        // Must be read before complete(): the row still counts as 0 here. With 300 available and
        // 250 to move, a reading taken afterwards would already be reduced to 50 and the transfer
        // would be refused.
        const Money available = transferableAmount(store, sourceYear, source);
        if (const Outcome covered = checkAvailable(amount, available); !covered)
            return covered;

        // The title names the other side, here year and target as in "2025-Group - Type". The
        // counter row below names the source with plain hyphens, as in "2024-Group-Type".
        const Outcome stored = complete(
            store, entered, accountLog.betrag,
            {{accountLog.betrag, -amount},
             {accountLog.buid, entered.key()},
             {accountLog.titel, QString::number(targetYear) + '-' + targetName->joined()}});
        if (!stored)
            return conflict("Fehler beim Erstellen der Hauptbuchung!");
        // The counter row is inserted complete, with accounts and years swapped. It needs no empty
        // stage because no form is editing it.
        store.insert(accountLog, {{accountLog.art_id, Buchungsart::Umbuchung},
                                  {accountLog.kp_id, target},
                                  {accountLog.hhj_id, targetYear},
                                  {accountLog.gkto_id, source},
                                  {accountLog.thhj_id, sourceYear},
                                  {accountLog.buid, entered.key()},
                                  {accountLog.betrag, amount},
                                  {accountLog.sb_id, entered[accountLog.sb_id]},
                                  {accountLog.titel,
                                   QString::number(sourceYear) + '-' + sourceName->joined("-")}});
        return {};
    });
}

Assignments newOldProjectBooking(int jahr, int kpId)
{
    return {{accountLog.art_id, Buchungsart::Altprojekt},
            {accountLog.hhj_id, jahr},
            {accountLog.kp_id, kpId},
            {accountLog.gkto_id, kpId}};
}

// The clerk chooses the receiving profile in `gkto_id`. It is copied to `kp_id`, the column by
// which the totals assign a booking to a profile, so a preset that was changed in the form does
// not linger there.
Outcome saveOldProjectBooking(Store& store, int levelId, const Row& entered)
{
    const int jahr = entered[accountLog.hhj_id];
    const int target = entered[accountLog.gkto_id];
    const Money amount = entered[accountLog.betrag].abs();
    if (amount.isZero() || jahr == 0 || target == 0)
        return refuse("Ihre Angaben sind nicht vollständig!");

    return store.transaction([&]() -> Outcome {
        if (const Outcome allowed =
                checkRight(store, levelId, Right::OldProjectBooking, "Buchung aus Altprojekten");
            !allowed)
            return allowed;
        if (!store.find(ktoprofil, target))
            return profileGone();
        const Outcome stored =
            complete(store, entered, accountLog.betrag,
                     {{accountLog.kp_id, target},
                      {accountLog.betrag, amount},
                      {accountLog.titel, oldProjectTitle(entered[accountLog.info])}});
        // The totals follow only a stored row. After a conflict the other save has already dealt
        // with them, or the row is gone.
        if (stored)
            raiseBookedTotals(store, jahr, target, amount);
        return stored;
    });
}

QString oldProjectTitle(const QString& note)
{
    constexpr int length = 75;
    // Trimmed after the cut, because cutting can leave a blank at the end.
    return cutText(note, length).trimmed();
}

// Here `gkto_id` holds the key of the group account's row for that year in `hhj_fmag`, not a
// profile as in a transfer. It is 0 when the group account has no row for the year.
Assignments newProfileBudget(Store& store, int jahr, int kpId)
{
    const Select giver = from(hhj_fmag).where(groupYear(jahr, getFmagId(store, kpId)));
    return {{accountLog.art_id, Buchungsart::Budget},
            {accountLog.hhj_id, jahr},
            {accountLog.kp_id, kpId},
            {accountLog.gkto_id, store.value(giver, hhj_fmag.lfdnr)},
            {accountLog.titel, getKpGKto(store, kpId)}};
}

Outcome saveProfileBudget(Store& store, const Row& entered)
{
    if (const Outcome checked = checkBudgetEntries(entered); !checked)
        return checked;
    return store.transaction([&]() -> Outcome {
        const int group = getFmagId(store, entered[accountLog.kp_id]);
        if (group == 0)
            return profileGone();
        // The row being saved still has amount 0, so it does not reduce what is available to
        // itself. A negative amount passes the check below and gives money back to the group
        // account.
        const Money available = undistributedBudget(store, entered[accountLog.hhj_id], group);
        if (const Outcome covered = checkAvailable(entered[accountLog.betrag], available); !covered)
            return covered;
        return complete(store, entered, accountLog.betrag);
    });
}

Assignments newGroupBudget(int jahr, int fmagId)
{
    return {{bpbgfmag.hhj_id, jahr}, {bpbgfmag.fmag_id, fmagId}};
}

Outcome saveGroupBudget(Store& store, const Row& entered)
{
    if (const Outcome checked = checkBudgetEntries(entered); !checked)
        return checked;
    return store.transaction([&] {
        const Outcome stored = complete(store, entered, bpbgfmag.betrag);
        // Skipped after a conflict, otherwise a second save of the same row would raise both
        // budgets again.
        if (stored)
            raiseGroupBudget(store, entered, entered[bpbgfmag.betrag]);
        return stored;
    });
}

void deleteGroupBudget(Store& store, int id)
{
    store.transaction([&] {
        // Read before the removal, because amount, year and group account are needed afterwards to
        // take the budget back. An id that is already gone changes nothing.
        const auto booking = store.find(bpbgfmag, id);
        if (!booking)
            return;
        store.remove(bpbgfmag, id);
        // A cancelled booking is not part of the stored budgets, so removing it must not lower
        // them. An active one of 500 lowers both by 500.
        if (!(*booking)[bpbgfmag.storniert])
            raiseGroupBudget(store, *booking, -(*booking)[bpbgfmag.betrag]);
    });
}

// The result points to a field of the global table object, not into `entered`, so it stays valid
// after the row is gone.
const Field* missingBudgetEntry(const Row& entered)
{
    using Fields = std::array<const Field*, 3>;
    // The row itself shows its table: only one from `bpbgfmag` has that amount column. The order
    // of the list decides which gap is reported first: amount, date, clerk.
    const Fields required = entered.relation().has(bpbgfmag.betrag)
                                ? Fields{&bpbgfmag.betrag, &bpbgfmag.datum, &bpbgfmag.sb_id}
                                : Fields{&accountLog.betrag, &accountLog.datum, &accountLog.sb_id};
    for (const Field* field : required) {
        if (entered.value(*field).isEmpty())
            return field;
    }
    return nullptr;
}

} // namespace fondara
