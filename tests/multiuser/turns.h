#pragma once

#include "base/clock.h"
#include "shell/tables/protocols.h"
#include "support/child_process.h"
#include "support/site_test.h"

namespace fondara {

/// A number from the environment, as FONDARA_COMMANDS, else `usual`.
inline int setting(const char* name, int usual)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : usual;
}

/// The body of a workstation process of the multi-user tests: `arguments` are the installation,
/// the number of the workstation (also the seed of its clerk) and how many commands it gives. It
/// tells the parent each command that wrote something as "turn:deed" when all are done; a fault
/// ends it with exit code 1. The change hook runs just before the commit, so the key that it draws
/// is the transaction's turn, and a command without a turn wrote nothing.
template<class Clerk>
void playTurns(const QStringList& arguments, const QString& workstationPrefix)
{
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));
    QuietWorkstation workstation(arguments[0], workstationPrefix + arguments[1]);
    if (workstation.start() != StartResult::Running)
        throw std::runtime_error(workstation.boxes.join('\n').toStdString());
    Store& store = workstation.data();
    int turn = 0;
    store.setChangeHook([&](const std::vector<Change>&) { turn = store.insert(db::applprot); });

    Clerk clerk(store, arguments[1].toULongLong());
    tellParent("ready");
    waitForParent();
    QStringList deeds;
    for (int left = arguments[2].toInt(); left > 0; --left) {
        turn = 0;
        if (const auto deed = clerk.act(); deed && turn > 0)
            deeds << QString::number(turn) + ':' + deed->toLine();
    }
    tellParent(deeds.join(';'));
}

/// Starts `workstations` processes of the child program `program` on the installation in `home`,
/// lets them begin at the same moment, and gives what they did by turn. FONDARA_SEED chooses
/// their course.
template<class Deed>
std::map<int, Deed> runCrowd(const char* program, const QString& home, int workstations,
                             int commandsEach)
{
    std::vector<std::unique_ptr<ChildProcess>> crowd;
    for (int number = 0; number < workstations; ++number) {
        const int seed = setting("FONDARA_SEED", 1) * 100 + number;
        crowd.push_back(std::make_unique<ChildProcess>(
            program, QStringList{home, QString::number(seed), QString::number(commandsEach)}));
    }
    for (const auto& child : crowd)
        EXPECT_EQ(child->readLine(), "ready");
    for (const auto& child : crowd)
        child->writeLine();
    std::map<int, Deed> byTurn;
    for (const auto& child : crowd) {
        for (const QString& told : child->readLine(-1).split(';', Qt::SkipEmptyParts))
            byTurn.emplace(told.section(':', 0, 0).toInt(), Deed::fromLine(told.section(':', 1)));
        EXPECT_EQ(child->exitCode(), 0) << "a fault has reached a clerk";
    }
    return byTurn;
}

} // namespace fondara
