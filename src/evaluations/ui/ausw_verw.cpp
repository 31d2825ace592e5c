// The evaluation form's frame: its tree, the record commands and the runs. Its pages are in
// ausw_verw_pages.cpp.

#include "evaluations/ui/ausw_verw.h"

#include "accounts/logic/account_sums.h"
#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "base/clock.h"
#include "evaluations/logic/definitions.h"
#include "evaluations/tables/result_table.h"
#include "framework/forms.h"
#include "framework/grid/selection_grids.h"
#include "objects/tables/objects.h"

namespace fondara {

using db::sysabfragen;

// m_definitions is bound to the reopened view before the body runs, so the pages built below can
// attach their controls to it. The rules given to tree, pages and buttons are lambdas that read
// the current row and node when they are asked.
AuswVerw::AuswVerw(Desk& desk, const Arguments&)
    : FormLu(desk, "frmAusw", "Auswertungen")
    , m_definitions(app().reopenView(db::sysabfragenv))
{
    irepid = 300;
    iGraphID = 303;
    vkid_grafik = 1; // the toolbar's chart button charts the current definition
    isCentred = true;
    // A type without any standard definition leaves the cursor without a row, and the form has to
    // stay open then.
    toleratesNoRow = true;
    designedSize = {1180, 680};
    setTabelle(m_definitions);
    focusSetzenAuf = "txtTitel";
    m_lStaRight = app().getUserRight(Right::StandardEvaluations);

    for (const Row& year : app().data().rows(db::hhj, !db::hhj.geloescht))
        m_years.emplace_back(year[db::hhj.titel], year[db::hhj.jahr]);

    // Leaving a node has to pass askOnLeaving(); after a click refreshPage() sets filter, row and
    // type for the node.
    m_tree = &tree("abfrgtv")
                  .sorted(MyTree::Siblings::ByGermanOrder)
                  .mayLeaveNode([this] { return askOnLeaving(); })
                  .onNodeClick([this] { refreshPage(); });
    // The criteria pages stay closed for a new record and without a row. Type 6 opens only the
    // accounts page, types below 6 all but the accounts page, and types above 6 open them all.
    const auto usable = [this] { return !isNew() && hasDefinition(); };
    m_pages = &pageFrame(
        "pfAusw",
        {{.name = "Page1",
          .caption = "Auswertel\\<iste mit Details",
          .content = detailsPage(),
          .onEnter = [this] { refreshPage(); },
          .onLeave = [this] { return checkData(false); }},
         {.name = "Page2",
          .caption = "Auswertekriterien: \\<Konten",
          .content = accountsPage(),
          .enabledIf = [=, this] { return usable() && int(currentType()) >= 6; },
          .onEnter =
              [this] {
                  reloadMarks({"grdFMAG", "grdKP"});
              },
          .onLeave = [this] { return checkData(false); }},
         {.name = "Page3",
          .caption = "Auswertekriterien: \\<Objekte",
          .content = objectsPage(),
          .enabledIf = [=, this] { return usable() && currentType() != Auswertungstyp(6); },
          .onEnter =
              [this] {
                  reloadMarks({"grdOA", "grdOAGrp", "grdNUA", "grdBula", "grdSpg"});
              },
          .onLeave = [] { return true; }},
         {.name = "Page4",
          .caption = "Auswertekriterien: \\<Projekte",
          .content = projectsPage(),
          .enabledIf = [=, this] { return usable() && currentType() != Auswertungstyp(6); },
          .onEnter =
              [this] {
                  reloadMarks({"grdKokla", "grdPKAT", "grdPFASB", "grdBAA", "grdDLK"});
              },
          .onLeave = [] { return true; }},
         {.name = "Page5",
          .caption = "Auswertekriterien: \\<Regionalstruktur",
          .content = regionPage(),
          .enabledIf = [=, this] { return usable() && currentType() != Auswertungstyp(6); },
          .onEnter =
              [this] {
                  reloadMarks({"grdeb2", "grdeb3", "grdeb4"});
              },
          .onLeave = [] { return true; }},
         {.name = "Page6",
          .caption = "Auswertekriterien: \\<Geografie",
          .content = geographyPage(),
          .enabledIf = [=, this] { return usable() && currentType() != Auswertungstyp(6); },
          .onEnter = [this] { reloadMarks({"grdBula2"}); },
          .onLeave = [] { return true; }}});

    m_tree->setMinimumWidth(300);
    // Level 5 holds the single definitions. The row alone is not enough, because on levels 3 and 4
    // the cursor may stand on a type's first definition without one having been chosen in the
    // tree.
    const auto atDefinition = [this] { return m_tree->nEbene() == 5 && hasDefinition(); };
    VBox{
        weighted(1, Splitter{Qt::Horizontal, {weighted(2, *m_tree), weighted(5, *m_pages)}}),
        HBox{
            stretch,
            button("cmdDrucken", "Auswerten und \\<drucken", [this] { print(); })
                .withIcon("document-print")
                .enabledIf(atDefinition),
            button("cmdExport", "E\\<xportieren", [this] { exportData(); })
                .withIcon("x-office-spreadsheet")
                .enabledIf(atDefinition),
            button("cmdDiagramm", "Dia\\<gramm", [this] { graph(); })
                .withIcon("office-chart-bar")
                .enabledIf([=, this] {
                    // graph() keeps the same limit, as it derives the chart's number from the
                    // type.
                    return atDefinition() && int(currentType()) <= 5
                           && app().getUserRight(Right::Chart);
                }),
        },
    }
        .attachTo(this);
}

bool AuswVerw::init()
{
    // Declining, or lacking the right, only skips the summing; the form opens either way.
    if (app().getUserRight(Right::AccountManagement)
        && app().ask("Finanzierungskonten aktualisieren?", "Auswertung")) {
        // Once for all profiles of the five years around this one, in one statement.
        const int year = Clock::today().year();
        // With 2025 as the current year the text reads 2023 - 2027.
        app().progress("Summenbildung " + QString::number(year - 2) + " - "
                       + QString::number(year + 2));
        app().data().transaction([&] { sumFmaHhj(app().data(), Years::around(year, 2)); });
        app().progress({});
    }
    // Emptied first, so that a repeated init() does not append the titles twice.
    paKtoName.clear();
    for (const Row& account : app().data().rows(db::vfmaglib, app()))
        paKtoName << account[db::fmag.titel].trimmed();
    m_definitions.setFilter(visibleTo(app().nUserID));
    m_tree->fillTree(definitionTree(app().data().rows(sysabfragen), app().nUserID));
    // Comes after fillTree(), since the node must exist to be chosen. Types stand on level 3.
    m_tree->positioniereNode(treeKey(3, int(Auswertungstyp::Kreuztabelle)));
    return true;
}

void AuswVerw::activate()
{
    FormLu::activate();
    if (lFormStart())
        refreshPage();
}

void AuswVerw::unload()
{
    pnAuswTyp = 0;
    paKtoName.clear();
    pcKriterium.clear();
    pcBezug.clear();
    // m_definitions only refers to a view obtained from the application, so the form's filter is
    // lifted on leaving.
    m_definitions.setFilter({});
    for (const char* alias : {"abfrage", "abfrgsum", "asumawt3", "sumuk", "asumawt7"})
        app().workspace().close(alias);
}

void AuswVerw::refresh()
{
    FormLu::refresh();
}

Auswertungstyp AuswVerw::currentType() const
{
    // The row decides when there is one. Otherwise the node's type counts, so that a type without
    // definitions still has its number.
    if (hasDefinition())
        return m_definitions[sysabfragen.abfr_id];
    return Auswertungstyp(pnAuswTyp);
}

bool AuswVerw::mayEdit() const
{
    return hasDefinition() && mayChange(m_definitions.row(), app().nUserID, m_lStaRight);
}

void AuswVerw::refreshPage()
{
    // Level 3 is a type with its standard definitions, 4 the user's own of a type, 5 a single
    // definition. Each branch sets pnAuswTyp, which newValues() and the visibility rules of the
    // details page rely on.
    const int level = m_tree->nEbene();
    const Predicate visible = visibleTo(app().nUserID);
    if (level <= 2) {
        pnAuswTyp = 0;
        m_definitions.setFilter(sysabfragen.lfdnr == 0);
    } else if (level == 3) {
        pnAuswTyp = m_tree->nKeyId();
        m_definitions.setFilter(sysabfragen.standard
                                && sysabfragen.abfr_id == Auswertungstyp(pnAuswTyp));
    } else if (level == 4) {
        pnAuswTyp = m_tree->nKeyId();
        m_definitions.setFilter(!sysabfragen.standard && sysabfragen.user_id == app().nUserID
                                && sysabfragen.abfr_id == Auswertungstyp(pnAuswTyp));
    } else {
        // A definition's node carries its own key, so the type comes from the parent. The filter
        // is widened before the key is looked for, because the filter of a type node would hide
        // the user's own definitions.
        pnAuswTyp = m_tree->nParentId();
        m_definitions.setFilter(visible);
        m_definitions.locateKey(m_tree->nKeyId());
    }
    // On level 5 the row has just been located by its key and must be kept.
    if (level != 5)
        m_definitions.first();
    if (hasDefinition()) {
        // A period returned by wholeYears() replaces the stored one and counts as an edit; without
        // one the dates stay as they are.
        if (const auto years = wholeYears(m_definitions.row())) {
            m_definitions.set(
                {{sysabfragen.azrvon, years->first}, {sysabfragen.azrbis, years->second}});
            noteEdited(m_definitions);
        }
    }
    refresh();
}

Assignments AuswVerw::newValues()
{
    // For 2025 both years become 2025 and the period runs from 1 January to 31 December 2025. The
    // type is the one refreshPage() took from the tree.
    const int year = app().pnAktJahr;
    return {{sysabfragen.abfr_id, Auswertungstyp(pnAuswTyp)},
            {sysabfragen.user_id, app().nUserID},
            {sysabfragen.titel, QString("Neue Auswertung")},
            {sysabfragen.jahr1, year},
            {sysabfragen.jahr2, year},
            {sysabfragen.azrvon, QDate(year, 1, 1)},
            {sysabfragen.azrbis, QDate(year, 12, 31)}};
}

bool AuswVerw::newRecord()
{
    // The criteria pages are disabled while a record is new, so the details page is shown first.
    m_pages->showPage(DetailsPage);
    if (m_tree->nEbene() <= 2) {
        app().msgBox("Neuanlagen sind auf dieser Ebene nicht möglich!");
        return false;
    }
    // The filter of a type node admits only standard or only own definitions, so it is lifted
    // while the row is added. Afterwards the user's filter is set whether or not a record was
    // created, and the new row is exempted from it.
    m_definitions.setFilter({});
    const bool created = FormLu::newRecord();
    m_definitions.setFilter(visibleTo(app().nUserID));
    if (created)
        m_definitions.exemptFromFilter(newRowKey());
    refresh();
    return created;
}

void AuswVerw::copy()
{
    m_pages->showPage(DetailsPage);
    if (m_tree->nEbene() < 5 || !hasDefinition()) {
        app().msgBox("Kopien sind auf dieser Ebene nicht möglich!");
        return;
    }
    const Row source = m_definitions.row();
    // Both questions are worded so that yes means invert: a standard definition gives a personal
    // copy, a personal one a standard copy. Without Right::New nothing is asked and true remains.
    bool invert = true;
    if (app().getUserRight(Right::New))
        invert = app().ask(source[sysabfragen.standard] ? "Kopie benutzerspezifisch abspeichern?"
                                                        : "Kopie als Standard abspeichern?",
                           "Kopierabfrage");
    m_definitions.setFilter({});
    FormLu::copy();
    m_definitions.setFilter(visibleTo(app().nUserID));
    // FormLu::copy() returns nothing, so isNew() tells whether there is a copy to fill. The row is
    // exempted from the filter before it is located, or the filter could hide it from the search.
    if (isNew()) {
        m_definitions.exemptFromFilter(newRowKey());
        m_definitions.locateKey(newRowKey());
        m_definitions.set(copyValues(source, app().nUserID, invert, m_lStaRight));
    }
    refresh();
}

Outcome AuswVerw::storeChanges(Cursor::Overwrite)
{
    // The last writer wins, as the clerks are used to.
    return FormLu::storeChanges(Cursor::Overwrite::Yes);
}

bool AuswVerw::save()
{
    // The text box cleans a title only when it is changed there; one set by newValues() first
    // passes through here.
    if (hasDefinition()
        && m_definitions[sysabfragen.titel] != cleanTitle(m_definitions[sysabfragen.titel]))
        m_definitions.set(sysabfragen.titel, cleanTitle(m_definitions[sysabfragen.titel]));
    const int key = m_definitions.key();
    // Without pending edits the base save is skipped, but cursor and tree are still brought up to
    // date. A failed save returns before either is touched.
    if (iSetState() != EditState::None && !FormLu::save())
        return false;
    m_definitions.requeryInPlace();
    m_definitions.locateKey(key);
    placeInTree();
    refresh();
    return true;
}

void AuswVerw::placeInTree()
{
    if (!hasDefinition())
        return;
    // Built from the current row, so that a changed title or type reaches the tree; pnAuswTyp then
    // follows the row too.
    const TreeNode node = definitionNode(m_definitions.row());
    m_tree->newNode(node, true);
    pnAuswTyp = int(currentType());
}

void AuswVerw::revert(bool)
{
    app().msgBox("zur Zeit nicht möglich!");
}

bool AuswVerw::delRights()
{
    return hasDefinition()
           && mayDelete(m_definitions.row(), app().nUserID, app().getUserRight(Right::Delete),
                        m_lStaRight);
}

bool AuswVerw::deleteRecord(bool mitMeldung)
{
    if (m_tree->nEbene() < 5 || !hasDefinition()) {
        app().msgBox("Löschen in dieser Ebene nicht möglich!");
        return false;
    }
    if (!delRights())
        return false;
    // Key and parent are read while row and node still exist; both are needed after the deletion.
    const QString key = treeKey(5, m_definitions.key());
    const QString typeNode = m_tree->cParent();
    if (!FormLu::deleteRecord(mitMeldung))
        return false;
    m_tree->delNode(key);
    // The type's first definition that is left, or none.
    m_tree->positioniereNode(typeNode);
    refreshPage();
    return true;
}

void AuswVerw::locate()
{
    if (m_pages->activePage() != ObjectsPage || !mayEdit())
        return;
    // A result of 0 or less counts as no choice and leaves the definition unchanged.
    const int objnr = desk().doForm("suchobj", {app().nObjId}).as<int>();
    if (objnr <= 0)
        return;
    // The runs compare the building id, so the search gives the object's, not its number.
    if (const std::optional<Row> object = app().data().find(db::objekte, objnr)) {
        m_definitions.set(sysabfragen.gebaeudeId, (*object)[db::objekte.geb_id]);
        noteEdited(m_definitions);
    }
    refresh();
}

bool AuswVerw::runDefinition()
{
    // The run reads the definition from the database by its key, so edits still held in the form
    // have to be saved first.
    if (iSetState() != EditState::None && !save())
        return false;
    const std::optional<Row> definition = app().data().find(sysabfragen, m_definitions.key());
    if (!definition)
        return false;
    EvaluationRun run{app().data(), app().workspace(),         app(),
                      *definition,  app().pfad(Pfad::Archive), Clock::today()};
    run.progress = [this](const QString& text) { app().progress(text); };
    const Result<> result = runEvaluation(run);
    app().progress({});
    // Taken over before the result is examined, so the texts belong to this run even if it failed.
    pcKriterium = run.pcKriterium;
    pcBezug = run.pcBezug;
    // A run that names no report leaves irepid as it was, at first 300 from the constructor.
    if (run.repId > 0)
        irepid = run.repId;
    m_definitions.requeryInPlace();
    if (!result) {
        if (!result.message().isEmpty())
            app().msgBox(result.message(), box::exclamation);
        return false;
    }
    if (run.type() == Auswertungstyp::Finanzierungskonten)
        app().reopenView(db::kplst1v).setFilter(run.accountFilter);
    return true;
}

void AuswVerw::print()
{
    if (m_tree->nEbene() != 5 || !hasDefinition()) {
        app().msgBox("Eine Auswertung ist auf dieser Ebene nicht möglich!");
        return;
    }
    if (!runDefinition())
        return;
    // Comes last, since runDefinition() may have changed irepid and sets pcKriterium and pcBezug.
    FormLu::print();
}

void AuswVerw::exportData()
{
    if (m_tree->nEbene() != 5 || !hasDefinition()) {
        app().msgBox("Eine Auswertung ist auf dieser Ebene nicht möglich!");
        return;
    }
    if (runDefinition())
        desk().doForm("export", {int(currentType())});
}

void AuswVerw::graph()
{
    if (!hasDefinition() || int(currentType()) > 5)
        return;
    // Type 1 gives 300 and type 5 gives 304, so the table named for type 1 is MakeTab300.
    iGraphID = 299 + int(currentType());
    if (runDefinition())
        desk().doForm("graph", {iGraphID, "MakeTab" + QString::number(iGraphID)});
}

} // namespace fondara
