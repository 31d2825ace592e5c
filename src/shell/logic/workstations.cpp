#include "shell/logic/workstations.h"

#include "base/clock.h"
#include "base/german.h"
#include "shell/logic/reorganisation.h"
#include "shell/tables/workstations.h"

namespace fondara {

namespace {

using db::approtokoll;

constexpr int filterNumberWidth = 8;

Store& programStore(App& app)
{
    return app.workspace().store(Place::Program);
}

QString lockName(int workstation)
{
    return QString("workstation %1").arg(workstation);
}

bool runsElsewhere(App& app, int workstation)
{
    return programStore(app).isLockedByOther(lockName(workstation));
}

QString networkKey(const QString& name)
{
    return german::upper(cutText(name.trimmed(), approtokoll.netzinfo.width()));
}

/// 0 when there is none and no number is free.
int findOrAddNumber(Store& program, const QString& netUser)
{
    for (const Row& row : program.rows(approtokoll)) {
        if (networkKey(row[approtokoll.netzinfo]) == netUser)
            return row[approtokoll.apnr];
    }
    const int number = getNextApId(program);
    if (number > 0)
        program.insert(approtokoll, {{approtokoll.apnr, number}, {approtokoll.netzinfo, netUser}});
    return number;
}

/// Logs off those of the workstations `which` that are marked as logged on and do not run.
void logOffEnded(App& app, const Predicate& which)
{
    Store& program = programStore(app);
    const auto findEnded = [&] {
        auto numbers = program.values(from(approtokoll).where(approtokoll.angemldt && which),
                                      approtokoll.apnr);
        std::erase_if(numbers, [&](int number) { return runsElsewhere(app, number); });
        return numbers;
    };
    if (findEnded().empty())
        return;
    // Looked at again inside the transaction, where none of them can log on meanwhile.
    program.transaction([&] {
        for (const int number : findEnded()) {
            program.update(approtokoll, approtokoll.apnr == number,
                           {{approtokoll.angemldt, false}});
            app.refreshApplProt(
                QString("Abmeldung von AP: %1 erzwungen durch AP: %2").arg(number).arg(app.nApId));
            orderReOrg(app.data());
        }
    });
}

} // namespace

Outcome identifyWorkstation(App& app)
{
    Store& program = programStore(app);
    app.cNetUser = networkKey(app.cNetUser);
    if (app.cNetUser.isEmpty())
        return refuse("Der Netzwerkbenutzer dieses Arbeitsplatzes ist nicht bekannt!");

    app.nApId = program.transaction([&] { return findOrAddNumber(program, app.cNetUser); });
    if (app.nApId <= 0)
        return refuse("Für diesen Arbeitsplatz ist keine Arbeitsplatz-ID frei!");
    app.workstationLock = program.tryLock(lockName(app.nApId));
    if (!app.workstationLock)
        return conflict(QString("Arbeitsplatz-ID ist schon aktiv:%1").arg(app.nApId, 4));

    program.update(approtokoll, approtokoll.apnr == app.nApId,
                   {{approtokoll.start, Clock::now()}, {approtokoll.refresh, Clock::now()}});
    app.nApplPhase = StartPhase::Identified;
    return {};
}

void anAbmeldung(App& app, bool logOn)
{
    Store& program = programStore(app);
    Assignments values{{approtokoll.angemldt, logOn},
                       {approtokoll.userid, app.nUserID},
                       {approtokoll.refresh, Clock::now()}};
    if (logOn)
        values.push_back({approtokoll.start, Clock::now()});
    program.transaction([&] {
        // The row can have been deleted in the options while nobody was logged on here.
        if (!workstationRow(app)) {
            program.insert(approtokoll,
                           {{approtokoll.apnr, app.nApId}, {approtokoll.netzinfo, app.cNetUser}});
        }
        program.update(approtokoll, approtokoll.apnr == app.nApId, values);
    });
    if (logOn)
        appLw(app);
    app.refreshApplProt(logOn ? "Anmeldung" : "Abmeldung");
}

int countRunningWorkstations(App& app)
{
    const auto others = programStore(app).values(
        from(approtokoll).where(approtokoll.apnr != app.nApId).distinct(), approtokoll.apnr);
    return 1 + int(std::ranges::count_if(others, [&](int n) { return runsElsewhere(app, n); }));
}

int getApSumme(App& app, bool atStart)
{
    if (atStart && onceOnly(app)) {
        app.msgBox(QString("Das Programm wurde unter folgender Arbeitsplatz-ID schon gestartet:%1")
                       .arg(app.nApId, 4));
        return 0;
    }
    logOffEnded(app, atStart ? Predicate() : approtokoll.apnr != app.nApId);
    return countRunningWorkstations(app);
}

bool onceOnly(App& app)
{
    return runsElsewhere(app, app.nApId);
}

bool chkApUser(App& app, int userId)
{
    if (userId == app.nUserID)
        return false;
    const Predicate theirs = approtokoll.userid == userId && approtokoll.apnr != app.nApId;
    logOffEnded(app, theirs);
    return !programStore(app).any(approtokoll, approtokoll.angemldt && theirs);
}

int getNextApId(Store& program)
{
    const auto taken = program.values(from(approtokoll), approtokoll.apnr);
    for (int number = 1; number <= highestWorkstation; ++number) {
        if (std::ranges::find(taken, number) == taken.end())
            return number;
    }
    return 0;
}

int filterPos(App& app, bool store, const QString& filterTab, int position)
{
    const std::optional<Row> row = workstationRow(app);
    if (!row)
        return position;
    QString memo = (*row)[approtokoll.filter];
    const qsizetype place = memo.indexOf(filterTab);
    if (!store)
        return place < 0 ? position : memo.mid(place + filterTab.size(), filterNumberWidth).toInt();

    const QString entry = filterTab + QString::number(position).rightJustified(filterNumberWidth);
    memo = place < 0 ? memo.trimmed() + entry : memo.replace(place, entry.size(), entry);
    programStore(app).update(approtokoll, row->key(), {{approtokoll.filter, memo}});
    return position;
}

void appLw(App& app)
{
    using db::applw;
    app.gaAPPLW.clear();
    for (const Row& row :
         programStore(app).rows(applw, applw.apnr == app.nApId && applw.laufwerk != ""))
        app.gaAPPLW.append(row[applw.laufwerk].trimmed());
}

std::optional<Row> workstationRow(App& app)
{
    if (!app.workspace().hasStore(Place::Program))
        return {};
    return programStore(app).first(approtokoll, approtokoll.apnr == app.nApId);
}

} // namespace fondara
