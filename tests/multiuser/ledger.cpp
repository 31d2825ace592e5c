#include "multiuser/ledger.h"

namespace fondara {

using enum Deed::Kind;

QString Deed::toLine() const
{
    return QString("%1 %2 %3 %4 %5")
        .arg(int(kind))
        .arg(id)
        .arg(subject)
        .arg(amount.scaled())
        .arg(target);
}

Deed Deed::fromLine(const QString& line)
{
    const QStringList parts = line.split(' ');
    return {Kind(parts[0].toInt()), parts[1].toInt(), parts[2].toInt(),
            Money::fromScaled(parts[3].toLongLong()), parts[4].toInt()};
}

QString Ledger::apply(const Deed& deed)
{
    if (deed.kind == Approve)
        return approve(deed.id);
    if (deed.kind == Cancel || deed.kind == Delete) {
        const auto entry = entries.find(deed.id);
        if (entry == entries.end() || entry->second.isCancelled != (deed.kind == Delete))
            return "a booking was cancelled twice, or deleted while it counted";
        if (deed.kind == Delete) {
            entries.erase(entry);
        } else {
            entry->second.isCancelled = true;
            post(entry->second.deed, -entry->second.deed.amount);
        }
        return {};
    }

    if (deed.kind < Budget && !positions.at(deed.subject).isApproved)
        return "money moved in a plan that is not approved";
    if (deed.amount.isPositive() && deed.amount > limitOf(deed))
        return "a limit was overdrawn";
    entries[deed.id] = {deed};
    post(deed, deed.amount);
    return {};
}

QString Ledger::approve(int plan)
{
    for (auto& [id, position] : positions) {
        if (position.plan != plan)
            continue;
        if (std::exchange(position.isApproved, true))
            return "a plan was approved twice";
        accounts[position.profile].reserved -= position.planned;
        accounts[position.profile].approved += position.planned;
    }
    return {};
}

Money Ledger::limitOf(const Deed& deed)
{
    if (deed.kind == Transfer)
        return accounts[deed.subject].balance();
    if (deed.kind == Budget) {
        Money left = groupBudget;
        for (const auto& [profile, account] : accounts)
            left -= account.budget;
        return left;
    }
    const Position& position = positions.at(deed.subject);
    return deed.kind == Repayment ? position.paid
                                  : position.planned - position.paid - position.corrected;
}

void Ledger::post(const Deed& deed, Money amount)
{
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
            position.paid -= amount;
            move(position.profile);
        }
    }
}

int Ledger::rowsOf(const Deed& deed) const
{
    if (deed.kind == Repayment)
        return deed.target == positions.at(deed.subject).profile ? 3 : 5;
    return deed.kind == Correction || deed.kind == Transfer ? 2 : 1;
}

} // namespace fondara
