/*
 * Edits a project's master data and shows the totals of its sections. Opening a stored project
 * recomputes those totals, unless the caller passes alreadySummed, and then shows the refreshed
 * row. A new project takes its clerks from the object nObjId and its number from its own key. The
 * totals are read-only here because they come from the sections.
 */
#include "projects/ui/forms/projekt.h"

#include "financing/logic/sums.h"
#include "financing/panels/objektkopf.h"
#include "framework/form_steps.h"
#include "framework/forms.h"
#include "objects/tables/structure.h"
#include "projects/logic/participants.h"
#include "projects/tables/project_views.h"

namespace fondara {

using namespace db;

Projekt::Projekt(Desk& desk, const Arguments& arguments)
    : RecordForm(desk, arguments, "efrmprojekt", "Projekt")
{
    irepid = 21;
    vkid_adressen = vkid_archiv = int(Strukturebene::Projekt);
    ttt_adressen = "Adressverwaltung zu aktuellem Projekt";
    isCentred = true;
    designedSize = {1060, 550};
    firstFocus = focusSetzenAuf = "cbKat";
    selectedId = &app().nProjektId;
}

bool Projekt::init()
{
    if (!openViews(app(), {&lib_bgkatv, &fatsbv, &fitsbv, &projektev}))
        return false;
    app().workspace().open(fitsbv).requeryInPlace();
    setTabelle(app().openView(projektev));
    if (!lNeu) {
        // Noted before showProject, which may move the cursor. If the list stood on another
        // project, nObjId may name another object and is taken from the project found.
        const bool isThere = rows().key() == app().nProjektId;
        if (!showProject())
            return false;
        if (!isThere)
            app().nObjId = rows()[bgprojekte.obj_id];
        if (nStatus != alreadySummed)
            sumProjekt(app().data(), app().nProjektId, true);
        // The sums were written to the database, so the row is read again before it is shown.
        rows().refreshRow(app().nProjektId);
        if (!showProject()) // its new totals may have taken it out of the list
            return false;
    }
    layOut();
    return true;
}

void Projekt::layOut()
{
    const auto& p = bgprojekte;
    const Fields masterData{
        {"Projektkategorie",
         libraryCombo("cbKat", p.kat_id, lib_bgkatv, "Bibliothek Kategorien").required()},
        {"Fachtechnischer Sachbearbeiter",
         libraryCombo("cbFaSB", p.sb_id, fatsbv, "Sachbearbeiter").required()},
        {"Finanztechnischer Sachbearbeiter",
         libraryCombo("cbFiSB", p.fsb_id, fitsbv, "Sachbearbeiter").required()},
        {"Projektstatus",
         optionGroup("Frmog1", p.status, {"geplant", "in Bearbeitung", "abgeschlossen"})},
        {{},
         HBox{checkBox("Frmchkbox3", "wertverbessernd", p.wv_id),
              checkBox("Frmchkbox2", "abgerechnet", p.arstatus).enabledIf([this] {
                  // A project that has not been saved yet cannot be marked as settled.
                  return !isNew();
              }),
              stretch}},
    };
    const Fields summary{
        {"Summe Bauabschnitte:", numBox("txtAnzba", p.anzba, masks::year).readOnly()},
        {"Ausführungszeitraum", yearSpan(yearBox("txtHhjstart", p.beginn).readOnly(),
                                         yearBox("txtHhjende", p.ende).readOnly())},
        {"Finanzierungzeitraum", financingYears(p)},
    };
    VBox{
        objektkopf(app(), Objektkopf::Shows::Project).editsProject(),
        HBox{weighted(2, Group{"Projekt", masterData}),
             weighted(1, Group{"Bauabschnitte", summary})},
        totalsGroup("Kostenfestellung der Projektgesamtkosten", rows(), p,
                    whgBox("txtBetrag1", p.sollkosten, masks::amount).readOnly(),
                    whgBox("txtBetrag2", p.istkosten, masks::amount).readOnly()),
        weighted(1, Group{"Projektinfo", memoBox("edtInfo", p.info)}),
    }
        .attachTo(this);
}

Assignments Projekt::newValues()
{
    // Reads both clerks of the object in one query. The object has to exist, which startRow checks
    // before the base class starts the row.
    const auto [technical, financial] = app().data().one(
        from(objekte).where(objekte.objnr == app().nObjId), objekte.sb_id, objekte.fsb_id);
    return {{bgprojekte.obj_id, app().nObjId},
            {bgprojekte.sb_id, technical},
            {bgprojekte.fsb_id, financial}};
}

bool Projekt::startRow()
{
    if (!app().data().any(objekte, objekte.objnr == app().nObjId))
        return app().report(Outcome(conflict("Das Objekt wurde nicht gefunden!")));
    if (!RecordForm::startRow())
        return false;
    // The key exists only after the base class has started the row. Key 128 gives the project
    // number "128"; the column's 20 characters hold any int.
    rows().set(bgprojekte.projektnr, QString::number(rows().key()));
    return true;
}

void Projekt::storeAlso(const Row& before)
{
    pbtlgSave(app().data(), BeteiligtAn::Projekt, before.key());
}

std::vector<const Field*> Projekt::notCopied() const
{
    const auto& p = bgprojekte;
    // A copy has no sections of its own yet, so the section count, years and all six amounts stay
    // behind, including betrag1, which a copied section does keep. The number stays behind because
    // it is derived from the key.
    return {&p.projektnr, &p.arstatus, &p.anzba,   &p.beginn,  &p.ende,    &p.fijstart, &p.fijende,
            &p.betrag1,   &p.betrag2,  &p.betrag3, &p.betrag4, &p.betrag5, &p.betrag6};
}

bool Projekt::queryUnload()
{
    // The order matters: if discardUnfinished returns false, the form stays open and askOnLeaving
    // is not called.
    return discardUnfinished(*this) && askOnLeaving();
}

} // namespace fondara
