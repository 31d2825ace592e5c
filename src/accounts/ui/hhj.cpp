/*
 * Shows a budget year with its sums and lets the clerk edit its period, title and info or mark it
 * as closed. The row comes from a view that is already open or, failing that, from pnAktJahr, and
 * init() then sets pnAktJahr to the row found and recalculates its sums. Moving, adding, copying
 * and deleting are answered with a message only. plHHJAbgeschl keeps the stored state of the year,
 * so that save() can recognise the moment of closing.
 */
#include "accounts/ui/hhj.h"

#include "accounts/logic/account_sums.h"
#include "accounts/tables/budget_year.h"
#include "accounts/ui/total_box.h"
#include "base/clock.h"
#include "framework/forms.h"

namespace fondara {

using db::hhj;

namespace {

// A view that is already open keeps its row, whatever pnAktJahr says. Otherwise pnAktJahr is
// looked up, with 0 meaning that no year is chosen yet and today's year is used. The result of the
// search is not checked here; init() tests for a row.
Cursor& openYears(App& app)
{
    if (Cursor* open = app.workspace().find(db::vhhj))
        return *open;
    if (app.pnAktJahr == 0)
        app.pnAktJahr = Clock::today().year();
    Cursor& years = app.openView(db::vhhj);
    years.locateKey(app.pnAktJahr);
    return years;
}

} // namespace

HhjForm::HhjForm(Desk& desk, const Arguments& arguments)
    : AccountForm(desk, arguments, "efrmhhj", "Haushaltsjahr")
    , m_years(openYears(app()))
{
    setTabelle(m_years);
    // Closing locks the period and the title, while the info stays editable. The check box depends
    // on the right alone, so whoever holds it can also open a closed year again.
    const auto isOpen = [this] { return !m_years[hhj.abgeschl]; };
    const auto mayClose = [this] { return app().getUserRight(Right::CloseBudgetYear); };
    const auto total = [this](const char* name, const Expr<Money>& amount) -> Item {
        return HBox{stretch, totalBox(name, m_years, amount, "9,999,999,999")};
    };
    VBox{
        Fields{
            {"Jahr",
             HBox{numBox("txtJahr", hhj.jahr, masks::year).readOnly(), stretch,
                  checkBox("chkAbgeschl", "abgeschlossen", hhj.abgeschl).editableIf(mayClose)}},
            {"Zeitraum", HBox{dateBox("txtVon", hhj.von).editableIf(isOpen), "-",
                              dateBox("txtBis", hhj.bis).editableIf(isOpen), stretch}},
            {"Titel", textBox("txtTitel", hhj.titel).editableIf(isOpen)},
            {"Info", memoBox("edtInfo", hhj.info)},
        },
        Group{
            "Summen",
            Fields{
                {"Etatsumme aus allen Gruppenkonten", total("wbEtat", hhj.etat)},
                {"Budgetsumme verteilt an Unterkonten", total("wbBudgets", hhj.budgets)},
                {"Summe der genehmigten Finanzierungsbeträge", total("wbGenehmigt", hhj.genehmigt)},
                {"Summe der gebuchten Finanzierungsbeträge", total("wbGebucht", hhj.gebucht)},
                {"Summe der reservierten Finanzierungsbeträge",
                 total("wbReserviert", hhj.reserviert)},
                {"Summe der gesperrten Finanzierungsbeträge", total("wbGesperrt", hhj.sperrbtrg)},
                {label("HHJ-Saldo").bold(), total("wbSaldo", hhj.saldo())},
            }},
    }
        .attachTo(this);
}

bool HhjForm::init()
{
    if (!m_years.hasRow()) {
        app().msgBox("Datenzeiger BOF oder EOF");
        return false;
    }
    app().pnAktJahr = m_years.key();
    // The sums are recalculated before the row is refreshed, or the form would show the old ones.
    refHhj(app().data(), app().pnAktJahr);
    m_years.refreshRow(app().pnAktJahr);
    plHHJAbgeschl = m_years[hhj.abgeschl];
    return true;
}

// In a closed year the title cannot be edited, so the focus starts in the info instead.
void HhjForm::activate()
{
    AccountForm::activate();
    if (lFormStart())
        focus(plHHJAbgeschl ? "edtInfo" : "txtTitel");
}

// The exchange returns the previous state and stores the new one in a single step. Only the change
// from open to closed gives the notice: false to true does, while true to true and true to false
// do not. A failed save leaves plHHJAbgeschl untouched.
bool HhjForm::save()
{
    if (!EditForm::save())
        return false;
    // Last, or the notice of the save would take its place before anybody has read it.
    if (!std::exchange(plHHJAbgeschl, m_years[hhj.abgeschl]) && m_years[hhj.abgeschl])
        app().notice("jetzt sollte die jahresabschlussroutine ablaufen!!");
    return true;
}

bool HhjForm::refuseMove()
{
    app().notice("Blättern nicht möglich!");
    return false;
}

bool HhjForm::newRecord()
{
    app().msgBox("Neuanlage ist nicht möglich!");
    return false;
}

void HhjForm::copy()
{
    app().msgBox("Neuanlage durch Kopie ist nicht möglich!");
}

bool HhjForm::deleteRecord(bool)
{
    app().msgBox("Löschen ist nicht möglich!");
    return false;
}

} // namespace fondara
