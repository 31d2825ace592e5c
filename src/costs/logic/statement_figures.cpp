/*
 * Calculates on working rows in memory and never touches the store. Each position carries te, the
 * financing from gen and korr, and the nf and aktion that follow from them or are entered by hand.
 * The entry functions keep these fields consistent and set the changed flag that bookChanges
 * relies on. headFigures sums the rows, and the suggestions are worked out from those sums, so
 * they need figures that are up to date.
 */
#include "costs/logic/statement_figures.h"

#include "base/german.h"

namespace fondara {

using db::kfbalst, db::projfpp;

namespace {

const QString negativeRefused = "Negative Beträge sind nicht zulässig!";

QString number(int value)
{
    return QString::number(value);
}

// The sort is stable: positions with equal keys keep their order.
void sortByKey(std::vector<Row>& positions, const std::function<QString(const Row&)>& key)
{
    std::ranges::stable_sort(positions, [&](const Row& left, const Row& right) {
        return german::compare(key(left), key(right)) < 0;
    });
}

} // namespace

HeadFigures headFigures(const std::vector<Row>& sections, const std::vector<Row>& positions)
{
    HeadFigures figures;
    for (const Row& section : sections) {
        // Only costs and expenses depend on the mark. The positions are summed without a check,
        // since markSection removes those of an unmarked section.
        if (!section[kfbalst.marker])
            continue;
        figures.sk += section[kfbalst.sollkosten];
        figures.ta += section[kfbalst.ausgaben];
    }
    for (const Row& position : positions) {
        figures.fi += financedOf(position);
        figures.te += position[projfpp.te];
        figures.kfKorr += position[projfpp.nf];
    }
    return figures;
}

Money financedOf(const Row& position)
{
    return position[projfpp.gen] - position[projfpp.korr];
}

void derive(Row& position)
{
    // With 800 financed, te 900 gives nf 100 and a follow-up, te 700 gives -100 and a correction,
    // and te 800 gives zero and no action.
    const Money difference = position[projfpp.te] - financedOf(position);
    position.set(projfpp.nf, difference);
    position.set(projfpp.aktion, difference.isPositive()   ? aktion::nachfinanzierung
                                 : difference.isNegative() ? aktion::korrektur
                                                           : QString());
}

QString fiText(const Row& position)
{
    if (position[projfpp.new_] && position[projfpp.aktion] == aktion::nachfinanzierung)
        return "NFKF";
    // Phase 0 gives "HF", phase 2 gives "NF2".
    const int phase = position[projfpp.fiphase];
    return phase == 0 ? "HF" : "NF" + number(phase);
}

void sortBySection(std::vector<Row>& positions)
{
    sortByKey(positions, [](const Row& row) {
        return number(row[projfpp.banr]) + row[projfpp.fikonto].trimmed()
               + number(row[projfpp.fiphase]) + number(row[projfpp.hhj_id]);
    });
}

void sortByAccount(std::vector<Row>& positions)
{
    sortByKey(positions, [](const Row& row) {
        return row[projfpp.fikonto].trimmed() + number(row[projfpp.banr])
               + number(row[projfpp.fiphase]) + number(row[projfpp.hhj_id]);
    });
}

bool mayEnterIncome(const Row& position)
{
    return !(position[projfpp.new_] && position[projfpp.auszahlbar]);
}

Outcome enterIncome(Row& position, Money value)
{
    if (value.isNegative())
        return refuse(negativeRefused);
    const bool isNew = position[projfpp.new_];
    // With 800 financed on such an account, 800 is accepted and 900 refused. New positions are not
    // held to this limit.
    if (!isNew && position[projfpp.auszahlbar] && value > financedOf(position))
        return refuse("TE darf FI bei auszahlbaren Konten nicht überschreiten!");
    position.set(projfpp.te, value);
    // An existing row gets nf from the difference to its financing. A new one takes the whole
    // income as nf, and its changed flag stays as it is. Entering zero there leaves an nf that is
    // not zero, and its action, in place.
    if (!isNew) {
        derive(position);
        position.set(projfpp.changed, true);
    } else if (value.isPositive()) {
        position.set(projfpp.aktion, aktion::nachfinanzierung);
        position.set(projfpp.nf, value);
    } else if (position[projfpp.nf].isZero()) {
        position.set(projfpp.aktion, QString());
    }
    return {};
}

Outcome enterAmount(Row& position, Money value)
{
    position.set(projfpp.nf, value);
    position.set(projfpp.changed, true);
    // The sign picks the action. Here a negative amount means a repayment, whereas derive makes it
    // a correction; te is not touched.
    position.set(projfpp.aktion, value.isNegative()   ? aktion::rueckzahlung
                                 : value.isPositive() ? aktion::nachfinanzierung
                                                      : QString());
    return {};
}

bool mayChooseAction(const Row& position)
{
    if (position[projfpp.new_])
        return position[projfpp.aktion].isEmpty();
    return position[projfpp.changed] && !position[projfpp.nf].isZero();
}

void chooseAction(Row& position, const QString& code)
{
    const Money amount = position[projfpp.nf].abs();
    position.set(projfpp.aktion, code);
    // The action decides the sign, whatever it was before: -50 becomes 50 for a follow-up, and 50
    // becomes -50 for another code.
    position.set(projfpp.nf, code == aktion::nachfinanzierung ? amount : -amount);
}

Money shareAmount(const Row& position, const HeadFigures& figures)
{
    // Guards the division by the total financing.
    if (figures.fi.isZero())
        return {};
    // Example: te 900, ta 1000, fi 800 and a position financed with 400 give half of -100, so -50.
    // The limit below keeps a share from exceeding the balance.
    Money amount = (figures.te - figures.ta).shareRounded(financedOf(position), figures.fi);
    if (amount.abs() > figures.saldo().abs())
        amount = figures.saldo();
    return amount;
}

Money suggestedIncome(const Row& position, const HeadFigures& figures)
{
    // The first case that fits wins: a balance of -300 suggests 300 for a new position, while an
    // existing one with financing is offered that financing.
    if (position[projfpp.new_])
        return -figures.saldo();
    if (financedOf(position).isPositive())
        return financedOf(position);
    if (figures.saldo().isNegative())
        return figures.saldo().abs();
    return position[projfpp.te];
}

Money suggestedAmount(const Row& position, const HeadFigures& figures)
{
    return position[projfpp.new_] ? -figures.saldo() : -shareAmount(position, figures);
}

Money sectionIncome(const std::vector<Row>& positions, int sectionId)
{
    Money total;
    for (const Row& position : positions) {
        if (position[projfpp.ba_id] == sectionId)
            total += position[projfpp.te];
    }
    return total;
}

int nextRowId(const std::vector<Row>& positions)
{
    // Starts at 1 for an empty list; ids 1 and 4 give 5.
    int highest = 0;
    for (const Row& position : positions)
        highest = std::max(highest, position[projfpp.row_id]);
    return highest + 1;
}

} // namespace fondara
