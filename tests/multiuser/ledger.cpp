/*
 * Replays deeds one at a time on plain sums and tells where the recorded outcome and the model
 * disagree. A deed is read from a line of text, apply() asks refusal() for the model's own
 * verdict, and the maps change only for a deed that was stored and that the model allows too. Each
 * verdict rests on the sums that earlier deeds left, so the order of the calls matters. Bookings
 * are kept as entries, so that a cancellation can post the same amount with the opposite sign.
 */
#include "multiuser/ledger.h"

namespace fondara {

using enum Deed::Kind;

QString Deed::toLine() const
{
    // Amounts go as scaled integers, so nothing is rounded on the way. A payout with id 12 on
    // position 3 and a scaled amount of 5000 gives "1 12 3 5000 0 0". The first number is the
    // place of the kind in the enum.
    QString line = QString("%1 %2 %3 %4 %5 %6")
                       .arg(int(kind))
                       .arg(id)
                       .arg(subject)
                       .arg(amount.scaled())
                       .arg(target)
                       .arg(int(isRefused));
    for (const Income& income : incomes)
        line += QString(" %1/%2/%3")
                    .arg(income.position)
                    .arg(income.te.scaled())
                    .arg(income.financed.scaled());
    return line;
}

Deed Deed::fromLine(const QString& line)
{
    // Expects a line as toLine() writes it, with all six leading fields. Parts from the seventh on
    // are incomes; with just six fields the list stays empty.
    const QStringList parts = line.split(' ');
    Deed deed{Kind(parts[0].toInt()), parts[1].toInt(),
              parts[2].toInt(),       Money::fromScaled(parts[3].toLongLong()),
              parts[4].toInt(),       parts[5] == "1"};
    for (const QString& part : parts.mid(6)) {
        const QStringList values = part.split('/');
        deed.incomes.push_back({values[0].toInt(), Money::fromScaled(values[1].toLongLong()),
                                Money::fromScaled(values[2].toLongLong())});
    }
    return deed;
}

QString Ledger::apply(const Deed& deed)
{
    // Worked out before anything is posted: a payout of 500 out of 500 available would look like
    // too much once it counted as paid.
    const QString why = refusal(deed);
    if (deed.isRefused)
        return why.isEmpty() ? "it was refused, though the model allows it" : QString();
    if (!why.isEmpty())
        return "it was stored, though " + why;

    if (deed.kind == Approve) {
        approve(deed.id);
    } else if (deed.kind == Cancel) {
        // The entry stays, marked, so that a second cancellation is refused and a deletion becomes
        // possible.
        Entry& entry = entries.at(deed.id);
        entry.isCancelled = true;
        post(entry.deed, -entry.deed.amount);
    } else if (deed.kind == Delete) {
        // No sum changes here: refusal() lets only a cancelled booking be deleted, and its amount
        // was taken back at that time.
        entries.erase(deed.id);
    } else if (deed.kind == Statement) {
        bookedStatements.insert(deed.id);
        for (const Deed::Income& income : deed.incomes)
            settle(income);
    } else {
        // The log holds a transfer as a pair of its absolute amount.
        Deed stored = deed;
        // A transfer of -300 from profile 1 to 2 is kept as 300: it lowers 1 and raises 2, and a
        // cancellation posts -300, which brings both back.
        if (deed.kind == Transfer)
            stored.amount = deed.amount.abs();
        entries[deed.id] = {stored};
        post(stored, stored.amount);
    }
    return {};
}

QString Ledger::refusal(const Deed& deed) const
{
    const auto entry = entries.find(deed.id);
    switch (deed.kind) {
    case Approve:
        // approve() marks all positions of a plan together, so one approved position is enough to
        // refuse.
        for (const auto& [id, position] : positions) {
            if (position.plan == deed.id && position.isApproved)
                return "the plan is approved already";
        }
        return {};
    case Cancel:
        if (entry == entries.end())
            return "there is no such booking";
        return entry->second.isCancelled ? "the booking is cancelled already" : QString();
    case Delete:
        if (entry == entries.end())
            return "there is no such booking";
        return entry->second.isCancelled ? QString() : "the booking still counts";
    case Budget: {
        if (deed.amount.isZero())
            return "a budget needs an amount";
        // With a group budget of 1000 and accounts holding 600 and 300, 100 is left: a budget of
        // 150 is refused, one of -50 is not.
        Money left = groupBudget;
        for (const auto& [profile, account] : accounts)
            left -= account.budget;
        // Giving budget back has no limit, even where cancellations have overdrawn the group.
        if (deed.amount.isPositive() && deed.amount > left)
            return "it is more than the group account has left";
        return {};
    }
    case Transfer:
    case OpenTransfer:
        return refusalOfTransfer(deed);
    case Statement:
        // It books whatever its balance; only a second booking is refused.
        return bookedStatements.contains(deed.id) ? "the statement is booked already" : QString();
    default:
        return refusalOnPosition(deed);
    }
}

QString Ledger::refusalOnPosition(const Deed& deed) const
{
    const Position& position = positions.at(deed.subject);
    if (!position.isApproved)
        return "the plan is not approved";
    // May fall below zero: with 1000 planned, a correction of -200 and 1200 paid, cancelling the
    // correction leaves -200.
    const Money available = position.planned - position.paid - position.corrected;
    switch (deed.kind) {
    case Payout:
        if (!deed.amount.isPositive())
            return "a payout needs a positive amount";
        return deed.amount > available ? "it is more than is available" : QString();
    case Correction:
        // A negative correction gives money back to the position, as much as it likes, even where
        // cancellations have overdrawn it.
        if (deed.amount.isZero())
            return "a correction needs an amount";
        if (deed.amount.isPositive() && deed.amount > available)
            return "it is more than is available";
        return {};
    default:
        if (!deed.amount.isPositive())
            return "a repayment needs a positive amount";
        return deed.amount > position.paid ? "it is more than was paid" : QString();
    }
}

QString Ledger::refusalOfTransfer(const Deed& deed) const
{
    // A profile without an account yet counts as one with zero in all its sums; the lookup must
    // not create it.
    const auto found = accounts.find(deed.subject);
    const Account source = found == accounts.end() ? Account() : found->second;
    if (deed.kind == OpenTransfer) {
        // Reserved money is left out here but counts below. With a budget of 500, all of it
        // reserved, a transfer can be opened, yet any amount is then more than the balance of 0.
        if (source.budget - source.approved + source.transferred <= Money())
            return "the account has nothing to transfer";
        return {};
    }
    // The clerk's sign does not count: a transfer always takes from its source.
    const Money amount = deed.amount.abs();
    if (amount.isZero())
        return "a transfer needs an amount";
    if (deed.target == deed.subject)
        return "source and target are the same account in the same year";
    const Money balance = source.budget - source.reserved - source.approved + source.transferred;
    return amount > balance ? "it is more than the balance of the account" : QString();
}

void Ledger::approve(int plan)
{
    for (auto& [id, position] : positions) {
        if (position.plan != plan)
            continue;
        position.isApproved = true;
        // Moving the planned amount from reserved to approved leaves the balance for transfers as
        // it was, since both are subtracted there.
        accounts[position.profile].reserved -= position.planned;
        accounts[position.profile].approved += position.planned;
    }
}

void Ledger::post(const Deed& deed, Money amount)
{
    // With the same profile as source and target the two lines cancel out, as in a repayment to
    // the position's own profile.
    const auto move = [&](int source) {
        accounts[source].transferred -= amount;
        accounts[deed.target].transferred += amount;
    };
    if (deed.kind == Budget) {
        accounts[deed.subject].budget += amount;
    } else if (deed.kind == Transfer) {
        move(deed.subject);
    } else if (Position& position = positions.at(deed.subject); deed.kind == Payout) {
        position.paid += amount;
    } else {
        position.corrected += amount;
        accounts[position.profile].approved -= amount;
        if (deed.kind == Repayment) {
            // Less paid and more corrected by the same amount leave what is available on the
            // position unchanged. The freed money ends up with the target.
            position.paid -= amount;
            move(position.profile);
        }
    }
}

// The positions of this crowd are all payable: more income than paid is paid out, less is paid
// back and corrected by what the statement saw as financed, in both logs.
void Ledger::settle(const Deed::Income& income)
{
    Position& position = positions.at(income.position);
    // Whichever branch runs, paid ends equal to the actual income; when they are equal already, no
    // row is written.
    const Money more = income.te - position.paid;
    if (more.isPositive()) {
        position.paid += more;
        statementRows += 1;
    } else if (more.isNegative()) {
        // With 800 paid, 700 actual and 750 financed as the statement saw it, paid falls by 100
        // but the correction is only 50: it follows the statement's figure, not the present one.
        const Money correction = income.financed - income.te;
        position.paid += more;
        position.corrected += correction;
        accounts[position.profile].approved -= correction;
        statementRows += 3;
    }
}

int Ledger::rowsOf(const Deed& deed) const
{
    // A repayment to another profile has the 2 rows of a transfer on top of its 3.
    if (deed.kind == Repayment)
        return deed.target == positions.at(deed.subject).profile ? 3 : 5;
    return deed.kind == Correction || deed.kind == Transfer ? 2 : 1;
}

} // namespace fondara
