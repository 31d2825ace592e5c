/*
 * Lets the clerk choose by years and account tree which entry rows and group accounts are listed,
 * and shows the sums for them. A change of years, tabbing into the tree, a click on a node and
 * entering the page all lead to refreshPage2(), which sets the filters of both lists and adds up
 * the balance. The amounts themselves belong to PlanEntries; this page only asks it for sums.
 * layout() has to come first, since m_tree is null until then.
 */
#include "financing/ui/plan_form/positions_page.h"

#include "accounts/logic/account_tree.h"
#include "accounts/logic/years.h"
#include "financing/tables/financing_views.h"
#include "financing/ui/plan_form/captions.h"
#include "financing/ui/plan_form/entry_grid.h"
#include "framework/forms.h"

namespace fondara {

using namespace db;

namespace {

// Each year box has a list under its own name, and unload() closes the lists by these names.
constexpr const char* firstYears = "pcjl1";
constexpr const char* lastYears = "pcjl2";

GridColumn wholeAmount(const QString& heading, CellValue value)
{
    return column(heading, std::move(value)).mask("9,999,999,999");
}

} // namespace

PositionsPage::PositionsPage(FormLu& form, OpenViews& views, PlanEntries& entries,
                             const Cursor& plans)
    : m_form(form)
    , m_app(form.app())
    , m_entries(entries)
    , m_plans(plans)
    , m_groupYears(views.reopen(ve1fmag))
{}

Item PositionsPage::layout()
{
    const Item years = yearSpan();
    MyTree& accounts = tree("KPTree")
                           .keptIn(m_tree)
                           .sorted(MyTree::Siblings::ByGermanOrder)
                           .onTabIn([this] { refreshPage2(); })
                           .onNodeClick([this] { showNode(); });
    PageFrame& lists = pageFrame("pfKonten", {{"pgUnterkonten", "Unterkonten", accountsPage()},
                                              {"pgGruppenkonto", "Gruppenkonto", groupsPage()}});
    return Splitter{Qt::Horizontal, {weighted(2, VBox{years, accounts}), weighted(7, lists)}};
}

Item PositionsPage::yearSpan()
{
    // The boxes write straight into nJahrMin and nJahrMax of the application, so the sums in
    // PlanEntries follow the same years as the filters.
    const auto year = [this](const QString& name, int* chosen, const QString& list) -> ComboBox& {
        return comboBox(name, chosen, Choices(vhhj, list).where(!hhj.geloescht))
            .editableIf([this] { return m_app.getUserRight(Right::Save); })
            .onChange([this] { refreshPage2(); });
    };
    return Fields{
        {"Finanzierungszeitraum:"},
        {"von", year("cbFiStart", &m_app.nJahrMin, firstYears)},
        {"bis", year("cbFiEnde", &m_app.nJahrMax, lastYears)},
    };
}

// The sums differ in reach. "Kontostand" covers just the rows listed, as refreshPage2() left it,
// while the other three cover every account of the draft within the years, whichever node is
// chosen.
Item PositionsPage::accountsPage()
{
    const auto total = [this](const QString& name, Money PlanEntry::*amount) -> InputBox& {
        return whgBox(
            name, [this, amount] { return m_entries.sumOf(amount); }, masks::amount);
    };
    const auto heading = [this] {
        return approvedHeading(m_entries.draft().status, m_plans[fiplakopf.reserviert]);
    };
    return VBox{
        weighted(1, entryGrid(m_form, m_entries, m_plans)),
        Group{"Summen der aktuellen Selektion",
              HBox{
                  "Kontostand",
                  whgBox(
                      "FPKS_Budget", [this] { return m_shownBalance; }, "999,999,999.99"),
                  stretch,
                  "Vorschlag",
                  total("FPKS_Vorschlag", &PlanEntry::vorschlag),
                  stretch,
                  label("genehmigt").captionFrom(heading),
                  total("FPKS_Genehmigt", &PlanEntry::genehmigt),
                  stretch,
                  "gesperrt",
                  total("FPKS_Gesperrt", &PlanEntry::gesperrt),
              }},
    };
}

Item PositionsPage::groupsPage()
{
    const Expr<Money> unapproved = hhj_fmag.budgets - hhj_fmag.genehmigt;
    // The colour takes gebucht into account, the figure shown does not. With a budget of 100, 80
    // in genehmigt and -30 in gebucht, the column shows 20 but in the negative colour, as 20 - 30
    // is below zero.
    const Predicate isOverdrawn = unapproved + hhj_fmag.gebucht < Money();
    return grid("grdve1fmag", m_groupYears,
                {
                    column("G_HHJ", hhj_fmag.hhj_id).mask(masks::year),
                    wholeAmount("Finanzierungs-Etat", hhj_fmag.etat),
                    wholeAmount("Finanzierungs-Saldo", hhj_fmag.restbudget()),
                    wholeAmount("Finanzierungs-Budget", hhj_fmag.budgets),
                    wholeAmount("genehmigt", hhj_fmag.genehmigt),
                    wholeAmount("gebucht", hhj_fmag.gebucht),
                    wholeAmount("FMA-Saldo", unapproved).colour([isOverdrawn](const Row& row) {
                        return holds(isOverdrawn, row) ? colours::negative : colours::text;
                    }),
                })
        .onDoubleClick([] {});
}

void PositionsPage::fillTree(bool isNewPlan)
{
    const std::vector<TreeNode> nodes = accountNodes(m_app.data(), ShownAccounts::All);
    m_tree->fillTree(nodes);
    // The first node directly below the root is the first group account. If there is none, even a
    // new plan starts on the root.
    const auto group = std::ranges::find(nodes, accountKey(AccountLevel::Root), &TreeNode::parent);
    m_tree->positioniereNode(isNewPlan && group != nodes.end() ? group->key
                                                               : accountKey(AccountLevel::Root));
    m_app.lRefTree1 = false;
}

void PositionsPage::refreshPage2(bool rereadsPositions)
{
    // The start year wins: choosing 2027 to 2025 becomes 2027 to 2027, so the span is never empty.
    m_app.nJahrMax = std::max(m_app.nJahrMax, m_app.nJahrMin);
    if (rereadsPositions)
        m_entries.positions().requery();

    // The choice when no group or profile is current, as on the root: only rows that are marked or
    // carry an amount.
    Predicate profiles =
        ve2fma.marker || ve2fma.planVorschlag > Money() || ve2fma.planGenehmigt > Money();
    Predicate groups = ve1fmag.marker || hhj_fmag.betrag5 > Money() || hhj_fmag.betrag6 > Money();
    int chosenGroup = -1;
    if (const AccountLevel level{m_tree->nEbene()};
        level == AccountLevel::Group || level == AccountLevel::Profile) {
        // A profile brings up its whole group, not just itself. Clicking profile 7 under group 3
        // filters by group 3, and so does clicking group 3.
        chosenGroup = level == AccountLevel::Group ? m_tree->nKeyId() : m_tree->nParentId();
        profiles = ve2fma.fmag_id == chosenGroup;
        groups = hhj_fmag.fmag_id == chosenGroup;
    }

    const Years span{m_app.nJahrMin, m_app.nJahrMax};
    // Judging the thousands of rows again is needless where neither they nor the choice have
    // changed since: the steps that store the plan have just read them anew.
    const std::tuple chosen{span.first, span.last, chosenGroup};
    // Equal years and group are not enough, as the cursor may have been given another filter in
    // the meantime. Comparing the addresses of the filter nodes shows whether it still has the
    // very one that was set here.
    const auto stillHolds = [&](const Cursor& cursor, const Predicate& filter) {
        return chosen == m_filteredBy && cursor.isArranged() && filter.isSet()
               && cursor.filter().isSet() && &cursor.filter().node() == &filter.node();
    };
    Cursor& rows = m_entries.rows();
    if (!stillHolds(rows, m_rowsFilter)) {
        m_rowsFilter = span.contain(hhj_fma.hhj_id) && profiles;
        rows.setFilter(m_rowsFilter);
    }
    rows.first();
    if (!stillHolds(m_groupYears, m_groupsFilter)) {
        m_groupsFilter = span.contain(hhj_fmag.hhj_id) && groups;
        m_groupYears.setFilter(m_groupsFilter);
    }
    m_groupYears.first();
    // Set only after both lists have been dealt with. Any earlier, the second check would compare
    // the new choice with itself and could leave the group list on its old filter.
    m_filteredBy = chosen;

    // Added up anew even when the filters were kept, because the balances in the rows may have
    // changed.
    m_shownBalance = {};
    for (int position = 0; position < rows.count(); ++position)
        m_shownBalance += kontostand(rows.rowAt(position));
}

void PositionsPage::showNode()
{
    // Comes first, because it brings the group of the profile into the list and moves to the first
    // row; only then can the profile's own row be looked for.
    refreshPage2();
    if (AccountLevel{m_tree->nEbene()} != AccountLevel::Profile)
        return;
    Cursor& rows = m_entries.rows();
    const Predicate isProfile = hhj_fma.kp_id == m_tree->nKeyId();
    // Prefers the profile's row for the year pnAktJahr, then one of any listed year. With no row
    // at all the list goes back to its first.
    if (!rows.locate(isProfile && hhj_fma.hhj_id == m_app.pnAktJahr) && !rows.locate(isProfile))
        rows.first();
}

void PositionsPage::focusTree()
{
    m_form.focus(*m_tree);
    refreshPage2();
}

// Closes only what the year boxes use. The rows of the group accounts came from `views` and are
// not closed here.
void PositionsPage::unload()
{
    m_app.workspace().close(firstYears);
    m_app.workspace().close(lastYears);
}

} // namespace fondara
