/*
 * Shows a tree of accounts and a grid of their yearly balances as a companion to the statement
 * form. A click in the tree or a new year in either box runs `makeFmaFilter`, which narrows the
 * rows of the grid. The statement form can steer the picker through `follow` and read the choice
 * through `chosenProfile` and `chosenYear`. Record commands are passed on to the statement form,
 * except printing. The year range lives in `App`, not in this form.
 */
#include "costs/ui/frm_fma.h"

#include "accounts/logic/account_tree.h"
#include "accounts/logic/years.h"
#include "accounts/tables/budget_year.h"
#include "costs/ui/kf_colours.h"
#include "costs/ui/kf_form.h"
#include "financing/tables/financing_views.h"
#include "framework/forms.h"

namespace fondara {

using namespace db;

namespace {

constexpr QColor evenYear{229, 239, 250};
constexpr QColor oddYear{246, 246, 236};

QColor yearColour(const Row& row)
{
    // Rows of neighbouring years get different backgrounds, so that each year stands out as a
    // band.
    return row[hhj_fma.hhj_id] % 2 == 0 ? evenYear : oddYear;
}

Money balanceOf(const Row& row)
{
    // Static, so the expression is built once and then evaluated for each row. Rows that are not
    // `auszahlbar` yield zero, which the column's mask leaves blank.
    static const Expr<Money> balance = hhj_fma.saldo();
    return row[ve2fma.auszahlbar] ? balance.evaluate(row).as<Money>() : Money();
}

} // namespace

FrmFma::FrmFma(Desk& desk, FrmKf& statement)
    : FormLu(desk, "frmFMA", "Finanzierungsmittelarten")
    , m_statement(statement)
    , m_balances(app().workspace().reopen(ve2fma))
{
    closable = false;
    hasCloseBox = false;
    isLogged = false;
    designedSize = {420, 560};
    setTabelle(*statement.tabelle());
    // `chosen` points at the year in `App`, so a choice changes the shared range directly before
    // the filter is rebuilt.
    const auto year = [this](const QString& name, int* chosen) -> ComboBox& {
        return comboBox(
                   name, chosen,
                   Choices(vhhj, name == "cbFiStart" ? "pcjl1" : "pcjl2").where(!hhj.geloescht))
            .onChange([this] { makeFmaFilter(); })
            .evenInViewMode();
    };
    MyTree& accounts =
        tree("KPTree").keptIn(m_tree).sorted(MyTree::Siblings::ByGermanOrder).onNodeClick([this] {
            makeFmaFilter();
        });
    Grid& balances =
        grid("grdfma", m_balances,
             {
                 column("HHJ", hhj_fma.hhj_id).mask(masks::year).chars(5).background(yearColour),
                 column("Finanzierungsmittelart",
                        [](const Row& r) {
                            return r[ve2fma.fmag].trimmed() + ": " + r[ve2fma.fma].trimmed();
                        })
                     .grows(1)
                     .colour([](const Row& r) {
                         return r[ve2fma.auszahlbar] ? kfColours::blue : QColor();
                     })
                     .background(yearColour),
                 column("Kontostand", balanceOf)
                     .mask(masks::amount.blankWhenZero())
                     .background(yearColour),
             })
            .passive();
    balances.onDoubleClick([] {});
    VBox{
        HBox{"Finanzierungszeitraum", year("cbFiStart", &app().nJahrMin), "bis",
             year("cbFiEnde", &app().nJahrMax)},
        weighted(3, accounts),
        weighted(2, balances),
    }
        .attachTo(this);
    std::vector<TreeNode> nodes = accountNodes(app().data(), ShownAccounts::All);
    // `front()` needs at least one node. The first one is the root, which gets this form's
    // caption.
    if (!nodes.empty())
        nodes.front().text = app().getCaption("Finanzierungsmittelarten");
    m_tree->fillTree(std::move(nodes));
    m_tree->positioniereNode(accountKey(AccountLevel::Root));
    m_tree->clearCurrent();
}

void FrmFma::activate()
{
    FormLu::activate();
    // Taken anew at each activation, so that the picker works on the table the statement form has
    // at that moment.
    setTabelle(*m_statement.tabelle());
}

int FrmFma::chosenProfile() const
{
    // The key id counts only at profile level. On a group it is the id of the group, so 0 is
    // returned to say that no profile is chosen.
    return AccountLevel{m_tree->nEbene()} == AccountLevel::Profile ? m_tree->nKeyId() : 0;
}

int FrmFma::chosenYear() const
{
    // Without a row under the filter, the first year of the range stands in.
    return m_balances.hasRow() ? m_balances[hhj_fma.hhj_id] : app().nJahrMin;
}

void FrmFma::follow(int kpId, int year)
{
    // The order matters: the filter reads the level and key from the tree, and the search then
    // runs over the filtered rows. If the year is not among them, the first row becomes current.
    m_tree->positioniereNode(accountKey(AccountLevel::Profile, kpId));
    makeFmaFilter();
    if (!m_balances.locate(hhj_fma.hhj_id == year))
        m_balances.first();
}

void FrmFma::showFromYears()
{
    makeFmaFilter();
    focus(*m_tree);
}

void FrmFma::makeFmaFilter()
{
    App& state = app();
    // A reversed range is turned round in `App` itself: 2024 to 2021 becomes 2021 to 2024.
    if (state.nJahrMax < state.nJahrMin)
        std::swap(state.nJahrMin, state.nJahrMax);
    Predicate shown = Years{state.nJahrMin, state.nJahrMax}.contain(hhj_fma.hhj_id);
    // The key id means a group or a profile depending on the level, so each is compared with its
    // own column. At other levels, such as the root, only the years restrict the rows.
    switch (AccountLevel{m_tree->nEbene()}) {
    case AccountLevel::Group:
        shown = shown && ve2fma.fmag_id == m_tree->nKeyId();
        break;
    case AccountLevel::Profile:
        shown = shown && hhj_fma.kp_id == m_tree->nKeyId();
        break;
    default:
        break;
    }
    m_balances.setFilter(shown);
    refresh();
}

bool FrmFma::newRecord()
{
    // The picker has no records of its own, so this and the commands below act on the statement.
    return m_statement.newRecord();
}
bool FrmFma::save()
{
    return m_statement.save();
}
void FrmFma::revert(bool mitMeldung)
{
    m_statement.revert(mitMeldung);
}
bool FrmFma::deleteRecord(bool mitMeldung)
{
    return m_statement.deleteRecord(mitMeldung);
}
void FrmFma::print()
{
    // The picker has no report of its own: the whole catalog.
    desk().doForm("sysreports", {0, false});
}
void FrmFma::exportData()
{
    m_statement.exportData();
}
bool FrmFma::first()
{
    return m_statement.first();
}
bool FrmFma::prev()
{
    return m_statement.prev();
}
bool FrmFma::next()
{
    return m_statement.next();
}
bool FrmFma::last()
{
    return m_statement.last();
}

} // namespace fondara
