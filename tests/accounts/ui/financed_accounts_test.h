#pragma once

#include "accounts/logic/account_sums.h"
#include "accounts/logic/account_tree.h"
#include "accounts/tables/account_care.h"
#include "financing/tables/financing_views.h"
#include "framework/grid/grid.h"
#include "support/sample_project.h"
#include "support/window_test.h"

namespace fondara {

/// The texts of a row of a grid, with "|" between them.
inline QString rowText(const WindowDriver& ui, const QString& grid, int row)
{
    const Grid& list = ui.control<Grid>(grid);
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column) {
        if (!list.columnAt(column).isCheckBox())
            texts << list.cellText(row, column);
    }
    return texts.join('|');
}

/// Likewise of its current row; the grid must be the one on show.
inline QString currentRow(const WindowDriver& ui, const QString& grid)
{
    const Cursor& rows = ui.control<Grid>(grid).rows();
    return !ui.isVisible(grid) ? "hidden" : rows.hasRow() ? rowText(ui, grid, rows.position()) : "";
}

/// Takes the place of the print form, and shows what a report would be given.
class PrintProbe : public BaseForm
{
public:
    PrintProbe(Desk& desk, const Arguments& arguments) : BaseForm(desk, "probe", "Druck")
    {
        const Cursor& table = *app().workspace().selected();
        app().notice(
            QString("%1|%2|%3|%4|%5")
                .arg(arguments.get<int>(0))
                .arg(app().pcKonto.value(), Value(app().pnBudget.value()).toText(), table.alias())
                .arg(table.count()));
    }

private:
    bool init() override { return false; }
};

/// "Landeskirche" has 50,000 for 2026 and has handed 20,000 on to "Baufonds". There, 6,000 are
/// approved for the tower, of which 1,000 are paid and 500 corrected; 3,000 are reserved for the
/// nave, 700 came from an old project and 200 are locked. All totals are up to date.
class FinancedAccountsTest : public WindowTest
{
protected:
    FinancedAccountsTest()
    {
        using namespace db;
        store->insert(
            bpbgfmag,
            {{bpbgfmag.fmag_id, group}, {bpbgfmag.hhj_id, 2026}, {bpbgfmag.betrag, 50'000_eur}});
        book(Buchungsart::Budget, 20'000_eur);
        plan = project.addPlan(Planstatus::Genehmigt,
                               {{project.baufonds, 6'000_eur}, {project.eigenmittel, 4'000_eur}});
        position = project.position(plan, project.baufonds);
        project.book(position, Buchungsart::Auszahlung, 1'000_eur);
        project.book(position, Buchungsart::Korrektur, 500_eur);
        project.sectionId = project.addSection("Schiff", 3'000_eur);
        project.addPlan(Planstatus::Planung, {{project.baufonds, 3'000_eur}});
        book(Buchungsart::Altprojekt, 700_eur);
        store->insert(ktosperren, {{ktosperren.kp_id, project.baufonds},
                                   {ktosperren.betrag, 200_eur},
                                   {ktosperren.status, Sperrstatus::Gueltig}});
        treeTabRefresh(*store);
        sumFmaHhj(*store, Years::all());
        sumFmagHhj(*store, Years::all());
        sumHhj(*store, Years::all());
    }

    int book(Buchungsart kind, Money amount, int year = 2026)
    {
        const auto& log = db::bpktoprofil;
        return store->insert(log, {{log.kp_id, project.baufonds},
                                   {log.art_id, kind},
                                   {log.betrag, amount},
                                   {log.hhj_id, year},
                                   {log.info, "Vermerk " + Value(amount).toText()}});
    }

    QString current(const QString& grid) const { return currentRow(ui, grid); }

    QString printed()
    {
        ui.desk().registry().add<PrintProbe>("sysreports");
        ui.toolbar("cmd_print");
        EXPECT_FALSE(ui.app().pcKonto || ui.app().pnBudget
                     || ui.app().workspace().find("akpbalst"));
        return ui.takeNotices().last();
    }

    SampleProject project{*store};
    const int group = store->find(db::ktoprofil, project.baufonds).value()[db::ktoprofil.fmag_id];
    const int tower = project.sectionId;
    int plan = 0;
    int position = 0;
};

} // namespace fondara
