// The pages of the plan form, and what it shows above and below them.

#include "financing/logic/need_report.h"
#include "financing/panels/objektkopf.h"
#include "financing/tables/financing_views.h"
#include "financing/ui/plan_form/fiplan.h"
#include "financing/ui/plan_form/head_page.h"
#include "framework/forms.h"

namespace fondara {

using namespace db;
using enum Planstatus;

namespace {

// The caption carries the sign, because the amount box beside it shows only need().abs(). A need
// of 250 reads "- Unterdeckung -" and 250, a need of -250 reads "- Überdeckung -" and also 250.
QString coverageCaption(Money need)
{
    if (need.isZero())
        return "- Ausgleich -";
    return need.isPositive() ? "- Unterdeckung -" : "- Überdeckung -";
}

} // namespace

void FrmFiPla01::layOut()
{
    Objektkopf& header = objektkopf(app(), Objektkopf::Shows::Section).below(figures());
    // The head page gets corrections() as a callback and not as a number, so that its totals
    // follow the positions whenever the stored total lags behind them.
    const Item head =
        headPage(app(), m_plans, m_entries.positions(), [this] { return corrections(); });
    // isOn() compares the active page with a PageNumber, so a page that is added or moved here has
    // to keep its place in step with that enum.
    PageFrame& pages =
        pageFrame("pfPlan", {
                                {.name = "pgPlan",
                                 .caption = "Finanzierungs\\<plan",
                                 .content = head,
                                 .onEnter = [this] { setTabelle(m_plans); }},
                                {.name = "pgPositionen",
                                 .caption = "\\<Finanzierungspositionen bearbeiten",
                                 .content = m_positionsPage.layout(),
                                 .onEnter = [this] { enterPositions(); }},
                                // The next page's save would not be the one that stores the report.
                                {.name = "pgBedarf",
                                 .caption = "\\<Bedarfsmeldung",
                                 .content = m_needReportPage.layout(),
                                 .onEnter = [this] { enterNeedReport(); },
                                 .onLeave = [this] { return checkData(); }},
                            });
    VBox{header, weighted(1, pages.keptIn(m_pages)), statusBar()}.attachTo(this);
}

// The need is read from nAktFinBedarf at each evaluation. PlanEntries moves it with every amount
// entered, so caption, colour and amount change together without being told.
Item FrmFiPla01::figures()
{
    const auto need = [this] { return app().nAktFinBedarf; };
    const auto year = [this](const QString& name, const Field& field) -> Item {
        return numBox(name, {m_sections, field}, masks::year.blankWhenZero()).readOnly();
    };
    const auto caption = [](const QString& name, const QString& text) -> Label& {
        return label(name, text).colour([] { return colours::mutedText; });
    };
    // Anything but zero is shown in the negative colour, an excess as well as a shortfall. Only a
    // balanced plan has the normal text colour.
    Label& coverage =
        label("lblDeckung", {})
            .captionFrom([need] { return coverageCaption(need()); })
            .colour([need] { return need().isZero() ? colours::text : colours::negative; })
            .bold();
    // Room for the longest caption, so that the header stays still while the clerk types.
    coverage.setMinimumWidth(coverage.fontMetrics().horizontalAdvance(coverageCaption(1_eur)) + 4);
    return HBox{
        caption("lblZeitraum", "Ausführungszeitraum:"),
        year("txtBeginn", bgabschnitte.beginn),
        year("txtEnde", bgabschnitte.ende),
        stretch,
        caption("lblStatusBa", "Finanzierungsstatus des Bauabschnitts:"),
        coverage,
        whgBox(
            "txtBedarf", [need] { return need().abs(); }, masks::amount),
        stretch,
        caption("lblFiSumme", {}).captionFrom([this] { return financedCaption(); }),
        whgBox(
            "txtFiSumme", [this] { return financedSum(); }, masks::amount),
    };
}

Item FrmFiPla01::statusBar()
{
    // Status and reservation can be changed only on the positions page and with the right to save.
    // On the head page the same bar is shown but locked.
    const auto isOpen = [this] { return isOn(Positions) && app().getUserRight(Right::Save); };
    // The choice locks as soon as the draft's status differs from the stored one. With Planung
    // stored and Genehmigt in the draft, no further status can be picked until the two agree
    // again, by a saved step or by dropChosenStatus().
    OptionGroup& status =
        optionGroup("Frmog1",
                    {[this] { return draft().status; }, [this](Planstatus s) { chooseStatus(s); }},
                    {"Vorschlag", "Planung", "Genehmigung", "Abschluss"})
            .editableIf([=, this] { return isOpen() && draft().status == draft().storedStatus; });
    status.option(1).hide(); // no plan goes back to being a proposal
    // A reservation is a matter of Planung alone. The change goes through setReserved() and not
    // straight into the draft, so that the draft no longer counts as stored.
    CheckBox& reserved =
        checkBox("Frmchkbox1", "Beträge reserviert",
                 {[this] { return draft().reserviert; },
                  [this](bool isSet) { m_entries.setReserved(isSet); }})
            .editableIf([=, this] { return isOpen() && draft().status == Planung; });
    return panel("pnlStatus", HBox{label("lblStatus", "Status Finanzierungsplan").bold(), status,
                                   reserved, stretch})
        .visibleIf([this] { return !isOn(NeedReport); });
}

// Reads m_pages, so it has a meaning only once layOut() has built the page frame.
bool FrmFiPla01::isOn(PageNumber page) const
{
    return m_pages->activePage() == page;
}

// focusTree() also runs refreshPage2(), so each visit reads the positions again and applies the
// years and the tree node anew.
void FrmFiPla01::enterPositions()
{
    setTabelle(m_plans);
    m_positionsPage.focusTree();
}

void FrmFiPla01::enterNeedReport()
{
    // In view mode nothing is written, and the page shows whatever report there is. Otherwise the
    // report is prepared first, because read() below takes over the key of the row it finds.
    if (!viewModus)
        write([this] { return prepareNeedReport(app().data(), draft().planId); });
    m_needReportPage.read();
    setTabelle(m_needReportPage.report());
}

/// While the totals wait for the closing, the plan's stored total is behind its positions.
Money FrmFiPla01::corrections() const
{
    // With no totals pending, the plan row already holds the sum and the positions need not be
    // added up.
    if (!m_lRefreshProj)
        return m_plans[fiplakopf.korrektur];
    Money total;
    // Goes over the unfiltered rows, so that a filter on the cursor cannot shrink the plan's
    // total. Corrections of 100 and -30 give 70.
    for (const Row& position : m_entries.positions().unfilteredRows())
        total += position[fiplapos.korrektur];
    return total;
}

// The head page shows the plan as it is stored, the other pages the draft with its unsaved
// entries. The same label can therefore show different sums when the clerk changes pages.
Money FrmFiPla01::financedSum() const
{
    const Planstatus status = draft().status;
    // sumOf() counts only the years from nJahrMin to nJahrMax and does not go below zero. Neither
    // holds for the stored totals further down.
    if (!isOn(Head))
        return m_entries.sumOf(status == Vorschlag ? &PlanEntry::vorschlag : &PlanEntry::genehmigt);
    if (status == Vorschlag)
        return m_plans[fiplakopf.vorschlag];
    // A correction counts as a reduction, and only from the approval on. With 1000 in genehmigt
    // and corrections of 200, the sum is 1000 in Planung and 800 afterwards; corrections of -200
    // would make it 1200.
    return m_plans[fiplakopf.genehmigt] - (status == Planung ? Money() : corrections());
}

QString FrmFiPla01::financedCaption() const
{
    if (draft().status == Vorschlag)
        return "Vorschlagssumme Finanzierungsplan";
    if (draft().status != Planung)
        return "Finanzierungssumme Finanzierungsplan";
    // The reservation is taken from the stored plan row, the status from the draft. Ticking the
    // box therefore does not change this caption by itself.
    return m_plans[fiplakopf.reserviert] ? "Reservierungssumme Finanzierungsplan"
                                         : "Planungssumme Finanzierungsplan";
}

} // namespace fondara
