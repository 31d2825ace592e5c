/*
 * Keeps a chain of shared cursors in step: a section leads to its cost positions and plans, a plan
 * to its positions, a position to its bookings. Showing a node notes its level, reads the sections
 * and then runs down this chain, and each step puts the new current key on the App before anything
 * below it is read. The level decides whether participants, invoices and bookings are read too.
 * The node of the final cost statement leaves the chain and reads the statements instead.
 */
#include "projects/ui/main_window/project_cursors.h"

#include "costs/tables/statements.h"
#include "financing/logic/figures.h"
#include "financing/logic/texts.h"
#include "financing/tables/financing_views.h"
#include "framework/open_views.h"
#include "projects/tables/participants.h"
#include "store/statistics.h"

namespace fondara {

using namespace db;
using enum ProjectLevel;

// The cursors belong to the workspace and are only referred to here. They are taken from the
// parameter, because m_app is declared after them and not yet bound at that point.
ProjectCursors::ProjectCursors(App& app)
    : objects(app.workspace().openUnread(objektev))
    , projects(app.workspace().openUnread(projektev))
    , sections(app.workspace().openUnread(vbgbma))
    , participants(app.workspace().openUnread(bgprojbtlgv))
    , bookings(app.workspace().openUnread(bpabschnitt))
    , costPositions(app.workspace().openUnread(vbagewerke))
    , invoices(app.workspace().openUnread(bpbakstv))
    , plans(app.workspace().openUnread(vfiplan))
    , positions(app.workspace().openUnread(vfiplapos))
    , statements(app.workspace().openUnread(kfv))
    , statementSections(app.workspace().openUnread(kf_baumav))
    , m_app(app)
{}

QStringList ProjectCursors::open()
{
    // The order counts: a view with an id beside it sets that id before the views after it are
    // read. So nBaId comes from vbgbma before vbagewerke is opened.
    const std::pair<const Relation*, int*> views[] = {
        {&objektev, nullptr},    {&projektev, nullptr},    {&vbgbma, &m_app.nBaId},
        {&bgprojbtlgv, nullptr}, {&bpabschnitt, nullptr},  {&vbagewerke, &m_app.nKstPosId},
        {&bpbakstv, nullptr},    {&vfiplan, &m_app.nFpId}, {&vfiplapos, nullptr},
        {&kfv, &m_app.nKfId},    {&kf_baumav, nullptr},    {&kf_posv, nullptr},
        {&prjfiposv, nullptr}};
    OpenViews opening(m_app);
    projects.setScope({});
    for (const auto& [view, id] : views) {
        const Cursor& cursor = opening.reopen(*view);
        if (id)
            *id = cursor.key();
    }
    const QStringList failures = opening.failed();
    for (const QString& name : failures) // or they would pass for open cursors without rows
        m_app.workspace().close(name);
    return failures;
}

void ProjectCursors::close()
{
    // The project list too, since whoever opens it next expects all projects in it.
    for (const Relation* view :
         std::initializer_list<const Relation*>{&projektev, &kfv, &kf_baumav, &kf_posv})
        m_app.workspace().close(*view);
    // These two stay open, so a filter left by the last node would hide rows from their next user.
    participants.setFilter({});
    bookings.setFilter({});
}

/// A `key` that is gone leaves the cursor without a current row. Another form may have closed the
/// cursor, or left a filter on it.
void ProjectCursors::read(Cursor& cursor, int key, const Predicate& filter)
{
    // The noted count is used up by the first reading of the sections, whether it matches or not.
    // If readSections noted 120 and the count is still 120, the rows are taken as they are; at 121
    // they are read again. The last condition fails when the cursor has been closed in between.
    const bool isFresh = &cursor == &sections
                         && std::exchange(m_sectionsReadAt, {}) == statistics().statements
                         && m_app.workspace().find(sections.relation()) == &sections;
    if (!isFresh)
        m_app.workspace().reopen(cursor.relation());
    cursor.setFilter(filter);
    key > 0 ? cursor.locateKey(key) : cursor.first();
}

std::vector<Row> ProjectCursors::readSections()
{
    // The current section stays, for whoever asks for it before the next reading.
    if (m_app.workspace().find(sections.relation()) == &sections)
        sections.requeryInPlace();
    else
        m_app.workspace().reopen(sections.relation());
    // Taken after the reading, so that its own statements are included; a count from before would
    // not match at the next reading.
    m_sectionsReadAt = statistics().statements;
    return sections.unfilteredRows();
}

void ProjectCursors::showNode(ProjectLevel level, int id, int parentId)
{
    // Set before any reading, since the follow steps decide by it what to read.
    m_level = level;
    if (level == Kostenfeststellung)
        return readStatements();

    // The node of a plan or cost position carries its own id, so its section comes from the node
    // above. Cost position 57 below section 12 makes section 12 current, then position 57 and the
    // first plan. At the project's node the 0 asks for the first section.
    const bool isBelowOverview = level == Finanzierungsplan || level == Kostenposition;
    read(sections, level == Projekt ? 0 : isBelowOverview ? parentId : id);
    followSection({.costPosition = level == Kostenposition ? id : 0,
                   .plan = level == Finanzierungsplan ? id : 0});
}

void ProjectCursors::reread()
{
    if (m_level == Kostenfeststellung)
        return readStatements();

    // All keys are noted before the first reading, which moves the cursors below the section.
    const int booking = bookings.key();
    const int invoice = invoices.key();
    const int participant = participants.key();
    const Wanted wanted{costPositions.key(), plans.key(), positions.key()};
    read(sections, sections.key());
    followSection(wanted);
    for (const auto& [cursor, key] :
         {std::pair{&bookings, booking}, {&invoices, invoice}, {&participants, participant}}) {
        // After a deletion the last row takes the place of the one that is gone.
        if (!cursor->locateKey(key))
            cursor->last();
    }
}

void ProjectCursors::chooseSection(int sectionId)
{
    read(sections, sectionId);
    followSection();
}

void ProjectCursors::choosePositionOfBooking()
{
    // followPlan would not do here: at a plan's node it reads the bookings again, and the booking
    // that names the account would no longer be the current one.
    plans.locateKey(m_app.nFpId = bookings[bpba.fp_id]);
    read(positions, bookings[bpba.kto_id]);
}

void ProjectCursors::followSection(const Wanted& wanted)
{
    m_app.nBaId = sections.key();
    read(costPositions, wanted.costPosition);
    followCostPosition();
    read(plans, wanted.plan);
    followPlan(wanted);
    // Comes after followPlan, which at a plan's node may replace nBaId by the section of the
    // current position.
    m_app.nAktFinBedarf = getAktFinBedarf(m_app.data(), m_app.nBaId);

    if (m_level == Beteiligte)
        read(participants, 0, bgprojbtlg.ba_id == m_app.nBaId);
    if (m_level == Buchungsprotokoll)
        readBookings({});
}

void ProjectCursors::followCostPosition()
{
    m_app.nKstPosId = costPositions.key();
    if (m_level == Kostenuebersicht || m_level == Kostenposition)
        read(invoices);
}

void ProjectCursors::followPlan(const Wanted& wanted)
{
    m_app.nFpId = plans.key();
    read(positions, wanted.position);
    followPosition();
}

void ProjectCursors::followPosition()
{
    if (m_level != Finanzierungsplan)
        return;
    if (positions.hasRow())
        m_app.nBaId = positions[fiplapos.ba_id];
    // If there is no position and its key is 0, the second condition lets no booking through,
    // instead of all those without an account.
    readBookings(bpba.kto_id == positions.key() && bpba.kto_id > 0);
}

void ProjectCursors::readBookings(const Predicate& filter)
{
    read(bookings, 0, filter);
    m_repaymentTargets.clear();
    // Repayments go to few accounts, and each of those is looked up once.
    std::map<std::array<int, 4>, QString> known;
    for (const Row& booking : bookings.rows()) {
        if (booking[bpba.art_id] != Buchungsart::Rueckzahlung)
            continue;
        // Ten repayments that agree in these four values cost one call of getGKto. The reference
        // stays valid, since a std::map does not move its entries.
        QString& text = known[{booking[bpba.tkto_id], booking[bpba.thhj_id], booking[bpba.kto_id],
                               booking[bpba.hhj_id]}];
        if (text.isEmpty())
            text = getGKto(m_app.data(), booking);
        m_repaymentTargets[booking.key()] = text;
    }
}

void ProjectCursors::readStatements()
{
    read(sections);
    // Replaces the section's id before the cursors below are read, as this node belongs to no
    // single section.
    m_app.nBaId = finalCostNodeId;
    read(statementSections);
    read(statements);
    statements.last();
    m_app.nKfId = statements.key();
}

QString ProjectCursors::counterAccount(const Row& booking) const
{
    return booking[bpba.art_id] == Buchungsart::Rueckzahlung
               ? m_repaymentTargets.value(booking.key())
               : getGKto(m_app.data(), booking);
}

QString ProjectCursors::getKfBaLst(int statementId) const
{
    QStringList numbers;
    // Goes past any filter on the cursor. Links with the numbers 1, 3 and 3 give "1+3", in the
    // order of the rows; a statement without links gives an empty text.
    for (const Row& link : statementSections.unfilteredRows()) {
        if (link[kf_bauma.kf_id] == statementId)
            numbers.append(QString::number(link[kf_bauma.banr]));
    }
    numbers.removeDuplicates();
    return numbers.join(u'+');
}

} // namespace fondara
