/*
 * Gives the tests of the plan form a common start and a common way to read results. A test adds
 * plans to the sample project, starts the program, and opens the form through the application's
 * selected plan number. It then addresses cells by account and year and compares them as short
 * texts. What was saved is read directly from the store, past the form.
 */
#pragma once

#include "accounts/logic/account_tree.h"
#include "financing/tables/financing_views.h"
#include "framework/grid/grid.h"
#include "support/booking_text.h"
#include "support/sample_project.h"
#include "support/window_test.h"

namespace fondara {

/// The sample project with its account tree, and the steps of a clerk in the plan form.
class PlanFormFixture : public WindowTest
{
protected:
    // The accounts are named as the grid shows them, group before account. The tree's nodes carry
    // only one of the two parts.
    static constexpr const char* baufonds = "Landeskirche: Baufonds";
    static constexpr const char* denkmal = "Landeskirche: Denkmalfonds";
    static constexpr const char* eigenmittel = "Gemeinde: Eigenmittel";
    static constexpr const char* unsavedQuestion = "FPP-Änderungen wurden noch nicht gespeichert.";
    static constexpr const char* approvalQuestion = "Soll der Finanzierungsplan genehmigt werden?";

    // The members are built before this body runs, so the tree is made from the finished sample
    // project.
    PlanFormFixture() { treeTabRefresh(*store); }

    // The sample sets its own selection first, and the plan number is put over it. Zero stands for
    // no plan.
    void select(int planId)
    {
        sample.select(ui.app());
        ui.app().nFpId = planId;
    }
    // The second value is the form's mode: 1 edits, 11 only shows.
    void openPlan(int planId, int status = 1)
    {
        select(planId);
        ui.open("fiplan", {false, status});
    }
    void openNewPlan()
    {
        select(0);
        ui.open("fiplan", {true, 2});
    }

    // An account has one row for each offered year, so both must match. A missing row throws,
    // because an invalid row number would only blur the failure.
    int entryRow(const QString& account, int year = 2026) const
    {
        const QStringList accounts = ui.cells("grdfma", "Finanzierungskonto");
        for (int row = 0; row < accounts.size(); ++row) {
            if (accounts[row] == account && ui.cell("grdfma", row, "HHJ").toInt() == year)
                return row;
        }
        throw std::runtime_error("The plan form does not offer " + account.toStdString());
    }
    /// The cell is still being edited afterwards.
    void fillEntry(const QString& account, const QString& column, const QString& amount,
                   int year = 2026)
    {
        ui.fillCell("grdfma", entryRow(account, year), column, amount);
    }
    /// "mark|proposal|approved|locked"
    QString entry(const QString& account, int year = 2026) const
    {
        QStringList cells;
        for (const char* column : {"S", "Vorschlag", "genehmigt", "gesperrt"})
            cells << ui.cell("grdfma", entryRow(account, year), column);
        return cells.join('|');
    }
    // Reads for example "- Ausgleich - 0,00".
    QString coverage() const { return ui.text("lblDeckung") + ' ' + ui.text("txtBedarf"); }
    QString planSum() const
    {
        // Only the first word of the label is kept, as in "Vorschlagssumme 0,00".
        return ui.text("lblFiSumme").section(' ', 0, 0) + ' ' + ui.text("txtFiSumme");
    }

    // Throws if the row does not exist, so reading a row also proves that it was not deleted.
    Row stored(const Table& table, int key) const { return store->find(table, key).value(); }
    // Each booking reads as its kind and amount, as in "4:400 4:-70".
    QString bookings(const db::BookingLog& log) const { return bookingsText(*store, log); }

    SampleProject sample{*store};
};

} // namespace fondara
