/*
 * Edits one cost position of the current section. Opening binds the form to vbagewerke and reads
 * the section's financing plans, which then decide through the position's phase which amounts and
 * states may still change. Entering a lower planned cost or choosing a status reads the plans
 * again before judging. Closing recomputes the sums of the section and its project.
 */
#include "projects/ui/forms/bakst.h"

#include "financing/logic/project_parts.h"
#include "financing/logic/sums.h"
#include "financing/panels/objektkopf.h"
#include "framework/controls/amount_box.h"
#include "framework/form_steps.h"
#include "framework/forms.h"
#include "objects/tables/structure.h"
#include "projects/logic/participants.h"
#include "projects/tables/project_views.h"

namespace fondara {

using namespace db;

Bakst::Bakst(Desk& desk, const Arguments& arguments)
    : RecordForm(desk, arguments, "efrmbakst", "Bauabschnitt - Kosten")
{
    vkid_adressen = int(Strukturebene::Kostenposition);
    ttt_adressen = "Adressverwaltung zur aktuellen Kostenposition";
    isCentred = true;
    designedSize = {1060, 400};
    focusSetzenAuf = "cbGewerk";
    firstFocus = nStatus == checkMode ? "cbGewerk" : "edtInfo";
    selectedId = &app().nKstPosId;
}

bool Bakst::init()
{
    // The section has to be current before vbagewerke is opened, since that view selects its rows
    // by nBaId.
    if (!openViews(app(), {&lib_gewv, &sachbearv, &vbagewerke}) || !showSection())
        return false;
    setTabelle(app().openView(vbagewerke));
    rows().requeryInPlace();
    // The editing rules that layOut attaches look into m_plans, so it is filled first.
    readPlans();
    layOut();
    return true;
}

void Bakst::layOut()
{
    const auto& k = bagewerke;
    const Fields position{
        {"Kostengruppe",
         comboBox("cbGewerk", k.gw_id,
                  Choices(lib_gewv).showing(lib_gewv.kennungUndTitel).library("Gewerkearten"))
             .required()},
        {"Beschreibung", textBox("tbtitel", k.titel)},
        {"fachtechnischer Sachbearbeiter",
         libraryCombo("cbFaSB", k.sb_id, sachbearv, "Sachbearbeiter").required()},
        {"Status", optionGroup("Frmog1", k.status, {"geplant", "gültig", "abgerechnet"})
                       .editableIf([this] { return !isPlanSettled(); })
                       .onChange([this] { statusChosen(); })},
    };
    VBox{
        objektkopf(app(), Objektkopf::Shows::Section),
        HBox{weighted(3, Group{"Kostenposition", position}), weighted(1, Group{"Kosten", costs()})},
        weighted(1, Group{"Kosteninfo", untabbedMemo(k.info)}),
    }
        .attachTo(this);
}

Item Bakst::costs()
{
    // A double click on the planned cost only fills a gap: with 500 planned and 0 actual, the
    // actual cost becomes 500, but an actual cost of 200 stays. A double click on the actual cost
    // itself has no such condition and replaces the 200.
    const auto passOn = [this] {
        if (rows()[bagewerke.sollkosten].isPositive() && rows()[bagewerke.istkosten].isZero())
            takePlannedAsActual();
    };
    return Fields{
        {"Sollkosten", amountBox("txtBetrag1", bagewerke.sollkosten)
                           .requiredAboveZero()
                           .afterDoubleClick(passOn)
                           .editableIf([this] { return isNew() || !isPlanSettled(); })
                           .onChange([this] { plannedCostEntered(); })
                           .keptIn(m_planned)},
        {"Istkosten", whgBox("txtBetrag2", bagewerke.istkosten, masks::amount)
                          .onDoubleClick([this] { takePlannedAsActual(); })
                          .editableIf([this] { return takesActualCost(); })},
    };
}

void Bakst::activate()
{
    // Meant for a stored position opened with checkMode, as Bgba::showDefaultPosition does.
    if (lFormStart() && !lNeu && nStatus == checkMode)
        app().msgBox("AutoKstPos-Check!");
    RecordForm::activate();
}

void Bakst::readPlans()
{
    // m_plans is a copy, so bookings made after this call stay unnoticed until the next one.
    m_plans = app().data().rows(vfiplan, app());
}

/// An empty row when the position's phase has no plan.
Row Bakst::planOfPhase() const
{
    // The first plan with the position's phase wins. Callers can read status and gebucht from the
    // result without asking whether there was a plan.
    const auto plan = std::ranges::find(m_plans, rows()[bagewerke.fiphase],
                                        [](const Row& row) { return row[fiplakopf.fiphase]; });
    return plan == m_plans.end() ? Row(vfiplan) : *plan;
}

bool Bakst::isPlanSettled() const
{
    return planOfPhase()[fiplakopf.status] >= Planstatus::Abgerechnet;
}

// An actual cost needs a stored position that is at least Gueltig, and lProtEr switched off. A
// settled plan freezes it only once it is above zero: 0 can still be filled in, 1200 can no longer
// be changed.
bool Bakst::takesActualCost() const
{
    const bool isFrozen = isPlanSettled() && rows()[bagewerke.istkosten].isPositive();
    return !app().lProtEr && !isNew() && rows()[bagewerke.status] >= Kostenstatus::Gueltig
           && !isFrozen;
}

// Keeps the planned cost from falling below what the plan of this phase has already paid out. Only
// a reduction on a stored position is checked. With 5000 before and 3000 paid, an entry of 4000
// stands, while 2000 is reported and raised to 3000.
void Bakst::plannedCostEntered()
{
    const Money entered = rows()[bagewerke.sollkosten];
    if (isNew() || entered >= m_planned->oldVal().as<Money>())
        return;
    readPlans();
    if (const Money paid = planOfPhase()[fiplakopf.gebucht]; paid.isPositive() && paid > entered) {
        app().msgBox(
            "Betrag zu niedrig, da schon Buchungen in der Finanzierung durchgeführt wurden!");
        rows().set(bagewerke.sollkosten, paid);
    }
}

void Bakst::statusChosen()
{
    // Done for every choice of status, even one that is accepted, so that the editing rules work
    // on current plans.
    readPlans();
    if (rows()[bagewerke.status] != Kostenstatus::Abgerechnet
        || !rows()[bagewerke.istkosten].isZero())
        return;
    // Abgerechnet needs an actual cost. With zero the status falls back to Gueltig, which still
    // lets takesActualCost allow the entry, and the focus moves to the box to be filled.
    rows().set(bagewerke.status, Kostenstatus::Gueltig);
    refresh();
    focus("txtBetrag2");
    app().msgBox("Bitte vorher Istkosten angeben!");
}

void Bakst::takePlannedAsActual()
{
    // Asked here too, because the double click on the planned cost does not pass through the
    // editing rule of the actual cost box.
    if (!takesActualCost())
        return;
    focus("txtBetrag2");
    rows().set(bagewerke.istkosten, rows()[bagewerke.sollkosten]);
}

Assignments Bakst::newValues()
{
    const Row& section = app().workspace().open(vbgbma).row();
    // The section's status is cast by its number, so the values of Projektstatus and Kostenstatus
    // have to correspond: a section InBearbeitung (2) gives a position the Kostenstatus with value
    // 2.
    return {{bagewerke.ba_id, section.key()},
            {bagewerke.status, Kostenstatus(section[bgabschnitte.status])},
            {bagewerke.sb_id, section[bgabschnitte.sb_id]},
            {bagewerke.fiphase, section[bgabschnitte.fiphase]},
            {bagewerke.titel, section[bgabschnitte.titel]}};
}

void Bakst::storeAlso(const Row& before)
{
    pbtlgSave(app().data(), BeteiligtAn::Kostenposition, before.key());
}

std::vector<const Field*> Bakst::notCopied() const
{
    return {&bagewerke.fiphase, &bagewerke.status, &bagewerke.datum, &bagewerke.istkosten};
}

bool Bakst::deleteRecord(bool mitMeldung)
{
    // The stored row is judged, not the edits on screen. A new position skips the check, and a
    // reported refusal stops before the base class is asked to delete.
    return (isNew() || app().report(checkDeleteCostPosition(rows().storedRow())))
           && RecordForm::deleteRecord(mitMeldung);
}

/// A position that was never saved has not counted, and must leave the section's costs alone.
Outcome Bakst::eraseRow(Cursor& cursor, int key)
{
    if (key != newRowKey()) {
        // A refusal returns here, before the base class erases the row.
        if (Outcome deleted = deleteCostPosition(app().data(), key); !deleted)
            return deleted;
    }
    return RecordForm::eraseRow(cursor, key);
}

void Bakst::unload()
{
    if (!viewModus) {
        // The sums are written first, then the open section and project rows are read again to
        // show them. In view mode neither is needed.
        sumSectionAndProject(app().data(), app().nBaId);
        rereadCurrentRows(app(), {&vbgbma, &projektev});
    }
    RecordForm::unload();
}

} // namespace fondara
