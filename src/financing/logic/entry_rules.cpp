/*
 * Applies an amount or mark to a `PlanEntry`, corrects what does not fit and collects the
 * messages. Negative amounts become zero in `notNegative`, after the other limits were applied.
 */
#include "financing/logic/entry_rules.h"

namespace fondara {

namespace {

Money notNegative(Money amount, QStringList& messages)
{
    if (!amount.isNegative())
        return amount;
    messages << "negativer Betrag ist nicht möglich!";
    return {};
}

} // namespace

void enterMarker(PlanEntry& entry, bool marker)
{
    entry.marker = marker;
    if (!marker)
        entry.vorschlag = {};
}

QStringList enterVorschlag(PlanEntry& entry, Money amount)
{
    QStringList messages;
    entry.vorschlag = notNegative(amount, messages);
    // A zero proposal does not take the mark away; `enterMarker` does that.
    entry.marker = entry.marker || entry.vorschlag.isPositive();
    return messages;
}

QStringList enterGenehmigt(PlanEntry& entry, Money amount, std::optional<Money> paid)
{
    QStringList messages;
    // With 500 paid and `kontrolle` at 800, an entry of 300 becomes 500, while 600 stays. An
    // amount at or above `kontrolle` is not checked against the payments.
    if (paid && amount < entry.kontrolle && amount < *paid) {
        amount = *paid;
        messages << "Betrag zu hoch, da schon ein Teil verbucht wurde!";
    }
    entry.genehmigt = notNegative(amount, messages);
    if (entry.gesperrt > entry.genehmigt) {
        entry.gesperrt = {};
        messages << "Sperrbetrag bitte neu eintragen!";
    }
    return messages;
}

QStringList enterGesperrt(PlanEntry& entry, Money amount)
{
    QStringList messages;
    if (amount > entry.genehmigt) {
        amount = entry.genehmigt;
        messages << "Sperrbetrag höher als Genehmigungsbetrag!";
    }
    entry.gesperrt = notNegative(amount, messages);
    return messages;
}

} // namespace fondara
