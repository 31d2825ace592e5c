/*
 * Shows a profile in the current budget year with its totals and, by choice, its bookings,
 * managers or locks. init() and the moves of the toolbar meet in zeigeGrids(), which takes over
 * the id of the current profile, sets the title and has the chosen list read. Only that list is
 * read, so the other two may lag behind until they are chosen. Editing, adding and deleting depend
 * on m_list, while the form's own table stays the profiles, except during the deletion of a
 * manager.
 */
#include "accounts/ui/fmaprofil.h"

#include "accounts/logic/account_lookups.h"
#include "accounts/logic/account_sums.h"
#include "accounts/logic/profiles.h"
#include "accounts/tables/clerk_views.h"
#include "accounts/ui/account_report.h"
#include "accounts/ui/booking_cancellation.h"
#include "accounts/ui/total_box.h"
#include "financing/panels/booking_log_grid.h"
#include "financing/tables/financing_views.h"
#include "framework/forms.h"

namespace fondara {

using namespace db;

namespace {

constexpr int profileYearReports = 13;

// The statuses of the forms that this one opens.
constexpr int profileBudget = 1;
constexpr int shownTransfer = 2;
constexpr int accountLogRow = 10;
constexpr int newManager = 2;

std::vector<GridColumn> managerColumns()
{
    const auto amount = [](const char* heading, const CellValue& value, Mask mask) {
        return column(heading, value).mask(mask.blankWhenZero());
    };
    const Ktofuehrer& manager = ktofuehrer;
    // Only the budget is shown in whole units.
    return {column("Von", manager.von),
            column("Bis", manager.bis),
            column("Name", vktof.bezeich_sb),
            amount("Budget", manager.betrag1, "9,999,999,999"),
            amount("beantragt", manager.betrag2, masks::amount),
            amount("genehmigt", manager.betrag3, masks::amount),
            amount("gebucht", manager.betrag4, masks::amount),
            amount("Saldo", manager.betrag1 - manager.betrag3 + manager.betrag4, masks::amount)};
}

std::vector<GridColumn> lockColumns(App& app)
{
    // The status column calls its function after lockColumns() has returned, so the lambda holds
    // copies of both captions. This also saves fetching a caption for every row.
    const QString valid = app.getCaption("gültig");
    const QString invalid = app.getCaption("nicht gültig");
    // The comparison excludes NichtGueltig itself: only a status above it counts as valid.
    const auto status = [=](const Row& lock) {
        return lock[ktosperren.status] > Sperrstatus::NichtGueltig ? valid : invalid;
    };
    return {column("Beginn", ktosperren.von),
            column("Ende", ktosperren.bis),
            column("Status", status).chars(12),
            column("Sperrart", ktosperrenv.sperrart),
            column("Betrag", ktosperren.betrag).mask(masks::amount.blankWhenZero()),
            column("Sb", ktosperrenv.sb)};
}

} // namespace

// The third argument decides the profile. Without it, the status editable takes the current row of
// m_profiles, and any other status takes nKpId. Members are initialised in the order of their
// declaration, so m_kpId must stay declared after m_profiles, which it reads.
FmaprofilForm::FmaprofilForm(Desk& desk, const Arguments& arguments)
    : AccountForm(desk, arguments, "efrmfma", "Finanzierungsmittelart - Unterkonto")
    , m_profiles(app().workspace().open(hhjfma))
    , m_bookings(app().workspace().openUnread(bpktoprofilv))
    , m_managers(app().workspace().open(vktof))
    , m_locks(app().workspace().openUnread(ktosperrenv))
    , m_kpId(arguments.get(2, nStatus == editable ? m_profiles[hhj_fma.kp_id] : app().nKpId))
{
    irepid = profileYearReports;
    designedSize = {1100, 560};
    setTabelle(m_profiles);
    // The callback uses this, so the subscription is kept as a member and ends with the form.
    // Being declared last, it is destroyed before the members that the callback reads.
    m_toolbarMoves = moved().subscribe([this](const Cursor&) { zeigeGrids(); });

    VBox{
        head(),
        optionGroup("ogListe", &m_list, {"Buchungen", "Kontoführer", "gesperrte Beträge"})
            .onChange([this] { showList(); }),
        weighted(1, lists()),
    }
        .attachTo(this);
}

Item FmaprofilForm::head()
{
    const auto total = [this](const char* name, const Expr<Money>& amount) -> Item {
        return totalBox(name, m_profiles, amount);
    };
    return HBox{
        weighted(1,
                 Fields{
                     {"FMA", textBox("txtFma", hhjfma.fma).readOnly()},
                     {"Kto.-Nr.:", textBox("txtKtonum", hhj_fma.ktonum).chars(20)},
                     {"Info", memoBox("edtInfo", hhj_fma.info).lines(2)},
                 }),
        Group{"Summen",
              Fields{
                  {"Budget", total("wbBudget", hhj_fma.budget), "gesperrt",
                   total("wbGesperrt", hhj_fma.sperrbtrg)},
                  {"reserviert", total("wbReserviert", hhj_fma.reserviert), "gebucht",
                   total("wbGebucht", hhj_fma.gebucht)},
                  {"genehmigt", total("wbGenehmigt", hhj_fma.genehmigt), label("Saldo").bold(),
                   total("wbSaldo", hhj_fma.saldo())},
              }},
    };
}

Item FmaprofilForm::lists()
{
    // The toolbar stays with the profiles, whichever list the clerk is in.
    const auto shownAs = [this](List list, Grid& grid) -> Item {
        // A double click runs the same edit() as the toolbar. It needs no hint of which grid was
        // clicked, because the visible one is always the one that m_list names.
        return grid.passive().onDoubleClick([this] { edit(); }).visibleIf([this, list] {
            return m_list == list;
        });
    };
    return VBox{shownAs(List::Bookings, wideGrdBpktoprofilv(m_bookings)),
                shownAs(List::Managers, grid("grdvktof", m_managers, managerColumns())),
                shownAs(List::Locks, grid("grdktosperrenv", m_locks, lockColumns(app())))};
}

// refHhjfma() runs before requery(), so that the row is read with its recalculated totals.
// zeigeGrids() may follow only once the profile is found, because it takes the id and the title
// from the current row. A profile that cannot be found ends the opening, with an explicit call of
// unload().
bool FmaprofilForm::init()
{
    app().nKpId = m_kpId;
    app().nFmagId = getFmagId(app().data(), m_kpId);
    refHhjfma(app().data(), app().pnAktJahr, m_kpId);
    m_profiles.requery();
    if (!m_profiles.locate(hhj_fma.kp_id == m_kpId)) {
        m_bookings.requery(); // or it would pass for an empty log
        unload();
        app().msgBox("Bitte vorher ein Finanzierungskonto auswählen!");
        return false;
    }
    zeigeGrids();
    return true;
}

// If the list cannot keep its place, the bookings go to their last row, as in showList(); the
// other lists stay where the requery leaves them. The profiles are read again because a form
// opened from here may have changed the totals, and m_kpId then finds the same profile.
bool FmaprofilForm::comeBack()
{
    if (!chosenList().requeryInPlace() && m_list == List::Bookings)
        m_bookings.last();
    m_profiles.requery();
    return m_profiles.locate(hhj_fma.kp_id == m_kpId);
}

void FmaprofilForm::unload()
{
    app().workspace().close(ktosperrenv);
}

// After a move of the toolbar m_kpId still names the previous profile, so the id is taken from the
// row. Both ids must change together: the filter of the managers uses m_kpId, while a new manager
// gets nKpId in the form that is opened for it.
void FmaprofilForm::zeigeGrids()
{
    app().nKpId = m_kpId = m_profiles[hhj_fma.kp_id];
    setWindowTitle(QString("Konto: %1 - %2  HHJ %3")
                       .arg(m_profiles[hhjfma.fmag].trimmed(), m_profiles[hhjfma.fma].trimmed(),
                            QString::number(app().pnAktJahr)));
    showList();
}

/// Narrowed to the profile and the year, but not yet read.
Cursor& FmaprofilForm::chosenList()
{
    if (m_list == List::Bookings) {
        m_bookings.setFilter(bpktoprofil.hhj_id == app().pnAktJahr);
        return m_bookings;
    }
    if (m_list == List::Managers) {
        m_managers.setFilter(managersOf(m_kpId, app().pnAktJahr));
        return m_managers;
    }
    return m_locks;
}

// Filters and reads only the chosen list. The bookings then start at their last row, the others
// where requery() leaves them.
void FmaprofilForm::showList()
{
    chosenList().requery();
    if (m_list == List::Bookings)
        m_bookings.last();
}

// The kind of the booking decides which form opens and with what status. AlteRueckzahlung opens
// none, and any kind without a case of its own goes to the general booking form. A current booking
// is required, which edit() checks before calling.
void FmaprofilForm::showBooking()
{
    switch (m_bookings[bpktoprofil.art_id]) {
    case Buchungsart::Budget:
        desk().doForm("buchungbg", {false, profileBudget});
        break;
    case Buchungsart::Umbuchung:
        desk().doForm("buchungfma", {false, shownTransfer});
        break;
    case Buchungsart::AlteRueckzahlung:
        break;
    default:
        desk().doForm("buchung", {false, accountLogRow});
    }
}

void FmaprofilForm::edit()
{
    if (m_list == List::Bookings && m_bookings.hasRow())
        showBooking();
    else if (m_list == List::Managers && m_managers.hasRow())
        desk().doForm("ktof", {false});
    else if (m_list == List::Locks && m_locks.hasRow())
        desk().doForm("ktosperre", {false, editable});
}

// Managers and locks are entered in forms of their own, where the first argument true asks for a
// new row. The manager form takes profile and year from nKpId and pnAktJahr, so both must match
// the profile shown.
bool FmaprofilForm::newRecord()
{
    if (m_list == List::Bookings)
        app().msgBox("Buchungen können in diesem Modul nicht erfasst werden!");
    else if (m_list == List::Managers)
        desk().doForm("ktof", {true, newManager});
    else
        desk().doForm("ktosperre", {true, editable});
    return false; // this form has no new row either way
}

// Bookings have their own routine, and locks are refused without a message. Only managers use the
// inherited deletion, which works on the form's table.
bool FmaprofilForm::deleteRecord(bool mitMeldung)
{
    if (m_list == List::Bookings)
        return cancelOrDeleteBooking(app(), m_bookings);
    if (m_list == List::Locks)
        return false;
    setTabelle(m_managers);
    // Puts the profiles back on every way out, whether the deletion succeeds, is refused or
    // throws. Otherwise the toolbar would go on moving through the managers.
    const auto back = qScopeGuard([this] { setTabelle(m_profiles); });
    return EditForm::deleteRecord(mitMeldung);
}

// The object is not used by name but has to exist while the report is printed. As an unnamed
// temporary it would be destroyed before EditForm::print() starts.
void FmaprofilForm::print()
{
    const AccountOnReport account(app(), hhjfma, m_profiles.row(), m_profiles[hhj_fma.budget]);
    EditForm::print();
}

} // namespace fondara
