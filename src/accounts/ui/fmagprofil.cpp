/*
 * Shows the totals of a group account in a year and, below them, either its profiles or its budget
 * bookings. The current row of m_groupYears leads, and the two list cursors follow it. init() and
 * a move to another row go through showGroupYear(), which recalculates the sums first and reads
 * the lists afterwards, while a smaller change only passes through zeigNeuKp(). The ids nFmagId,
 * pnAktJahr and nKpId of the App are kept in step with the rows shown, because comeBack() and the
 * profile form read from them.
 */
#include "accounts/ui/fmagprofil.h"

#include "accounts/logic/account_sums.h"
#include "accounts/tables/budget_year.h"
#include "accounts/tables/clerk_views.h"
#include "accounts/ui/total_box.h"
#include "framework/forms.h"
#include "framework/open_views.h"

namespace fondara {

using namespace db;

namespace {

constexpr int groupYearReports = 14;
// Eight digits without decimals, for the totals and for the amounts in the profile grid, which
// also leave a zero blank.
constexpr Mask whole = "99,999,999";
const QString caption = "Gruppenkonto mit Unterkonten - Jahresübersicht:";

} // namespace

FmagprofilForm::FmagprofilForm(Desk& desk, const Arguments& arguments)
    : AccountForm(desk, arguments, "frmfmagprofil", caption)
    , m_groupYears(app().workspace().openUnread(ve1fmag))
    , m_profiles(app().workspace().openUnread(hhjfma))
    , m_bookings(app().workspace().openUnread(bpbgfmagv))
{
    irepid = groupYearReports;
    designedSize = {1100, 520};
    setTabelle(m_groupYears);

    const auto bookingCaption = [this] {
        return app().getCaption(m_list == List::Profiles ? "Budgetbuchung zu aktuellem Unterkonto"
                                                         : "Budgetbuchung für Gruppenkonto");
    };
    // A booking for a profile needs a current row in the profile list, so an empty list disables
    // the button. A booking for the group account needs only the right.
    const auto mayBook = [this] {
        return app().getUserRight(Right::BudgetBooking)
               && (m_list == List::Bookings || m_profiles.hasRow());
    };
    // One of the two panels is visible at a time, as their conditions test m_list for its two
    // values. Changing the list also makes m_groupYears the form's table again, which
    // deleteRecord() may have set to the bookings.
    VBox{
        head(),
        HBox{optionGroup("ogListe", &m_list, {"Unterkontenliste", "Budgetbuchungen - Gruppenkonto"})
                 .onChange([this] { setTabelle(m_groupYears); }),
             stretch,
             button("cmdBuchung", {}, [this] { book(); })
                 .textFrom(bookingCaption)
                 .enabledIf(mayBook)},
        weighted(1, panel("cntUnterkonten", profileList()).visibleIf([this] {
            return m_list == List::Profiles;
        })),
        weighted(1, panel("cntBuchungen", bookingList()).visibleIf([this] {
            return m_list == List::Bookings;
        })),
    }
        .attachTo(this);
}

// The totals are bound to the group row and change when that row is reread. The number of profiles
// is bound to m_profileCount instead, so showGroupYear() has to assign it for each new row.
Item FmagprofilForm::head()
{
    const auto total = [this](const char* name, const Expr<Money>& amount) -> Item {
        return totalBox(name, m_groupYears, amount, whole);
    };
    return HBox{
        weighted(1,
                 Fields{
                     {"FMAG", textBox("txtTitel", ve1fmag.titel).readOnly()},
                     {"Kto.-Nr.:",
                      HBox{textBox("txtKtonum", hhj_fmag.ktonum).chars(20), stretch,
                           "Anzahl Unterkonten:", numBox("txtAnzahl", &m_profileCount).readOnly()}},
                     {"Info", memoBox("edtInfo", hhj_fmag.info).lines(2)},
                 }),
        Group{"Budget",
              Fields{
                  {"Gruppenkonto - Jahresbudgetsumme", total("wbEtat", hhj_fmag.etat)},
                  {"Summe erteilter Budgets an Unterkonten", total("wbErteilt", hhj_fmag.budgets)},
                  {"Gruppenkonto - Restbudgetsumme", total("wbRest", hhj_fmag.restbudget())},
              }},
    };
}

// The totals beside the grid are columns of the group row, not sums over the grid's rows. After a
// change to a profile they are therefore current only once zeigNeuKp() has run. Each change of row
// in the grid passes the profile's id on to nKpId.
Item FmagprofilForm::profileList()
{
    const auto amount = [](const char* heading, const CellValue& value) {
        return column(heading, value).mask(whole.blankWhenZero());
    };
    const auto total = [this](const char* name, const Expr<Money>& amount) -> Item {
        return totalBox(name, m_groupYears, amount, whole);
    };
    return HBox{
        weighted(
            1, grid("grdhhjfma", m_profiles,
                    {column("Finanzierungsmittelart", hhjfma.fma),
                     column("Kto.-Nr.", hhj_fma.ktonum).chars(12), amount("Budget", hhj_fma.budget),
                     amount("reserviert", hhj_fma.reserviert),
                     amount("genehmigt", hhj_fma.genehmigt), amount("gesperrt", hhj_fma.sperrbtrg),
                     amount("gebucht", hhj_fma.gebucht), amount("Saldo", hhj_fma.saldo())})
                   .onRowChanged([this] { app().nKpId = m_profiles[hhj_fma.kp_id]; })),
        Group{"Summen",
              Fields{
                  {"Budget", total("wbBudget", hhj_fmag.budgets)},
                  {"reserviert", total("wbReserviert", hhj_fmag.reserviert)},
                  {"genehmigt", total("wbGenehmigt", hhj_fmag.genehmigt)},
                  {"gesperrt", total("wbGesperrt", hhj_fmag.sperrbtrg)},
                  {"gebucht", total("wbGebucht", hhj_fmag.gebucht)},
                  {label("Saldo").bold(), total("wbSaldo", hhj_fmag.saldo())},
              }},
    };
}

Item FmagprofilForm::bookingList()
{
    // Cancelled bookings stay in the list and are told apart only by this mark.
    const auto cancelled = [](const Row& booking) {
        return booking[bpbgfmag.storniert] ? "X" : "";
    };
    return VBox{
        grid("grdbpbgfmagv", m_bookings,
             {column("Datum", bpbgfmag.datum),
              column("Betrag", bpbgfmag.betrag).mask(masks::wholeAmount),
              column("Sto.", cancelled).chars(3).centred(),
              column("Titel", bpbgfmag.titel).grows(2),
              column("finanztechnischer Sachbearbieter", bpbgfmagv.sb)}),
        HBox{stretch, "sonstiger Betrag",
             totalBox("wbBetrag6", m_groupYears, hhj_fmag.betrag6, whole)},
    };
}

bool FmagprofilForm::init()
{
    OpenViews views(app());
    views.reread({&m_groupYears, &m_bookings, &m_profiles});
    if (!views.reportFirst())
        return false;
    // showGroupYear() reads its key, year and group from the current row, so an empty view has to
    // end the opening here.
    if (!m_groupYears.hasRow()) {
        app().msgBox("Datenzeiger BOF oder EOF");
        return false;
    }
    showGroupYear();
    return true;
}

// The cursors are shared, so the year filter is set again and the group row is looked up by
// m_shownKey. The year comes from pnAktJahr because m_groupYears may stand on another row until
// the last line. Both lists keep their place, unlike in showGroupYear(), which reads them afresh.
bool FmagprofilForm::comeBack()
{
    m_profiles.requeryInPlace();
    m_bookings.setFilter(bpbgfmag.hhj_id == app().pnAktJahr);
    m_bookings.requeryInPlace();
    return m_groupYears.locateKey(m_shownKey);
}

// The cursor is borrowed from the workspace, so the year filter is taken off instead of being left
// for the next user of the view.
void FmagprofilForm::unload()
{
    m_bookings.setFilter({});
}

// The order counts. The key is remembered for afterMove() and comeBack(), then the sums of the
// profiles and those of the group are recalculated, and only then are the lists read, so that they
// show the new amounts. nKpId comes last, because requery() decides which profile is current.
void FmagprofilForm::showGroupYear()
{
    m_shownKey = m_groupYears.key();
    m_profileCount = m_groupYears[hhj_fmag.anzfma];
    const int year = m_groupYears[hhj_fmag.hhj_id];
    // Padding to five characters puts the blank between caption and year: 2024 becomes " 2024".
    setWindowTitle(app().getCaption(caption) + QString::number(year).rightJustified(5));

    refHhjfmaOfGroup(app().data(), year, m_groupYears[hhj_fmag.fmag_id]);
    zeigNeuKp();
    m_bookings.setFilter(bpbgfmag.hhj_id == year);
    m_bookings.requery();
    m_profiles.requery();
    app().nKpId = m_profiles[hhj_fma.kp_id];
}

// Recalculates and rereads the group row alone and leaves both lists as they are. The ids are set
// first because refHhjfmag() is given them, and refreshRow() then fetches the sums it has
// calculated.
void FmagprofilForm::zeigNeuKp()
{
    app().nFmagId = m_groupYears[hhj_fmag.fmag_id];
    app().pnAktJahr = m_groupYears[hhj_fmag.hhj_id];
    refHhjfmag(app().data(), app().pnAktJahr, app().nFmagId);
    m_groupYears.refreshRow(m_groupYears.key());
}

// Works upwards in the same order as showGroupYear(): the profile is recalculated and reread
// first, then the group account.
void FmagprofilForm::summen()
{
    app().nKpId = m_profiles[hhj_fma.kp_id];
    refHhjfma(app().data(), m_profiles[hhj_fma.hhj_id], app().nKpId);
    m_profiles.refreshRow(m_profiles.key());
    zeigNeuKp();
}

// Takes the result of the inherited move. If the key is still m_shownKey, refreshing the totals is
// enough; another key needs the whole sequence. Going from key 7 to key 8 calls showGroupYear(),
// while a reported move that ends on 7 again calls zeigNeuKp().
bool FmagprofilForm::afterMove(bool hasMoved)
{
    if (hasMoved)
        m_groupYears.key() == m_shownKey ? zeigNeuKp() : showGroupYear();
    return hasMoved;
}

// An empty list opens nothing. The profile form gets the profile's id as its third argument, so it
// need not fall back on an id of its own. After it returns, summen() brings the changed profile
// and its group up to date.
void FmagprofilForm::edit()
{
    if (m_list == List::Profiles && m_profiles.hasRow()) {
        desk().doForm("fmaprofil", {false, editable, m_profiles[hhj_fma.kp_id]});
        summen();
    } else if (m_list == List::Bookings && m_bookings.hasRow()) {
        desk().doForm("buchungbg", {false, List::Bookings});
    }
}

// The first argument is true for a new booking, where edit() passes false for the current one. The
// list serves as the status: 1 books for the current profile, 2 for the group account.
void FmagprofilForm::book()
{
    desk().doForm("buchungbg", {true, m_list});
}

bool FmagprofilForm::newRecord()
{
    app().msgBox("*Neuanlagen nur über KP!");
    return false;
}

// Only bookings can be deleted here. The inherited deletion works on the form's table, so the
// bookings have to become that table first.
bool FmagprofilForm::deleteRecord(bool mitMeldung)
{
    if (m_list == List::Profiles) {
        app().msgBox("Löschen nur über KP!");
        return false;
    }
    setTabelle(m_bookings);
    return EditForm::deleteRecord(mitMeldung);
}

} // namespace fondara
