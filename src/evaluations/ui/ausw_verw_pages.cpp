// The pages of the evaluation form: the details of a definition, and its criteria.

#include "accounts/tables/account.h"
#include "evaluations/logic/criteria.h"
#include "evaluations/logic/definitions.h"
#include "evaluations/ui/ausw_verw.h"
#include "framework/forms.h"
#include "framework/grid/selection_grids.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara {

using db::sysabfragen;

namespace {

// The first choice has an empty caption and stands for Kriterium::Keines, so a grouping can be
// taken back. The others are built from groupings() by the function handed to Choices.
Choices groupingChoices()
{
    return Choices([] {
        std::vector<Choice> choices = {{QString(), int(Kriterium::Keines)}};
        for (const Grouping& grouping : groupings())
            choices.push_back({grouping.caption, int(grouping.code)});
        return choices;
    });
}

} // namespace

// Builds one criterion from its list name: the name finds the view, the field and the pair of
// switch and marks in the definition, and it also forms the names of the controls. The grid is
// entered in m_lists, through which reloadMarks() and accountsPage() reach it later.
Item AuswVerw::checkList(const char* listName, const QString& caption,
                         std::vector<GridColumn> texts, Rule shown, size_t markAt)
{
    // The namespace has to be written out, because inside the class the plain name means this
    // method.
    const CheckListInfo& info = fondara::checkList(listName);
    // info.list is a pointer to a member of the definitions table. It yields isOn for the switch
    // and marks for the grid, so both belong to the same criterion.
    const auto& list = sysabfragen.*info.list;
    // Each list gets a cursor of its own, named after it: aw_grdOA for grdOA.
    Cursor& rows = app().workspace().openUnread(*info.view, QString("aw_") + listName);
    auto& grid = *new GrdAbfrSel(listName, rows, m_definitions, list.marks, info.field,
                                 std::move(texts), markAt);
    // The right is asked through the rule each time, not fixed here, because it changes with the
    // definition the cursor stands on.
    grid.marksIf([this] { return mayEdit(); });
    if (shown)
        grid.visibleIf(shown);
    m_lists[listName] = &grid;
    // The grid is created with new, so the captured reference does not point to a local of this
    // function. The right is checked here as well as by the buttons' own rules.
    const auto all = [this, &grid](bool mark) {
        if (mayEdit())
            grid.setAllMarks(mark);
    };
    // Skipping three characters removes the prefix grd: grdOA gives chkOA, cmdSetzenOA and
    // cmdLoeschenOA. A list name therefore needs a prefix of exactly three letters.
    QString switchName = QString("chk") + (listName + 3);
    CheckBox& on =
        checkBox(switchName, caption, list.isOn).editableIf([this] { return mayEdit(); });
    Button& set = button(QString("cmdSetzen") + (listName + 3), "setzen", [all] {
                      all(true);
                  }).enabledIf([this] { return mayEdit(); });
    Button& clear = button(QString("cmdLoeschen") + (listName + 3), "löschen", [all] {
                        all(false);
                    }).enabledIf([this] { return mayEdit(); });
    // An empty rule sets no visibility condition. A given one goes to switch and buttons as well
    // as to the grid, so that the whole criterion shows and hides together.
    if (shown) {
        on.visibleIf(shown);
        set.visibleIf(shown);
        clear.visibleIf(shown);
    }
    return VBox{HBox{on, stretch, set, clear}, weighted(1, grid)};
}

// Called when a criteria page is entered, since the definition may have changed while the page was
// hidden. The names must match those given to checkList(); an unknown name is passed over without
// a message.
void AuswVerw::reloadMarks(const std::vector<const char*>& lists)
{
    for (const char* name : lists) {
        if (const auto found = m_lists.find(name); found != m_lists.end())
            found->second->getMarks();
    }
    refresh();
}

void AuswVerw::chooseGrouping(bool isCriterion)
{
    (void)isCriterion;
    if (!hasDefinition())
        return;
    // With equal values the method ends after the message, before setLogs() is applied. The values
    // chosen in the boxes stay in the row.
    if (m_definitions[sysabfragen.kriterium] == m_definitions[sysabfragen.bezug]) {
        app().msgBox("Kriterium und Bezug sollten unterschiedlich sein!");
        return;
    }
    // The fields that depend on the grouping are worked out by setLogs() from the whole row, which
    // already holds the new choice.
    m_definitions.set(setLogs(m_definitions.row()));
    noteEdited(m_definitions);
}

// The boxes write straight into the current definition. Handlers follow where one entry affects
// others: the years pass through firstYearChosen() and lastYearChosen(), the two grouping boxes
// through chooseGrouping().
Item AuswVerw::detailsPage()
{
    const auto editable = [this] { return mayEdit(); };
    // Type 6 has no booking period here, and only types 1 and 2 have a grouping. Both rules read
    // pnAuswTyp, which refreshPage() sets from the tree, so they also work on a type node without
    // a definition.
    const auto withPeriod = [this] { return pnAuswTyp != 6; };
    const auto withGrouping = [this] { return pnAuswTyp > 0 && pnAuswTyp < 3; };
    // The constructor fills m_years before it builds this page; the choices are put together from
    // it when the function is called.
    Choices years([this] {
        std::vector<Choice> choices;
        for (const auto& [title, year] : m_years)
            choices.push_back({title, year});
        return choices;
    });
    return VBox{
        Fields{
            {"Auswertetitel",
             textBox("txtTitel", sysabfragen.titel).editableIf(editable).onChange([this] {
                 // Written back only if cleaning changes the title, so an already tidy one causes
                 // no second write.
                 const QString title = m_definitions[sysabfragen.titel];
                 if (title != cleanTitle(title))
                     m_definitions.set(sysabfragen.titel, cleanTitle(title));
             })},
            {"Kopftext Auswertung",
             memoBox("edtKopf", sysabfragen.repkopf).lines(2).editableIf(editable)},
            {"Fusstext Auswertung",
             memoBox("edtFuss", sysabfragen.repfuss).lines(2).editableIf(editable)},
            {{},
             checkBox("chkStandard", "Standardauswertung", sysabfragen.standard).editableIf([this] {
                 // Needs the right to standard evaluations itself; owning the definition, which
                 // can be enough for mayEdit(), does not suffice.
                 return hasDefinition() && m_lStaRight;
             })},
            {"Haushaltsjahre",
             HBox{comboBox("cboJahr1", sysabfragen.jahr1, years).chars(6).onChange([this] {
                      // The chosen year is already in the row. firstYearChosen() returns the
                      // assignments that follow from it, and they are set in one step.
                      m_definitions.set(
                          firstYearChosen(m_definitions.row(), m_definitions[sysabfragen.jahr1]));
                  }),
                  "bis", comboBox("cboJahr2", sysabfragen.jahr2, years).chars(6).onChange([this] {
                      m_definitions.set(
                          lastYearChosen(m_definitions.row(), m_definitions[sysabfragen.jahr2]));
                  }),
                  stretch}},
            {"Buchungszeitraum",
             HBox{dateBox("txtAzrVon", sysabfragen.azrvon).visibleIf(withPeriod), "bis",
                  dateBox("txtAzrBis", sysabfragen.azrbis).visibleIf(withPeriod), stretch}},
            {"Gruppierung", comboBox("cboKriterium", sysabfragen.kriterium, groupingChoices())
                                .editableIf(editable)
                                .visibleIf(withGrouping)
                                .onChange([this] { chooseGrouping(true); })},
            {"Zeilenbeschriftung", comboBox("cboBezug", sysabfragen.bezug, groupingChoices())
                                       .editableIf(editable)
                                       .visibleIf(withGrouping)
                                       .onChange([this] { chooseGrouping(false); })},
        },
        weighted(1, memoBox("edtSyntax", sysabfragen.abfrage).readOnly()),
    };
}

Item AuswVerw::accountsPage()
{
    // The groups show only for a single definition of type 6. The page itself also opens for
    // higher types, and on a type node that has a row; there only the profiles are seen.
    const auto typeSix = [this] { return m_tree->nEbene() == 5 && m_tree->nParentId() == 6; };
    // The profiles' marks stand between group account and sub-account, and show by their colour
    // whether the list takes part.
    Item profiles = checkList("grdKP", "Finanzierungskonten",
                              {GridColumn("Gruppenkonto", db::vktoprofil.titel_a),
                               GridColumn("Unterkonto", db::vktoprofil.titel_b)},
                              {}, 1);
    // Only possible after checkList() has entered the grid, as at() throws for a missing name.
    // That is why the profiles are built ahead of the layout and moved into it.
    m_lists.at("grdKP")->markColour([this](const Row&) {
        // Reads the switch at each call: blue while the list takes part, white when it is off or
        // there is no definition.
        return hasDefinition() && m_definitions[sysabfragen.kontenprofile.isOn]
                   ? QColor(128, 128, 255)
                   : QColor(Qt::white);
    });
    return HBox{
        weighted(1, std::move(profiles)),
        weighted(1, checkList("grdFMAG", "Finanzierungsmittelarten - Gruppen", {}, typeSix)),
    };
}

Item AuswVerw::objectsPage()
{
    // Needed for the category boxes and the building id only, since checkList() sets its own rule.
    // The id can be typed here or filled in by locate(), which works on this page alone.
    const auto editable = [this] { return mayEdit(); };
    return VBox{
        weighted(1, HBox{weighted(1, checkList("grdOA", "Objektart")),
                         weighted(1, checkList("grdNUA", "Objektnutzung")),
                         weighted(1, checkList("grdBula", "Denkmalstatus mit Bundesland"))}),
        weighted(
            1,
            HBox{weighted(1, checkList("grdSpg", "Objektsperre")),
                 weighted(1, checkList("grdOAGrp", "Objektart-Gruppe")),
                 weighted(
                     1,
                     VBox{Fields{
                              {{},
                               HBox{checkBox("chkKategorie", "Kategorie", sysabfragen.nachKategorie)
                                        .editableIf(editable),
                                    checkBox("chkKatA", "A", sysabfragen.kategorieA)
                                        .editableIf(editable),
                                    checkBox("chkKatB", "B", sysabfragen.kategorieB)
                                        .editableIf(editable),
                                    checkBox("chkKatC", "C", sysabfragen.kategorieC)
                                        .editableIf(editable),
                                    stretch}},
                              {"Gebäude-ID",
                               numBox("txtGebId", sysabfragen.gebaeudeId).editableIf(editable)},
                          },
                          stretch})}),
    };
}

Item AuswVerw::projectsPage()
{
    const auto editable = [this] { return mayEdit(); };
    // Each of the two lower rows has three cells of equal weight. The last cell holds only a
    // stretch, so that the two lists beside it keep the width of those above.
    return VBox{
        HBox{"Bereich:", checkBox("chkAussen", "Aussen", sysabfragen.aussen).editableIf(editable),
             checkBox("chkInnen", "Innen", sysabfragen.innen).editableIf(editable), "Status:",
             checkBox("chkWertverb", "wertverbessernd", sysabfragen.wertverbessernd)
                 .editableIf(editable),
             checkBox("chkInstand", "Instandsetzung", sysabfragen.instandsetzung)
                 .editableIf(editable),
             stretch},
        weighted(
            1,
            HBox{weighted(1, checkList("grdPKAT", "Projektkategorie")),
                 weighted(1, checkList("grdPFASB", "fachtechnischer Sachbearbeiter")),
                 weighted(
                     1, checkList("grdKokla", "Kostenklassen",
                                  {GridColumn("von", db::lib_kokla.min).mask("9,999,999,999"),
                                   GridColumn("bis", db::lib_kokla.max).mask("9,999,999,999")}))}),
        weighted(1, HBox{weighted(1, checkList("grdBAA", "Bauabschnittsart")),
                         weighted(1, checkList("grdDLK", "Dringlichkeit Bauabschnitt")),
                         weighted(1, VBox{stretch})}),
    };
}

Item AuswVerw::regionPage()
{
    // The three lists are independent criteria, each with its own switch and marks. Their names
    // are repeated in the constructor, where entering the page reloads them.
    return HBox{weighted(1, checkList("grdeb2", "Propsteien")),
                weighted(1, checkList("grdeb3", "Dekanate")),
                weighted(1, checkList("grdeb4", "Kirchengemeinden"))};
}

Item AuswVerw::geographyPage()
{
    const auto editable = [this] { return mayEdit(); };
    // The two postcode ranges are plain number fields of the definition, each with its own lower
    // and upper end. grdBula2 is a separate list from grdBula on the objects page and has its own
    // switch, chkBula2.
    return HBox{
        VBox{Fields{
                 {"PLZ-Bereich1:", numBox("txtPlz1Von", sysabfragen.plz1Von).editableIf(editable),
                  "bis", numBox("txtPlz1Bis", sysabfragen.plz1Bis).editableIf(editable)},
                 {"PLZ-Bereich2:", numBox("txtPlz2Von", sysabfragen.plz2Von).editableIf(editable),
                  "bis", numBox("txtPlz2Bis", sysabfragen.plz2Bis).editableIf(editable)},
             },
             stretch},
        weighted(1, checkList("grdBula2", "Objektzugehörigkeit, Bundesland")),
    };
}

} // namespace fondara
