/*
 * Collects the rows of a printed list of construction sections in memory and then puts them into
 * the result table in one go. A DetailList has to be used in order: project() sets the ids that
 * the later reads depend on, sections() gives the sections, addSection() appends the rows of one
 * of them, and take() hands the rows over. Within a section the order of the add methods matters
 * as well, because a plan or cost may continue the last row instead of starting one. intoResult
 * wraps this for both lists and restores the selected cursor.
 */
#include "evaluations/logic/detail_lists.h"

#include "evaluations/logic/result_table.h"
#include "financing/logic/texts.h"
#include "financing/tables/financing_views.h"
#include "shell/logic/lookups.h"

namespace fondara {

namespace {

using db::abfrage;

// Decides how much is written: Projekt adds the section's details, the plan dates and a row of
// sums, while Bauabschnitt stops at the captions in addHead and addPlan.
enum class Liste { Projekt, Bauabschnitt };

/// The caption of a plan in the section list, whose words are never translated.
QString sectionListCaption(const Row& plan)
{
    const int phase = plan[db::fiplakopf.fiphase];
    const QString head =
        phase == 0 ? "Hauptfinanzierung" : "Nachfinanzierung Nr. " + QString::number(phase);
    // The reserved flag matters in the planning status alone. Phase 2 in planning with the flag
    // set reads "Nachfinanzierung Nr. 2 - reserviert".
    switch (plan[db::fiplakopf.status]) {
    case Planstatus::Vorschlag:
        return head + " - Vorschlag";
    case Planstatus::Planung:
        return head + (plan[db::fiplakopf.reserviert] ? " - reserviert" : " - geplant");
    case Planstatus::Genehmigt:
        return head + " - genehmigt";
    case Planstatus::Abgerechnet:
        return head + " - abgerechnet";
    }
    return {};
}

// Relies on the numeric order of the statuses: whatever lies at or below Geplant reads as planned,
// and whatever lies above it, except Gueltig, as settled.
QString costStatusText(Kostenstatus status)
{
    if (int(status) <= int(Kostenstatus::Geplant))
        return "geplant";
    return status == Kostenstatus::Gueltig ? "gültig" : "abgerechnet";
}

/// Payouts and corrections lower what is left, and so print with the opposite sign.
Money listedAmount(const Row& booking)
{
    // A payout of 500 is listed as -500, and a correction stored as -20 as 20; other kinds keep
    // their sign.
    const Buchungsart art = booking[db::bpba.art_id];
    const Money amount = booking[db::bpba.betrag];
    return art == Buchungsart::Auszahlung || art == Buchungsart::Korrektur ? -amount : amount;
}

/// Writes the rows of one or more sections in the order in which they are read.
class DetailList
{
public:
    DetailList(App& app, Liste liste)
        : m_app(app)
        , m_data(app.data())
        , m_liste(liste)
        , m_parameters(static_cast<const Selection&>(app))
    {}

    void addSection(const Row& project, const Row& section);
    // Moves the rows out, so it belongs at the very end, after the last addSection.
    std::vector<Row> take() { return std::move(m_rows); }

    /// The project with its category, as the project list shows it.
    std::optional<Row> project(int projectId)
    {
        const auto found =
            m_data.rows(db::projektev, m_parameters, db::bgprojekte.lfdnr == projectId);
        if (found.empty())
            return std::nullopt;
        // Set before the object is read here and before sections() reads its view, since both
        // queries take m_parameters. Where no project is found, the ids stay as they were.
        m_parameters.nObjId = found.front()[db::bgprojekte.obj_id];
        m_parameters.nProjektId = projectId;
        const auto object = m_data.rows(db::objektv, m_parameters);
        // A missing object leaves its heading empty but does not drop the project from the list.
        m_objectText = object.empty() ? QString() : objectText(object.front());
        return found.front();
    }

    /// Of the project, by number; only `sectionId` where that is given.
    std::vector<Row> sections(int sectionId = 0)
    {
        // Needs a successful project() first, which puts the project's id into the parameters. A
        // sectionId of 0 adds no condition of its own.
        return m_data.rows(db::vbgbma, m_parameters,
                           sectionId > 0 ? db::bgabschnitte.lfdnr == sectionId : Predicate());
    }

private:
    static QString objectText(const Row& object)
    {
        return object[db::objektv.ebene4].trimmed() + " - " + object[db::objekte.wopla].trimmed()
               + " - " + object[db::objektv.objart].trimmed();
    }

    // Appends a row stamped with the current object, project and section. The reference points
    // into m_rows and may dangle as soon as another row is added, so a row has to be finished
    // before the next add() or addInPlan().
    Row& add()
    {
        m_rows.push_back(m_data.newRow(abfrage));
        Row& row = m_rows.back();
        row.set(abfrage.grp1, m_objnr);
        row.set(abfrage.grp2, m_projectId);
        row.set(abfrage.grp3, m_sectionId);
        return row;
    }
    // For rows below a plan; m_planId must already be that plan's. The section's head and its sums
    // use add() instead and so get no plan id from it.
    Row& addInPlan()
    {
        Row& row = add();
        row.set(abfrage.grp4, m_planId);
        return row;
    }

    void addHead(const Row& project, const Row& section);
    void addPlan(const Row& plan, bool isFirst);
    void addCosts(const std::vector<Row>& costs, int phase);
    void addPositions(const Row& plan, const std::multimap<int, Row>& bookings);
    void addSums(const Row& section);

    App& m_app;
    Store& m_data;
    Liste m_liste;
    // A copy of the application's selection, narrowed step by step: project() sets object and
    // project, addSection the section and then one plan after another. Changing the copy leaves
    // the ids of the application alone.
    Selection m_parameters;
    QString m_objectText;
    // Kept by addHead so that addSums can repeat the same text at the end of the section.
    QString m_sectionText;
    std::vector<Row> m_rows;
    int m_objnr = 0;
    int m_projectId = 0;
    int m_sectionId = 0;
    int m_planId = 0;
};

// The ids come first because add() stamps them on the rows. Costs and bookings are read once per
// section and shared by its plans: addCosts picks the costs by phase, addPositions the bookings by
// position.
void DetailList::addSection(const Row& project, const Row& section)
{
    m_objnr = project[db::bgprojekte.obj_id];
    m_projectId = project.key();
    m_sectionId = section.key();
    m_parameters.nBaId = m_sectionId;
    addHead(project, section);

    const std::vector<Row> costs = m_data.rows(db::vbagewerke, m_parameters);
    // Every booking that counts, whatever a window shows of the log.
    std::multimap<int, Row> bookings;
    // Keyed by the position a booking belongs to. A multimap keeps equal keys in the order of
    // insertion, so the bookings of a position are listed in the order in which they were read.
    for (Row& booking : m_data.rows(db::bpabschnitt, m_parameters, !db::bpba.storniert))
        bookings.emplace(booking[db::bpba.kto_id], std::move(booking));

    bool isFirst = true;
    for (const Row& plan : m_data.rows(db::vfiplan, m_parameters)) {
        m_planId = plan.key();
        // Must be set before addPositions, which reads the plan's positions with these parameters.
        m_parameters.nFpId = m_planId;
        addPlan(plan, isFirst);
        addCosts(costs, plan[db::fiplakopf.fiphase]);
        addPositions(plan, bookings);
        isFirst = false;
    }
    m_planId = 0;
    // A section without plans skips the loop and still has its head row, followed in the project
    // list by its sums.
    if (m_liste == Liste::Projekt)
        addSums(section);
}

void DetailList::addHead(const Row& project, const Row& section)
{
    Row& row = add();
    row.set(abfrage.grptxt1, m_objectText);
    const QString projectTitle = project[db::bgprojekte.titel].trimmed();
    // A title of nothing but blanks counts as empty after trimming, so the category stands in for
    // it; below, the section falls back on its measure in the same way.
    row.set(abfrage.grptxt2,
            projectTitle.isEmpty() ? project[db::projektev.kategorie].trimmed() : projectTitle);
    const QString sectionTitle = section[db::bgabschnitte.titel].trimmed();
    m_sectionText = sectionTitle.isEmpty() ? section[db::vbgbma.massnahme].trimmed() : sectionTitle;
    row.set(abfrage.grptxt3, m_sectionText);
    if (m_liste == Liste::Bauabschnitt)
        return;
    row.set(abfrage.ba_id, m_sectionId);
    row.set(abfrage.info1, section[db::bgabschnitte.info]);
    row.set(abfrage.text3, getSBName(m_data, section[db::bgabschnitte.sb_id]));
    row.set(abfrage.text4, getSBName(m_data, section[db::bgabschnitte.fsb_id]));
    row.set(abfrage.text5, section[db::vbgbma.dlk].trimmed());
    row.set(abfrage.num1, section[db::bgabschnitte.banr]);
    row.set(abfrage.num2, int(section[db::bgabschnitte.status]));
    row.set(abfrage.num3, section[db::bgabschnitte.beginn]);
}

void DetailList::addPlan(const Row& plan, bool isFirst)
{
    // The first plan shares the row of the section's head.
    Row& row = isFirst ? m_rows.back() : add();
    // The head's row comes from add(), which sets no plan id, so it is set here for a shared row
    // and a new one alike.
    row.set(abfrage.grp4, m_planId);
    if (m_liste == Liste::Bauabschnitt) {
        row.set(abfrage.grptxt4, sectionListCaption(plan));
        return;
    }
    row.set(abfrage.grptxt4,
            getFiCaption(m_app, plan[db::fiplakopf.fiphase], plan[db::fiplakopf.status],
                         plan[db::fiplakopf.reserviert]));
    row.set(abfrage.datum1, plan[db::fiplakopf.datum1]);
    row.set(abfrage.datum2, plan[db::fiplakopf.datum2]);
    row.set(abfrage.datum3, plan[db::fiplakopf.datum3]);
    row.set(abfrage.datum4, plan[db::fiplakopf.datum4]);
    row.set(abfrage.datum5, plan[db::fiplakopf.datum5]);
}

// `costs` holds the section's costs of every phase. With costs of phases 0, 0 and 1, the plan of
// phase 0 takes the first on its own row and adds one row for the second, and the plan of phase 1
// takes the third on its own row. This works because addCosts directly follows addPlan, so that
// the last row is still the plan's.
void DetailList::addCosts(const std::vector<Row>& costs, int phase)
{
    bool isFirst = true;
    for (const Row& cost : costs) {
        if (cost[db::bagewerke.fiphase] != phase)
            continue;
        // The first cost position shares the plan's row.
        Row& row = isFirst ? m_rows.back() : addInPlan();
        row.set(abfrage.grp5, 5);
        row.set(abfrage.text1, cost[db::vbagewerke.gewerk].trimmed());
        // The text column holds fifty letters; the title prints whole.
        row.set(abfrage.info3, cost[db::vbagewerke.gewerk].trimmed());
        row.set(abfrage.text2, costStatusText(cost[db::bagewerke.status]));
        row.set(abfrage.btrg(1), cost[db::bagewerke.betrag1]);
        row.set(abfrage.btrg(2), cost[db::bagewerke.betrag2]);
        isFirst = false;
    }
}

void DetailList::addPositions(const Row& plan, const std::multimap<int, Row>& bookings)
{
    const int phase = plan[db::fiplakopf.fiphase];
    bool isFirst = true;
    for (const Row& position : m_data.rows(db::vfiplapos, m_parameters)) {
        // Unlike the first cost, a position does not share the plan's row. Two positions with
        // three bookings and none give 1 + 3 + 1 = 5 rows.
        Row& row = addInPlan();
        row.set(abfrage.grp6, position.key());
        row.set(abfrage.num1, position[db::fiplapos.hhj_id]);
        row.set(abfrage.text1, position[db::vfiplapos.fmag].trimmed());
        row.set(abfrage.text2, position[db::vfiplapos.fmatitel].trimmed());
        row.set(abfrage.btrg(1), position[db::fiplapos.betrag1]);
        row.set(abfrage.btrg(2), position[db::fiplapos.betrag2]);
        // From here the column numbers part from those of the source: betrag5 and betrag6 go into
        // the third and fourth amount.
        row.set(abfrage.btrg(3), position[db::fiplapos.betrag5]);
        row.set(abfrage.btrg(4), position[db::fiplapos.betrag6]);
        row.set(abfrage.num2, phase);
        // The heading stands on the first position of each plan only.
        if (isFirst)
            row.set(abfrage.grptxt6, "Finanzierungspositionen mit Buchungsprotokoll");
        isFirst = false;

        // For a position without bookings the range is empty and its row stands alone.
        const auto [begin, end] = bookings.equal_range(position.key());
        for (auto booking = begin; booking != end; ++booking) {
            const Row& logged = booking->second;
            // Adding this line may move the rows in memory, so `row` must not be used from here
            // on.
            Row& line = addInPlan();
            // Repeats the position's key, which keeps the booking in the group of its position;
            // grp7 then tells the bookings apart.
            line.set(abfrage.grp6, position.key());
            line.set(abfrage.grp7, logged.key());
            line.set(abfrage.datum1, logged[db::bpba.datum]);
            line.set(abfrage.text1, logged[db::bpabschnitt.bua].trimmed());
            line.set(abfrage.text2, logged[db::bpba.titel].trimmed());
            // The text column holds fifty letters, the title up to 254; it prints whole.
            line.set(abfrage.info2, logged[db::bpba.titel].trimmed());
            line.set(abfrage.text3, logged[db::bpabschnitt.sb].trimmed());
            line.set(abfrage.btrg(1), listedAmount(logged));
            line.set(abfrage.num2, phase);
        }
    }
}

void DetailList::addSums(const Row& section)
{
    Row& row = add();
    // Marked, so that a layout can tell it from a section without plans.
    row.set(abfrage.summe, true);
    // So that the sums name their section also where they begin a page.
    row.set(abfrage.grptxt3, m_sectionText);
    // The sums are those stored with the section; they are not added up from the rows above.
    row.set(abfrage.btrg(1), section[db::bgabschnitte.betrag1]);
    row.set(abfrage.btrg(2), section[db::bgabschnitte.betrag2]);
    row.set(abfrage.btrg(3), section[db::bgabschnitte.betrag3]);
    row.set(abfrage.btrg(4), section[db::bgabschnitte.betrag4]);
    row.set(abfrage.btrg(5), section[db::bgabschnitte.betrag5]);
    row.set(abfrage.btrg(6), section[db::bgabschnitte.betrag6]);
}

/// Fills `abfrage` anew with the rows of `fill`, leaves it on its first row, and selects again
/// what was selected before.
template<class Fill>
void intoResult(App& app, Fill fill)
{
    Workspace& workspace = app.workspace();
    // Remembered before the result table is made anew, and selected again once the new rows are
    // in.
    Cursor* const selected = workspace.selected();
    Cursor& result = makeAbfrTab(workspace);
    // The rows are complete before the first one is written, so a fault while reading them leaves
    // no partial list.
    std::vector<Row> rows = fill();
    workspace.store(Place::Local).insertAll(abfrage, std::move(rows));
    // The rows went straight into the store, past the cursor, which therefore has to read them
    // again.
    result.requery();
    workspace.select(selected);
}

} // namespace

void prjDetailliste(App& app)
{
    intoResult(app, [&] {
        DetailList list(app, Liste::Projekt);
        // An unknown project leaves the list empty instead of raising an error.
        if (const std::optional<Row> project = list.project(app.nProjektId)) {
            for (const Row& section : list.sections())
                list.addSection(*project, section);
        }
        return list.take();
    });
}

void baDetailliste(App& app)
{
    intoResult(app, [&] {
        DetailList list(app, Liste::Bauabschnitt);
        // Starts from the section's id alone and finds the project through it. If either is
        // missing, the result is empty.
        const std::optional<Row> section = app.data().find(db::bgabschnitte, app.nBaId);
        const std::optional<Row> project =
            section ? list.project((*section)[db::bgabschnitte.proj_id]) : std::nullopt;
        if (project) {
            // The section is read a second time through the view, because addHead needs columns
            // such as massnahme that the view supplies.
            for (const Row& row : list.sections(app.nBaId))
                list.addSection(*project, row);
        }
        return list.take();
    });
}

void baUebersicht(App& app)
{
    Workspace& workspace = app.workspace();
    // Taken before the two views are reopened and put back afterwards, so the caller goes on with
    // the cursor it had.
    Cursor* const selected = workspace.selected();
    app.reopenView(db::bafipos);
    app.reopenView(db::objektv);
    workspace.select(selected);
}

} // namespace fondara
