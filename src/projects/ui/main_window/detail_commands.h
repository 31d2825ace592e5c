#pragma once

#include "projects/ui/main_window/details_page.h"

namespace fondara {

/// New, edit and delete on the page "Projektdetails". New goes by the level of the current node;
/// the other two go by the controller's table, which is that of the grid last entered.
class DetailCommands
{
public:
    explicit DetailCommands(ProjVerw& window);

    void newRecord();
    /// A plan for the section `nBaId`. False when the plan form was not opened.
    bool fiPlanNeu(bool mitFrage);
    /// After a section has been created or completed.
    void offerPlanFor(int sectionId);
    void buchungNeu();

    void edit();
    void editBa();
    /// The plan or the final cost statement that the current node stands for.
    void editFinancing();

    bool deleteRecord(bool ask);
    /// The rule that deletes a row of `cursor` with all that follows; null where nothing does.
    using Eraser = Outcome (*)(Store&, int key);
    Eraser eraserOf(const Cursor& cursor) const;

private:
    bool actsOn(const Cursor& cursor) const;

    void newSection();
    void newStatement();
    void newCost();

    void editRow(const Cursor& cursor, const QString& form);
    void editBooking();
    void editPlan();
    void openStatement(int statementId);

    bool deleteSection(bool ask);
    bool deleteCostPosition(bool ask);
    bool deletePlan(bool ask);
    bool deletePosition();
    bool deleteAndRefresh(bool ask);
    bool cancelOrDeleteBooking();

    ProjVerw& m_window;
    App& m_app;
    ProjectCursors& m_cursors;
    DetailsPage& m_page;
};

} // namespace fondara
