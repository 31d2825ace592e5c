/*
 * Edits one construction section of a project. With lProtKGrp set, phasenCheck runs when a stored
 * section is opened for editing and again on each save; its answer on opening decides whether the
 * planned cost is typed or comes from the cost positions. The check can also add a default
 * position, which waits in m_defaultPosition until a save succeeds and is then opened in Bakst.
 * Storing and deleting a section keep the project's sums up to date.
 */
#include "projects/ui/forms/bgba.h"

#include "financing/logic/sums.h"
#include "financing/panels/objektkopf.h"
#include "framework/form_steps.h"
#include "framework/forms.h"
#include "objects/tables/structure.h"
#include "projects/logic/new_section.h"
#include "projects/logic/participants.h"
#include "projects/logic/planned_cost.h"
#include "projects/tables/project_views.h"
#include "projects/ui/forms/bakst.h"

namespace fondara {

using namespace db;

Bgba::Bgba(Desk& desk, const Arguments& arguments)
    : RecordForm(desk, arguments, "efrmbgba", "Bauabschnitt")
{
    irepid = 23;
    vkid_adressen = vkid_archiv = int(Strukturebene::Bauabschnitt);
    ttt_adressen = "Adressverwaltung zu aktuellem Bauabschnitt";
    isCentred = true;
    designedSize = {1060, 575};
    firstFocus = focusSetzenAuf = "cbMNA";
    selectedId = &app().nBaId;
}

bool Bgba::init()
{
    if (!openViews(app(), {&fatsbv, &fitsbv, &lib_dlkv, &lib_mnav, &projektev, &vbgbma}))
        return false;
    setTabelle(app().openView(vbgbma));
    if (lNeu)
        rows().requeryInPlace();
    // A new section has no row to find yet, so only its project must be there.
    if (!(lNeu ? showProject() : showSection()))
        return false;
    if (!lNeu && !viewModus && app().lProtKGrp) {
        // The check works on stored data and may raise the planned cost, so the row is refreshed
        // afterwards. If it added a position, vbagewerke is reopened to include it. All this comes
        // before layOut, whose editing rule for the planned cost reads m_autoSum.
        app().nBaId = rows().key();
        m_autoSum = checkPhase(app().nBaId);
        rows().refreshRow(app().nBaId);
        if (m_defaultPosition > 0)
            app().workspace().reopen(vbagewerke);
    }
    layOut();
    return true;
}

Item Bgba::masterData()
{
    const auto& s = bgabschnitte;
    const QString clerks = "Sachbearbeiterbibliothek";
    ComboBox& measure = libraryCombo("cbMNA", s.ma_id, lib_mnav, "Bibliothek: Massnahmenarten");
    return Fields{
        {"Bauabschnittsart", measure.required().onChange([this] { takeDefaultArea(); })},
        {"Dringlichkeit",
         HBox{libraryCombo("cbDK", s.dl_id, lib_dlkv, "Bibliothek: Dringlichkeiten").required(),
              button("Cbbase1", {}, [this] { desk().doForm("vkpadlk"); })
                  .withIcon("link")
                  .tip("Verknüpfungen: Projektkategorie - Dringlichkeiten")}},
        {"Fachtechnischer Sachbearbeiter",
         libraryCombo("cbFaSB", s.sb_id, fatsbv, clerks).required()},
        {"Finanztechnischer Sachbearbeiter",
         libraryCombo("cbFiSB", s.fsb_id, fitsbv, clerks).required()},
        {"Bearbeitungsstatus",
         optionGroup("Frmog1", s.status, {"geplant", "in Bearbeitung", "abgeschlossen"})},
        {"Bereich", optionGroup("Frmog2", s.bereich, {"aussen", "innen", "aussen u. innen"})},
    };
}

void Bgba::layOut()
{
    const auto& s = bgabschnitte;
    const Fields course{
        {"Auswirkung", checkBox("Frmchkbox1", "wertverbessernd", s.swv_id)},
        {"Ausführungszeitraum",
         yearSpan(yearBox("txtHhjstart", s.beginn), yearBox("txtHhjende", s.ende))},
        {"Finanzierungzeitraum", financingYears(s)},
        {"Kostenfeststellung",
         numBox("Txtbox1", s.kf_id, masks::number.blankWhenZero()).readOnly()},
    };
    // With lProtKGrp set, a stored section whose cost is summed shows the planned cost locked,
    // while a new one still accepts it. The actual cost can be typed only without lProtKGrp.
    const auto typesPlanned = [this] { return isNew() || !app().lProtKGrp || !m_autoSum; };
    const auto typesActual = [this] { return !app().lProtKGrp; };
    VBox{
        objektkopf(app(), Objektkopf::Shows::Section).editsSection(),
        HBox{weighted(2, Group{"Bauabschnitt", masterData()}),
             weighted(1, Group{"Ausführung", course})},
        totalsGroup("Bauabschnitt: Kostenfestellung der Gesamtkosten", rows(), s,
                    whgBox("txtBetrag1", s.sollkosten, masks::amount).editableIf(typesPlanned),
                    whgBox("txtBetrag2", s.istkosten, masks::amount).editableIf(typesActual)),
        weighted(1, Group{"Bauabschnittsinfo", memoBox("edtInfo", s.info)}),
    }
        .attachTo(this);
}

void Bgba::takeDefaultArea()
{
    const Row* measure = app().workspace().open(lib_mnav).findKey(rows()[bgabschnitte.ma_id]);
    // A measure without an area, or one not found, leaves the present choice alone. An area of 3
    // in the library becomes AussenUndInnen.
    if (measure && (*measure)[lib_mna.bereich] > 0)
        rows().set(bgabschnitte.bereich, Bereich((*measure)[lib_mna.bereich]));
}

bool Bgba::startRow()
{
    int key = 0;
    // write reports only success or failure, so the new key leaves the lambda through the captured
    // variable. It is used only after a successful write.
    const bool isStored = write([&]() -> Outcome {
        const Result<int> made = makeNeuBA(app().data(), app().nProjektId);
        key = made ? *made : 0;
        return made ? Outcome() : made.failure();
    });
    if (!isStored)
        return false;
    markNew(rows(), key);
    return showRow(rows(), key);
}

/// True when the planned cost is the sum of the cost positions.
bool Bgba::checkPhase(int sectionId)
{
    const PhasenCheck check = phasenCheck(app().data(), sectionId);
    // Overwritten only by a real key, so a position added on opening stays pending when the check
    // on saving adds none.
    if (check.defaultPosition > 0)
        m_defaultPosition = check.defaultPosition;
    return check.isSummed;
}

void Bgba::storeAlso(const Row& before)
{
    // The project is summed again only for a new section or a changed planned or actual cost; a
    // new title alone does not cause it.
    const auto& s = bgabschnitte;
    // First, because it may raise the planned cost that the project sums up.
    if (app().lProtKGrp)
        checkPhase(before.key());
    // A new section counts among the project's sections even before it has a cost.
    if (isNew() || rows()[s.sollkosten] != before[s.sollkosten]
        || rows()[s.istkosten] != before[s.istkosten])
        sumProjekt(app().data(), before[s.proj_id]);
    pbtlgSave(app().data(), BeteiligtAn::Bauabschnitt, before.key());
}

bool Bgba::save()
{
    // The project row is read again only after a successful save, since its totals may have
    // changed. The default position comes last because it opens another form.
    if (!RecordForm::save())
        return false;
    rereadCurrentRows(app(), {&projektev});
    showDefaultPosition();
    return true;
}

void Bgba::showDefaultPosition()
{
    // Cleared before the form opens, so that the same position is not offered twice.
    const int position = std::exchange(m_defaultPosition, 0);
    // The view is reopened so that the added row can be found, and locateKey makes it the current
    // position that Bakst edits.
    if (position > 0 && app().workspace().reopen(vbagewerke).locateKey(position))
        desk().doForm("bakst", {false, Bakst::checkMode});
}

Outcome Bgba::eraseRow(Cursor& cursor, int key)
{
    // The section must be gone before the project is summed, or its costs would still count. A
    // failed deletion leaves the sums as they are.
    const Outcome erased = RecordForm::eraseRow(cursor, key);
    if (erased && key != newRowKey()) {
        sumProjekt(app().data(), app().nProjektId);
        rereadCurrentRows(app(), {&projektev});
    }
    return erased;
}

std::vector<const Field*> Bgba::notCopied() const
{
    const auto& s = bgabschnitte;
    // betrag1, the planned cost, is missing from this list and so is carried into a copy. The
    // number, phase, financing years, final cost statement and remaining amounts belong to the
    // original.
    return {&s.banr,    &s.fiphase, &s.kf_id,   &s.fijstart, &s.fijende, &s.betrag2,
            &s.betrag3, &s.betrag4, &s.betrag5, &s.betrag6,  &s.betrag7};
}

} // namespace fondara
