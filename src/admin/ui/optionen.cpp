/*
 * Runs the options window, whose twelve tabs share one set of record actions. The constructor
 * opens all views and builds the pages, init refuses the window if a view failed, and queryUnload
 * and unload end it. In between, new, copy, save, revert, delete and print ask tab() for the page
 * in front and then write that tab's table directly, hand over to FormLu after choosing its table,
 * or refuse with a message. Several cursors stay open after the window, so unload also leaves
 * their filters as the rest of the program expects to find them.
 */
#include "admin/ui/optionen.h"

#include "accounts/tables/budget_year.h"
#include "admin/ui/options_lists.h"
#include "evaluations/tables/reports.h"
#include "framework/forms.h"
#include "shell/logic/access_levels.h"
#include "shell/logic/users.h"
#include "shell/logic/workstations.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "shell/tables/protocols.h"
#include "shell/tables/settings.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"

namespace fondara {

namespace {

constexpr auto noNewRow = "Eine Neuanlage ist auf dieser Seite nicht möglich!";

/// Opens every table and view of the window in the order in which a failure names them, and
/// gives the settings, the first of the members.
Cursor& openTabs(OpenViews& views)
{
    for (const Relation* relation : std::initializer_list<const Relation*>{
             &db::aeprotokoll, &db::approtokoll, &db::applprot, &db::syspfade, &db::sysuserv,
             &db::applw, &db::errorlog, &db::sysparam, &db::aptransfv, &db::lib_sprachev,
             &db::levelv, &db::rechtev, &db::sachbearv, &db::applrepsv, &db::waehrungv})
        views.open(*relation);
    return views.open(db::sysparam);
}

} // namespace

// Whether the users are already open has to be asked before openTabs opens them. Members are
// initialised in the order of their declaration, so m_closesUsers must stay declared ahead of
// m_views and m_sysparam.
Optionen::Optionen(Desk& desk, const Arguments&)
    : FormLu(desk, "frmOptionen", "Optionen")
    , m_closesUsers(!app().workspace().find(db::sysuserv))
    , m_views(app())
    , m_sysparam(openTabs(m_views))
    , m_approtokoll(m_views.open(db::approtokoll))
    , m_applw(m_views.open(db::applw))
    , m_syspfade(m_views.open(db::syspfade))
    , m_sysuserv(m_views.open(db::sysuserv))
    , m_levelv(m_views.open(db::levelv))
    , m_rechtev(m_views.open(db::rechtev))
    , m_applrepsv(m_views.open(db::applrepsv))
    , m_aeprotokoll(m_views.open(db::aeprotokoll))
    , m_errorlog(m_views.open(db::errorlog))
    , m_aptransfv(m_views.open(db::aptransfv))
    , m_applprot(m_views.open(db::applprot))
    , m_programs(app().workspace().open(db::extproglist))
{
    lModal = isCentred = true;
    designedSize = {1180, 540};
    // Skipped when a view could not be opened; init then reports the failure and ends the window.
    if (m_views.failed().isEmpty()) {
        for (Cursor* shared :
             {&m_aeprotokoll, &m_approtokoll, &m_applw, &m_syspfade, &m_errorlog, &m_applprot})
            shared->requery(); // what other workstations have written meanwhile
    }
    m_syspfade.setFilter({});
    m_aeprotokoll.setFilter({});
    m_applprot.setFilter({});
    m_errorlog.setFilter({});

    // Sorted ascending, so the first and last entries give the range offered for the data
    // maintenance. Without any budget year both limits stay 0, and startReorganisation then leaves
    // the maintenance out.
    m_years = app().data().values(
        from(db::hhj).where(db::hhj.geloescht == false).orderBy({db::hhj.jahr}), db::hhj.jahr);
    if (!m_years.empty()) {
        m_firstYear = m_years.front();
        m_lastYear = m_years.back();
    }

    // The pages must stand in the order of the Tab enum, because the actions compare the number of
    // the page in front with its values. Moving a page here without moving its enum value would
    // route, say, a deletion to another tab's table.
    m_pages =
        &pageFrame("pfOpt", {settingsPage(), loginProtocolPage(), workstationPage(), usersPage(),
                             pathsPage(), levelsPage(), reportsPage(), reorganisationPage(),
                             changeProtocolPage(), errorLogPage(), mobilePage(), activityPage()});
    VBox{m_pages->tabRows(), weighted(1, *m_pages)}.attachTo(this);
}

bool Optionen::init()
{
    // unload is called by hand so that the views which did open are closed again before the window
    // is refused.
    if (!m_views.report()) {
        unload();
        return false;
    }
    chkDefaUser(app());
    m_programs.assign(programRows(app()));
    m_aeprotokoll.last();
    m_applprot.last();
    m_errorlog.last();
    // A user without the right to the general settings starts on the first tab that is his.
    if (app().getUserRight(Right::GeneralSettings)) {
        enterSettings();
    } else {
        // The condition does the work: turnTo is tried page by page until one accepts. If none
        // does, the loop ends after Activity and the window still opens.
        for (int page = LoginProtocol; page <= Activity && !m_pages->turnTo(page); ++page) {
        }
    }
    return true;
}

int Optionen::tab() const
{
    // Until the page frame has been built the answer is Settings, so a call during construction
    // finds a valid tab.
    return m_pages ? m_pages->activePage() : Settings;
}

bool Optionen::refuseHere(const QString& message)
{
    app().msgBox(message);
    return false;
}

bool Optionen::queryUnload()
{
    // The window does not close from the reorganisation tab; startReorganisation therefore turns
    // to another tab before it finishes.
    if (tab() == Reorganisation)
        return false;
    if (!FormLu::queryUnload()) {
        if (tab() != Users)
            return false;
        revert(false); // a user that cannot be stored is not left behind
    }
    // Closing the window with one of these tabs in front still needs the step that belongs to
    // leaving it, for example passing the changed settings on to the application.
    if (tab() == Workstation)
        leaveWorkstation();
    if (tab() == Settings)
        leaveSettings();
    return true;
}

void Optionen::unload()
{
    for (const Relation* closed : std::initializer_list<const Relation*>{
             &db::applw, &db::aptransfv, &db::levelv, &db::waehrungv, &db::extproglist})
        app().workspace().close(*closed);
    if (m_closesUsers)
        app().workspace().close(db::sysuserv);
    // The constructor cleared this filter to show the paths of all workstations. The cursor is not
    // closed here, so it is narrowed to this workstation's rows again.
    m_syspfade.setFilter(db::syspfade.apnr == app().nApId);
    m_errorlog.setFilter({});
}

bool Optionen::checkData(bool frage)
{
    // Settings are written field by field and the reorganisation has no record, so there is
    // nothing to check on these two tabs.
    if (tab() == Settings || tab() == Reorganisation)
        return true;
    if (FormLu::checkData(frage))
        return true;
    if (tab() != Users)
        return false;
    // The check never keeps the clerk on a tab, and leaves no user behind that was refused.
    revert(false);
    return true;
}

Assignments Optionen::newValues()
{
    switch (tab()) {
    case Users: {
        int levelId = standardLevel(app().data());
        if (levelId == 0) {
            app().msgBox("Es sollte mindestens ein Standardlevel für neue Benutzer angelegt sein!");
            app().msgBox("Es konnte kein Standardlevel für den neuen Benutzer ermittelt werden!");
            levelId = db::systemLevelId;
        }
        return {{db::sysuser.name, "Neuuser"},
                {db::sysuser.sprach_id, m_sysparam[db::sysparam.sprach_id]},
                {db::sysuser.whg_id, m_sysparam[db::sysparam.whg_id]},
                {db::sysuser.ulevel_id, levelId}};
    }
    case Levels:
        return {{db::level.titel, "Neues Level"}};
    default:
        return {};
    }
}

bool Optionen::copiesField(const Field& field) const
{
    return isCopied(field);
}

bool Optionen::newRecord()
{
    switch (tab()) {
    case Settings:
    case Reorganisation:
    case ChangeProtocol:
    case ErrorLog:
    case Mobile:
        return refuseHere(noNewRow);
    // A new workstation needs a free number, and 0 from getNextApId means that none is left.
    // Nothing has been inserted at that point, so refusing leaves the table as it was.
    case LoginProtocol: {
        const int number = getNextApId(app().workspace().store(Place::Program));
        if (number == 0)
            return refuseHere("Es sind alle Arbeitsplatznummern vergeben!");
        m_approtokoll.insert({{db::approtokoll.apnr, number}});
        refresh();
        return true;
    }
    case Workstation:
        m_applw.insert({{db::applw.apnr, app().nApId}, {db::applw.position, 0}});
        setTabelle(m_applw);
        refresh();
        return true;
    case Users:
        return newUser();
    case Paths:
        m_syspfade.insert({{db::syspfade.apnr, app().nApId},
                           {db::syspfade.mandant, "Mandant ??"},
                           {db::syspfade.aktiv, false}});
        refresh();
        return true;
    case Levels:
        setTabelle(m_levelv);
        focusSetzenAuf = "grdlevelv";
        if (!FormLu::newRecord())
            return false;
        readRights();
        return true;
    // The row is created in a window of its own, so the list is read again afterwards to show it.
    case Reports:
        desk().doForm("sysreports", {0, true});
        m_applrepsv.requeryInPlace();
        refresh();
        return true;
    default:
        return false;
    }
}

void Optionen::copy()
{
    if (tab() == Users || tab() == Levels)
        return FormLu::copy();
    if (tab() != Paths || !m_syspfade.hasRow()) {
        newRecord(); // a workstation or a drive is not copied: its number and its user are its own
        return;
    }
    // A client's paths serve as the start of this workstation's own row.
    const Row source = m_syspfade.row();
    // The source row was taken beforehand, because the insert makes the new row the current one.
    // On this tab newRecord gives it this workstation's number and leaves it inactive; the values
    // set below add only the client and the ten paths, so the copy does not take over the source's
    // active state.
    if (!newRecord())
        return;
    Assignments values{{db::syspfade.mandant, source[db::syspfade.mandant]}};
    for (int number = 1; number <= 10; ++number)
        values.push_back({db::syspfade.pfad(number), source[db::syspfade.pfad(number)]});
    m_syspfade.set(values);
    refresh();
}

bool Optionen::save()
{
    // Users are checked before they are stored, on whichever tab the save check finds them.
    if (tab() == Users || m_sysuserv.hasChanges() || newRowCursor() == &m_sysuserv)
        return saveUsers();
    switch (tab()) {
    case Levels:
    case Reports:
    case Mobile:
        return FormLu::save();
    default:
        // The tables of these tabs are written at once. What is pending was left behind on the tab
        // of a view, which the clerk left by its tab rather than by moving in its grid.
        return iSetState() == EditState::None || FormLu::save();
    }
}

void Optionen::revert(bool mitMeldung)
{
    // On the protocol tabs, the reports and the reorganisation a revert does nothing and says
    // nothing. The Users case must keep reaching FormLu, since checkData and queryUnload rely on
    // it to drop a refused user.
    switch (tab()) {
    case Settings:
        app().msgBox("Durchgeführte Änderungen können nicht rückgängig gemacht werden!");
        return;
    case Workstation:
    case Users:
    case Paths:
    case Levels:
    case Mobile:
        return FormLu::revert(mitMeldung);
    default:
        return;
    }
}

bool Optionen::deleteRecord(bool mitMeldung)
{
    // Cases that end in break have dealt with their table themselves and share the refresh at the
    // end. Those that return directly either refuse, find no row, or leave the work to a function
    // with its own result.
    switch (tab()) {
    case Settings:
        return refuseHere("Auf dieser Seite darf nicht gelöscht werden!");
    case Reorganisation:
        return refuseHere("Auf dieser Seite kann nicht gelöscht werden!");
    case LoginProtocol:
        if (!m_approtokoll.hasRow())
            return false;
        // The row of a workstation that is signed on has to stay.
        if (m_approtokoll[db::approtokoll.angemldt])
            return refuseHere("Dieser Arbeitsplatz ist zur Zeit angemeldet!");
        m_approtokoll.erase(m_approtokoll.key());
        break;
    case Workstation:
        if (!m_applw.hasRow())
            return false;
        m_applw.erase(m_applw.key());
        break;
    case Users:
        return deleteUser(mitMeldung);
    case Paths:
        if (!m_syspfade.hasRow())
            return false;
        // Both conditions must hold for the refusal. An active row of workstation 5 can be deleted
        // from workstation 3, and so can an inactive row of workstation 3 itself.
        if (m_syspfade[db::syspfade.aktiv] && m_syspfade[db::syspfade.apnr] == app().nApId)
            return refuseHere("Diese Pfadeinstellungen dürfen nicht gelöscht werden!");
        if (!app().ask("Soll der Eintrag gelöscht werden?",
                       app().getCaption("Pfadeinstellung löschen")))
            return false;
        m_syspfade.erase(m_syspfade.key());
        break;
    case Levels:
        return deleteLevel(mitMeldung);
    case Reports:
        // FormLu works on the table set last, which another tab may have chosen, so the table of
        // this tab is set first.
        setTabelle(m_applrepsv);
        return FormLu::deleteRecord(mitMeldung);
    case Mobile:
        setTabelle(m_aptransfv);
        return FormLu::deleteRecord(mitMeldung);
    case ChangeProtocol:
        pruneProtocol(m_aeprotokoll);
        break;
    case ErrorLog:
        if (!m_errorlog.hasRow())
            return false;
        m_errorlog.erase(m_errorlog.key());
        break;
    case Activity:
        pruneProtocol(m_applprot);
        break;
    default:
        return false;
    }
    refresh();
    return true;
}

void Optionen::pruneProtocol(Cursor& protocol)
{
    if (!app().ask("Sollen alle Einträge gelöscht werden?", app().getCaption("Einträge löschen")))
        return;
    // Every row that the list shows, also those that other workstations added meanwhile.
    const Predicate shown = protocol.filter();
    // The comma discards what remove returns and hands write an empty Outcome. If write fails, the
    // list is left as it stands; otherwise it is read again and moved to its last row.
    if (!write([&] {
            return app().data().remove(*protocol.relation().baseTable(), shown), Outcome();
        }))
        return;
    protocol.requery();
    protocol.last();
}

bool Optionen::next()
{
    return tab() == Settings ? refuseHere("Blättern ist auf dieser Seite nicht möglich!")
                             : FormLu::next();
}

bool Optionen::prev()
{
    return tab() == Settings ? refuseHere("Blättern ist auf dieser Seite nicht möglich!")
                             : FormLu::prev();
}

void Optionen::print()
{
    // Other tabs get report 0. The number is set on each call, so one left from an earlier print
    // on another tab is not used again.
    irepid = tab() == LoginProtocol ? 998 : tab() == ErrorLog ? 999 : 0;
    // Remembered because the filter is changed during and after printing; with the key the clerk
    // returns to the error that was selected before.
    const int error = m_errorlog.key();
    if (tab() == ErrorLog)
        setTabelle(m_errorlog);
    else if (tab() == LoginProtocol)
        setTabelle(m_approtokoll);
    // Follows the choice of the table above, so that the alias matches the report about to be
    // printed.
    setAlias();
    FormLu::print();
    // The data method of the error report leaves only the printed error; the tab shows them all.
    m_errorlog.setFilter({});
    m_errorlog.locateKey(error);
    refresh();
}

} // namespace fondara
