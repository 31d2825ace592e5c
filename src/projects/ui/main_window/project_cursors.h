#pragma once

#include "projects/logic/project_tree.h"

namespace fondara {

/// The shared cursors of the main project window, and the ids on the App that they hang from.
/// Each `follow` takes the ids from one cursor's current row and reads what lies below it.
class ProjectCursors
{
public:
    explicit ProjectCursors(App& app);

    Cursor& objects;
    Cursor& projects;
    Cursor& sections;
    Cursor& participants;
    Cursor& bookings;
    Cursor& costPositions;
    Cursor& invoices;
    Cursor& plans;
    Cursor& positions;
    Cursor& statements;
    Cursor& statementSections;

    /// Reads them all, and gives the names of those that could not be read.
    QStringList open();
    void close();

    /// The project's sections, read now. When nothing else reaches the store before the next
    /// reading of them, that one takes these rows: reading again at once would give the same.
    std::vector<Row> readSections();
    /// Reads what the node of that level and id shows; `parentId` is that of the node above.
    void showNode(ProjectLevel level, int id, int parentId);
    /// Reads the same again after a change, and keeps every current row that is still there.
    void reread();
    /// Makes a section current whatever the node, as for a form that is about to open on it.
    void chooseSection(int sectionId);
    /// Likewise the plan and the position of the current booking.
    void choosePositionOfBooking();

    void followSection() { followSection({}); }
    void followCostPosition();
    void followPlan() { followPlan({}); }
    void followPosition();

    // Texts of cells, which are prepared when the rows are read.
    QString counterAccount(const Row& booking) const;
    /// "1+3"
    QString getKfBaLst(int statementId) const;

private:
    /// The rows to make current; the first where there is no key.
    struct Wanted
    {
        int costPosition = 0;
        int plan = 0;
        int position = 0;
    };

    void read(Cursor& cursor, int key = 0, const Predicate& filter = {});
    void followSection(const Wanted& wanted);
    void followPlan(const Wanted& wanted);
    void readBookings(const Predicate& filter);
    void readStatements();

    App& m_app;
    ProjectLevel m_level = ProjectLevel::None;
    std::optional<qint64> m_sectionsReadAt; ///< the count of statements just after readSections
    QHash<int, QString> m_repaymentTargets;
};

} // namespace fondara
