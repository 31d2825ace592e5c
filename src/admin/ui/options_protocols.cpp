// Tab 7, the report catalog, and the protocols of tabs 9 to 12.

#include "admin/ui/optionen.h"
#include "evaluations/tables/reports.h"
#include "framework/forms.h"
#include "office/report/layout_file.h"
#include "shell/tables/protocols.h"
#include "shell/tables/settings.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"

#include <QFileDialog>

namespace fondara {

using db::aeprotokoll;
using db::applprot;
using db::applreps;
using db::errorlog;

namespace {

/// First name and surname of a user, whom the list of users knows also when he is blocked.
QString userName(const Cursor& users, int userId)
{
    const Row* user = users.findKey(userId);
    if (!user)
        return "???";
    const QString first = (*user)[db::sysuser.vorname].trimmed();
    const QString last = (*user)[db::sysuser.name].trimmed();
    // Without a first name the surname stands alone, so that no blank precedes it.
    return first.isEmpty() ? last : first + ' ' + last;
}

} // namespace

Page Optionen::reportsPage()
{
    // Only the reports flagged in rep_sta get a tint. The others return a default QColor, which is
    // invalid and so names no colour.
    const auto standard = [](const Row& row) {
        return row[applreps.rep_sta] ? QColor(85, 170, 170) : QColor();
    };
    std::vector<GridColumn> columns{
        GridColumn("ID", applreps.rep_id).background(standard).chars(5),
        GridColumn("Berichtstitel", applreps.rep_titel).editable().background(standard).grows(),
        GridColumn("Layoutdatei", applreps.rep_file).background(standard).chars(22).grows(),
        GridColumn("Berichtsart",
                   [](const Row& row) {
                       // Whatever is not Etikett reads "Bericht", also the kind 0 that is stored
                       // when an assignment is removed.
                       return QString(row[applreps.rep_art] == Berichtsart::Etikett ? "Etikett"
                                                                                    : "Bericht");
                   })
            .choose({{"Bericht", Berichtsart::Bericht}, {"Etikett", Berichtsart::Etikett}},
                    &applreps.rep_art)
            .background(standard)
            .chars(8),
        GridColumn("S", applreps.rep_sta).editable().background(standard),
        GridColumn("G", applreps.rep_gesp).editable().background(standard),
        GridColumn("F", applreps.rep_filt).editable().background(standard),
    };
    // Both buttons end here: one passes the name of the chosen file, the other an empty name to
    // remove the assignment. File and kind are set together, so the kind always follows from the
    // file.
    const auto assign = [this](const QString& file) {
        // The key is taken before the store, because the rows are read anew afterwards and the
        // selection must return to the same report.
        const int entry = m_applrepsv.key();
        // The extension decides the kind, in upper or lower case alike. A name ending in
        // reportExtension is a report, any other name that is not empty is a label, and an empty
        // name is neither.
        const bool isLabel =
            !file.isEmpty() && !file.endsWith(report::reportExtension, Qt::CaseInsensitive);
        m_applrepsv.set({{applreps.rep_file, file},
                         {applreps.rep_art, file.isEmpty() ? Berichtsart(0)
                                            : isLabel      ? Berichtsart::Etikett
                                                           : Berichtsart::Bericht}});
        // The rows are read anew only after a successful store. The refresh below runs in both
        // cases, so the window also shows the state after a refusal.
        if (write([this] { return m_applrepsv.store(); })) {
            m_applrepsv.requery();
            m_applrepsv.locateKey(entry);
        }
        refresh();
    };
    // The last two functions belong to entering and leaving the page. On leaving, the comma
    // operator discards the result of checkData and yields true, so a failed check does not hold
    // the clerk on this tab. The other pages that are written this way behave alike.
    return {
        "Page10",
        "Systember\\<ichte",
        VBox{
            weighted(1, grid("grdapplrepsv", m_applrepsv, std::move(columns)).lines(6)),
            HBox{
                button("cmdZuweisen", "Berichtsdatei zuweisen",
                       [this, assign] {
                           // An empty catalog has no report that could receive the file, so the
                           // dialog does not even open.
                           if (!m_applrepsv.hasRow())
                               return;
                           QFileDialog dialog(
                               this, app().getCaption("Berichtsdatei auswählen"),
                               app().pfad(Pfad::Reports),
                               QString("Berichtslayouts (*%1 *%2)")
                                   .arg(report::reportExtension, report::labelExtension));
                           dialog.setObjectName("dlgBerichtsdatei");
                           dialog.setFileMode(QFileDialog::ExistingFile);
                           if (dialog.exec() != QDialog::Accepted
                               || dialog.selectedFiles().isEmpty())
                               return;
                           // The folder is cut off and only the bare name goes into the row:
                           // "/data/reports/list.abc" is stored as "list.abc". Whoever opens the
                           // layout has to supply the folder.
                           const QString name =
                               QFileInfo(dialog.selectedFiles().first()).fileName();
                           // Choosing the file that is already assigned writes nothing. The stored
                           // name is trimmed first, because blanks around it would make equal
                           // names look different.
                           if (name != m_applrepsv[applreps.rep_file].trimmed())
                               assign(name);
                       })
                    .withIcon("document-open"),
                button("cmdLoeschen", "Zuweisung löschen",
                       [this, assign] {
                           // An empty name makes assign clear the file and set the kind to 0 in
                           // one store.
                           if (m_applrepsv.hasRow())
                               assign({});
                       })
                    .withIcon("edit-clear"),
                stretch,
            },
        },
        Right::SystemReports,
        {},
        [this] { focus("grdapplrepsv"); },
        [this] { return checkData(), true; },
    };
}

Page Optionen::changeProtocolPage()
{
    std::vector<GridColumn> columns{
        GridColumn("DatumZeit", aeprotokoll.timestamp).chars(16),
        GridColumn("Datenbank", aeprotokoll.dbc).chars(10),
        GridColumn("Tabelle", aeprotokoll.tabelle).chars(14),
        GridColumn("Satzid", aeprotokoll.satzid).chars(7),
        GridColumn(
            "Anwender",
            [this](const Row& row) { return userName(m_sysuserv, row[aeprotokoll.user_id]); })
            .grows(),
        GridColumn(
            "Status",
            [](const Row& row) {
                const int status = int(row[aeprotokoll.status]);
                return QString(status <= 1 ? "Neuanlage" : status == 2 ? "Änderung" : "gelöscht");
            })
            .colour([](const Row& row) {
                const int status = int(row[aeprotokoll.status]);
                return status == 1   ? QColor(0, 0, 255)
                       : status == 2 ? QColor(0, 128, 0)
                                     : QColor(255, 0, 0);
            })
            .chars(10),
    };
    // The option values are the numbers that filterAeProt casts to ChangeKind, and 0 stands for no
    // restriction. They have to stay in step with that enum and with the status texts above.
    return besideFilters(
        {"Page3",
         "\\<Änderungsprotokoll",
         grid("grdaendprotv", m_aeprotokoll, std::move(columns)).lines(8),
         Right::ChangeProtocol,
         {},
         [this] {
             // Read anew each time: the library editor and other workstations record meanwhile.
             m_aeprotokoll.requery();
             // The jump to the end has to follow the requery; before it, the cursor would go to
             // the last of the old rows and miss the entries just read.
             m_aeprotokoll.last();
             focus("grdaendprotv");
         },
         [] { return true; }},
        {filterTick("chkAeAnwender", "Filter auf Anwender", m_aeByUser, &Optionen::filterAeProt),
         optionGroup("ogAeStatus",
                     Binding([this] { return m_aeStatus; },
                             [this](int status) {
                                 // The member is set before the filter is built, since
                                 // filterAeProt takes the status from there and gets no argument.
                                 m_aeStatus = status;
                                 filterAeProt();
                             }),
                     {{"alle Stati", 0},
                      {"nur Neuanlagen", 1},
                      {"nur Änderungen", 2},
                      {"nur Löschungen", 3}},
                     Qt::Vertical)});
}

// The page arrives by value with its content complete; that content is wrapped in a row with
// weight 1, and the filters form a column to its right. Name, right and the enter and leave
// functions stay as they were given.
Page Optionen::besideFilters(Page page, std::vector<Item> filters)
{
    // The stretch goes in last, so it takes up the spare height and the filters stay together at
    // the top.
    filters.push_back(stretch);
    page.content = HBox{weighted(1, page.content), VBox(filters)};
    return page;
}

// Ties a check box to one flag and to the method that rebuilds the filter. The flag is captured by
// reference and must outlive the check box; the callers pass members of this window, not local
// variables.
Item Optionen::filterTick(const char* name, const char* caption, bool& flag,
                          void (Optionen::*refilter)())
{
    return checkBox(name, caption,
                    Binding([&flag] { return flag; },
                            [this, &flag, refilter](bool ticked) {
                                // The flag changes first, because the refilter method reads it to
                                // build the new condition.
                                flag = ticked;
                                (this->*refilter)();
                            }));
}

// Common end of both filter methods. The cursor moves to the last row of the filtered set, and the
// focus returns to the grid, since the click on a filter had taken it away.
void Optionen::showProtocol(Cursor& protocol, const Predicate& shown, const QString& grid)
{
    protocol.setFilter(shown);
    protocol.last();
    focus(grid);
}

// Builds the condition from scratch on each call, so unticking a filter widens the list again. The
// parts are joined by "and": with a current row of user 7, the user tick set and status 3 chosen,
// only the deletions made by user 7 remain.
void Optionen::filterAeProt()
{
    // The values come from the row that is current when the filter is set.
    Predicate shown;
    if (m_aeByUser)
        shown = shown && aeprotokoll.user_id == m_aeprotokoll.row()[aeprotokoll.user_id];
    // Status 0 is "alle Stati" and adds no condition; only 1 to 3 are cast to a ChangeKind.
    if (m_aeStatus > 0)
        shown = shown && aeprotokoll.status == ChangeKind(m_aeStatus);
    // With neither filter chosen the predicate is still the default one, and setting it replaces
    // the earlier filter.
    showProtocol(m_aeprotokoll, shown, "grdaendprotv");
}

Page Optionen::errorLogPage()
{
    std::vector<GridColumn> columns{
        GridColumn("Datum", errorlog.cdate).chars(10),
        GridColumn("Zeit", errorlog.ctime).chars(8),
        GridColumn("Rechner", errorlog.cmachine).chars(12),
        GridColumn("Windows-Login", errorlog.cwinuser).chars(12),
        GridColumn("Fehlermeldung", errorlog.cerrmsg).chars(30),
        GridColumn("ZL", errorlog.clineno).chars(4),
        GridColumn("Fehlerprogramm", errorlog.cerrprg).chars(16),
        GridColumn("Alias", errorlog.calias).chars(10),
        GridColumn("Formular", errorlog.cwindow).chars(12),
        GridColumn("Fehlerzeile", errorlog.cerrline).chars(20),
        GridColumn("Nr.", errorlog.cerrno).chars(5),
        GridColumn("Programm-Login", errorlog.cuser).chars(12),
    };
    // The page has no filters and its grid no editable column. Its leave function puts irepid back
    // to 0, so the value set on entering holds only while this tab is open.
    return {
        "Page11",
        "Fehlerpro\\<tokoll",
        VBox{
            weighted(2, grid("grderrorlog", m_errorlog, std::move(columns)).lines(6)),
            weighted(1, memoBox("edtError", Binding([this] {
                                    // The memo shows the long text of the current error. Without a
                                    // row there is nothing to read, so it gets an empty text. The
                                    // binding has only a reading function, hence the box has no
                                    // way to write into the log.
                                    return m_errorlog.hasRow() ? m_errorlog[errorlog.mstatus]
                                                               : QString();
                                }))),
        },
        Right::None,
        {},
        [this] {
            m_errorlog.last();
            // irepid is state shared by the tabs: 999 here, 998 in the login protocol, and 0 again
            // once either tab is left.
            irepid = 999;
            focus("grderrorlog");
        },
        [this] { return irepid = 0, true; },
    };
}

Page Optionen::mobilePage()
{
    std::vector<GridColumn> columns{
        GridColumn("da_user", db::aptransf.da_user).editable().chars(12),
        GridColumn("da_info", db::aptransf.da_info).editable().grows(),
        GridColumn("da_art", db::aptransf.da_art)
            .choose({{"Netzwerk", db::TransferKind::Network}, {"DFÜ", db::TransferKind::DialUp}})
            .chars(9),
        GridColumn("da_status", db::aptransf.da_status).editable().chars(5),
        GridColumn("da_aktion", db::aptransf.da_aktion).editable().chars(5),
        GridColumn("POS", db::aptransf.da_pos).editable().chars(5),
        GridColumn("da_id", db::aptransf.da_id).editable().chars(6),
        GridColumn("da_altsv", db::aptransf.da_altsv).editable().chars(6),
        GridColumn("da_idmin", db::aptransf.da_idmin).editable().chars(8),
        GridColumn("da_idmax", db::aptransf.da_idmax).editable().chars(8),
        GridColumn("D", db::aptransf.da_mitdats).editable(),
        GridColumn("O", db::aptransf.da_mitobj).editable(),
    };
    // Here checkData decides whether a cell may be left, so an entry is checked cell by cell. That
    // is why the leave function can simply return true. Entering makes this table the current one
    // for the window through setTabelle.
    return {
        "Page5",
        "Mobilprotokoll",
        VBox{weighted(1, grid("grdaptransfv", m_aptransfv, std::move(columns))
                             .mayLeaveCell([this] { return checkData(); })
                             .lines(6))},
        Right::MobileProtocol,
        {},
        [this] { setTabelle(m_aptransfv); },
        [] { return true; },
    };
}

Page Optionen::activityPage()
{
    std::vector<GridColumn> columns{
        GridColumn("ApNr.", applprot.apnr).chars(5),
        GridColumn("DatumZeit", applprot.timestamp).chars(16),
        GridColumn("Anwender",
                   [this](const Row& row) { return userName(m_sysuserv, row[applprot.userid]); })
            .chars(20),
        GridColumn("Aktion", applprot.meldung).grows(),
    };
    // The three ticks have a flag each but share filterApplProt, which reads all three. They can
    // therefore be combined in any way, and the order of ticking does not change how the condition
    // is built.
    return besideFilters(
        {"Page12",
         "Tätig\\<keitsprotokoll",
         grid("grdapplprot", m_applprot, std::move(columns)).lines(8),
         Right::None,
         {},
         [this] { focus("grdapplprot"); },
         [this] { return checkData(), true; }},
        {filterTick("chkApArbeitsplatz", "Filter auf Arbeitsplatz", m_apByWorkstation,
                    &Optionen::filterApplProt),
         filterTick("chkApDatum", "Filter auf Datum", m_apByDay, &Optionen::filterApplProt),
         filterTick("chkApAnwender", "Filter auf Anwender", m_apByUser,
                    &Optionen::filterApplProt)});
}

// Narrows the activity protocol to entries that resemble the current one in workstation, day or
// user. To see another day, the clerk unticks the filter, selects an entry of that day and ticks
// it again.
void Optionen::filterApplProt()
{
    // One copy of the row serves all conditions, so they describe the same entry.
    const Row current = m_applprot.row();
    Predicate shown;
    if (m_apByWorkstation)
        shown = shown && applprot.apnr == current[applprot.apnr];
    // The day is a half-open range from midnight up to, but not including, the next midnight. An
    // entry of 23:59:59 with any fraction of a second is in, one of 00:00 on the following day is
    // out. addDays carries over the end of a month or year.
    if (m_apByDay) {
        const QDate day = current[applprot.timestamp].date();
        shown = shown && applprot.timestamp >= QDateTime(day, QTime(0, 0))
                && applprot.timestamp < QDateTime(day.addDays(1), QTime(0, 0));
    }
    if (m_apByUser)
        shown = shown && applprot.userid == current[applprot.userid];
    // The row is read above, before this call, because showProtocol sets the new filter and then
    // moves to the last row.
    showProtocol(m_applprot, shown, "grdapplprot");
}

} // namespace fondara
