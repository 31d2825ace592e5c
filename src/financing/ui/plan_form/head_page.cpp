/*
 * Builds the head page: dates, clerks and totals side by side, and below them a grid of the plan's
 * positions. The input fields are bound straight to the current row of `plans`, so they bypass the
 * draft that the positions page works on. Editing them depends on the right to save alone, while
 * the totals and the period are for reading only. Headings and computed totals are callables that
 * keep a reference to `plans`, so the cursor has to outlive the page.
 */
#include "financing/ui/plan_form/head_page.h"

#include "financing/tables/financing_views.h"
#include "financing/ui/plan_form/captions.h"
#include "framework/forms.h"
#include "shell/tables/clerks.h"

namespace fondara {

using namespace db;

namespace {

// Both clerk boxes choose from the same table, each narrowed by its own flag, `fat` or `fit`. A
// clerk with both flags is offered in both.
Item clerksAndInfo(Cursor& plans, const Rule& maySave)
{
    // Captures by reference, which suffices because the lambda is used up before this function
    // returns. What the controls keep, such as `financed` in totals(), has to capture differently.
    const auto clerk = [&](const QString& name, const Field& id, const Predicate& kind) -> Item {
        return comboBox(name, {plans, id},
                        Choices(sachbearv).where(kind).library("Sachbearbeiterbibliothek"))
            .editableIf(maySave);
    };
    return Fields{
        {"Fachtechnischer Sachbearbeiter", clerk("cbSB", fiplakopf.sb_id, sachbear.fat)},
        {"Finanztechnischer Sachbearbeiter", clerk("cbFSB", fiplakopf.fsb_id, sachbear.fit)},
        {"Finanzierungszeitraum",
         HBox{numBox("txtFStart", {plans, fiplakopf.fstart}, masks::year).readOnly(), "bis",
              numBox("txtFEnde", {plans, fiplakopf.fende}, masks::year).readOnly(), stretch}},
        {"Info zu Finanzierungsplan",
         memoBox("edtInfo", {plans, fiplakopf.info}).lines(2).editableIf(maySave)},
    };
}

Item dates(Cursor& plans, const Rule& maySave)
{
    const auto date = [&](const QString& name, const Field& field) -> Item {
        return dateBox(name, {plans, field}).editableIf(maySave);
    };
    return Fields{
        {"Antrag vom", date("txtAntrag", fiplakopf.antragVom)},
        {"Beschluss vom", date("txtBeschluss", fiplakopf.beschlussVom)},
        {"Kostenermittlung vom", date("txtKostenermittlung", fiplakopf.kostenermittlungVom)},
        {"Genehmigung vom", date("txtGenehmigung", fiplakopf.genehmigungVom)},
        {"Kostenprüfung vom", date("txtKostenpruefung", fiplakopf.kostenpruefungVom)},
    };
}

// Returns a callable and not a text, so that the heading follows the status and reservation of
// whichever plan row is current. It goes by the stored status; the heading on the positions page
// goes by the draft's.
std::function<QString()> storedHeading(const Cursor& plans)
{
    return
        [&plans] { return approvedHeading(plans[fiplakopf.status], plans[fiplakopf.reserviert]); };
}

// Corrections are stored as reductions and shown with the opposite sign. With 1000 in genehmigt
// and corrections of 200, the page shows -200 as "Korrektur" and 800 as "finanziert"; corrections
// of -200 give 200 and 1200.
Item totals(Cursor& plans, const std::function<Money()>& corrections)
{
    const auto stored = [&](const QString& name, const Field& field) -> Item {
        return whgBox(name, {plans, field}, masks::amount).readOnly();
    };
    // `corrections` is copied, because the box calls this long after totals() has returned. Only
    // the cursor is held by reference.
    const auto financed = [&plans, corrections] {
        return plans[fiplakopf.genehmigt] - corrections();
    };
    return Fields{
        {"Vorschlag", stored("txtVorschlag", fiplakopf.vorschlag)},
        {label("genehmigt").captionFrom(storedHeading(plans)),
         stored("txtGenehmigt", fiplakopf.genehmigt)},
        {"Korrektur", whgBox(
                          "txtKorrektur", [corrections] { return -corrections(); }, masks::amount)},
        {"gesperrt", stored("txtGesperrt", fiplakopf.gesperrt)},
        {"finanziert", whgBox("txtFinanziert", financed, masks::amount)},
    };
}

// The sign of the corrections is turned round here as in totals(), so that rows and total read
// alike. The column for genehmigt has a fixed name of its own, since its heading changes with the
// plan's status.
Grid& positionsGrid(const Cursor& plans, Cursor& positions)
{
    const auto byAccount = [](const Row& row) { return accountColour(row[fiplapos.auszahlbar]); };
    return grid("grdvfiplapos", positions,
                {
                    column("HHJ", fiplapos.hhj_id).mask(masks::year),
                    column("Datum", fiplapos.datum1),
                    column("Finanzierungs-Gruppenkonto", vfiplapos.fmag).colour(byAccount),
                    column("Finanzierungskonto", vfiplapos.fmatitel).colour(byAccount),
                    column("Vorschlag", fiplapos.vorschlag),
                    column("genehmigt", fiplapos.genehmigt)
                        .named("genehmigt")
                        .headingFrom(storedHeading(plans)),
                    column("Korrektur", -fiplapos.korrektur),
                    column("finanziert", fiplapos.finanziert()),
                    column("gesperrt", fiplapos.gesperrt),
                });
}

} // namespace

Item headPage(App& app, Cursor& plans, Cursor& positions, std::function<Money()> corrections)
{
    // The right is asked for at each evaluation and not once while the page is being built. The
    // rule holds `app` by reference.
    const Rule maySave = [&app] { return app.getUserRight(Right::Save); };
    return VBox{
        HBox{
            Group{"Termine", dates(plans, maySave)},
            weighted(1, Group{"Angaben", clerksAndInfo(plans, maySave)}),
            Group{"Summen des aktuellen Finanzierungsplanes", totals(plans, corrections)},
        },
        weighted(1, positionsGrid(plans, positions)),
    };
}

} // namespace fondara
