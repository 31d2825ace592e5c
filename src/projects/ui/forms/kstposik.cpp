/*
 * Edits one invoice of the current cost position. Opening finds that position first, for the
 * window title and for the difference between planned and actual cost, and only then binds the
 * form to the invoices. Closing brings the section's costs up to date and reads the lists again.
 */
#include "projects/ui/forms/kstposik.h"

#include "financing/logic/sums.h"
#include "financing/panels/objektkopf.h"
#include "framework/controls/amount_box.h"
#include "framework/form_steps.h"
#include "framework/forms.h"
#include "projects/tables/project_views.h"

namespace fondara {

using namespace db;

Kstposik::Kstposik(Desk& desk, const Arguments& arguments)
    : RecordForm(desk, arguments, "efrmkstposre", "Rechnung zu Kostenposition")
{
    isCentred = true;
    designedSize = {1060, 400};
    focusSetzenAuf = "cbKreditor";
    firstFocus = "edtInfo";
}

bool Kstposik::init()
{
    if (!openViews(app(), {&adressenv}) || !showSection())
        return false;
    Cursor& positions = app().workspace().reopen(vbagewerke);
    // Without its position an invoice has no parent, so this is reported and the form does not
    // open.
    if (!showRow(positions, app().nKstPosId))
        return app().report(Outcome(conflict("Die Kostenposition wurde nicht gefunden!")));
    setWindowTitle(windowTitle() + ": " + positions[bagewerke.titel].trimmed() + " - "
                   + positions[vbagewerke.gewerk].trimmed());
    // With 1000 planned and 600 actual this gives 400; it is negative once the actual cost exceeds
    // the plan. It has to be read while the cursor stands on the position.
    m_difference = positions[bagewerke.sollkosten] - positions[bagewerke.istkosten];

    setTabelle(app().openView(bpbakstv));
    rows().requeryInPlace();
    layOut();
    return true;
}

void Kstposik::layOut()
{
    const auto& r = bpbakst;
    // Puts the open difference into the invoice amount, replacing what is there. Nothing happens
    // while the cursor has no row.
    const auto takeDifference = [this] {
        if (rows().hasRow())
            rows().set(bpbakst.betrag, m_difference);
    };
    const Fields invoice{
        {"Kreditor", libraryCombo("cbKreditor", r.kred_id, adressenv, "adressen")},
        {"Rechnungsstatus",
         optionGroup("Frmog1", r.reart, {"Abschlagsrechnung", "Schlussrechnung"})},
        {"Rechnungsdatum", dateBox("ddatum", r.datum), "Rechnungsnummer",
         textBox("TBReNr", r.renr)},
        {"Bemerkung", textBox("tbtitel", r.titel)},
    };
    const Fields amounts{
        {"Rechnungsbetrag",
         amountBox("txtBetrag", r.betrag).requiredAboveZero().afterClick(takeDifference)},
        {"Differenz SK-IK:", whgBox("Whgbox1", &m_difference, masks::amount).readOnly()},
    };
    VBox{
        objektkopf(app(), Objektkopf::Shows::Section),
        HBox{weighted(3, Group{"Rechnung", invoice}), weighted(1, Group{"Betrag", amounts})},
        weighted(1, Group{"Rechnungsinfo", untabbedMemo(r.info)}),
    }
        .attachTo(this);
}

Assignments Kstposik::newValues()
{
    // bpbakstv selects by this id, so an invoice without it would not show up under its position.
    return {{bpbakst.kstpos_id, app().nKstPosId}};
}

void Kstposik::unload()
{
    if (!viewModus) {
        // The section is recomputed first; the positions and the section row are read afterwards
        // to pick up the result.
        refBauabschnitt(app().data(), app().nBaId);
        app().workspace().open(vbagewerke).requeryInPlace();
        rereadCurrentRows(app(), {&vbgbma});
    }
    RecordForm::unload();
}

} // namespace fondara
