/*
 * Works out from the bookings how much a transfer or profile budget may take, and holds an entered
 * amount against it. The limits are used twice: the Money results feed cutToAvailable() while the
 * clerk is typing and checkAvailable() inside the transaction of the save.
 */
#include "accounts/logic/account_limits.h"

#include "accounts/logic/account_sums.h"
#include "accounts/logic/account_totals.h"
#include "financing/tables/bookings.h"

namespace fondara {

using namespace db;

namespace {

constexpr const char* exceeded = "Der Betrag überschreitet den verfügbaren Betrag!";

} // namespace

Money transferableAmount(Store& store, int jahr, int kpId)
{
    return hhj_fma.saldo().evaluate(sumHhjfma(store, jahr, kpId)).as<Money>();
}

Outcome checkTransferPossible(Store& store, int jahr, int kpId)
{
    const Row totals = sumHhjfma(store, jahr, kpId);
    // Outgoing transfers make `gebucht` negative: 1000 budget, 400 approved and -600 booked leave
    // 0, which is refused, as is a balance below zero.
    if (totals[hhj_fma.budget] - totals[hhj_fma.genehmigt] + totals[hhj_fma.gebucht] <= Money())
        return refuse("Der Kontensaldo ist 0, daher ist ein Kontentransfer nicht möglich!");
    return {};
}

Money undistributedBudget(Store& store, int jahr, int fmagId)
{
    const Select handedOn =
        from(bpktoprofil)
            .where(profilesOf(oneAccount(fmagId))(bpktoprofil.kp_id) && bpktoprofil.hhj_id == jahr
                   && !bpktoprofil.storniert && bpktoprofil.art_id == Buchungsart::Budget);
    const Select received = from(bpbgfmag).where(bpbgfmag.fmag_id == fmagId
                                                 && bpbgfmag.hhj_id == jahr && !bpbgfmag.storniert);
    // Budgets given back count as negative: 1000 received, with 600 and -100 handed on, leaves
    // 500. The result is below zero when more was handed on than received.
    return store.value(received, sum(bpbgfmag.betrag))
           - store.value(handedOn, sum(bpktoprofil.betrag));
}

MendedAmount madePositive(Money entered)
{
    if (entered.isNegative())
        return {-entered, {"Der Betrag muss immer positiv sein!"}};
    return {entered};
}

MendedAmount cutToAvailable(MendedAmount entered, Money available)
{
    // Messages collect, so one from madePositive() is kept. With 300 available 500 becomes 300;
    // with -20 available it becomes 0, never a negative amount.
    if (entered.amount > available)
        return {std::max(available, Money()), entered.messages << exceeded};
    return entered;
}

Outcome checkAvailable(Money amount, Money available)
{
    // Zero and negative amounts pass even if the available sum is below zero, so a budget can
    // still be given back then.
    if (amount.isPositive() && amount > available)
        return refuse(exceeded);
    return {};
}

} // namespace fondara
