/*
 * Builds small projects with known figures, partly by inserting rows and partly through the
 * functions that the program itself uses for plans, bookings and statements. A project grows in a
 * fixed order: addSection() makes the section and, if needed, its project, addPlan() gives the
 * section a plan, and payAll() books against the positions of that plan. The sums are formed anew
 * after these steps, because plan and bookings come later than the sums that addSection() leaves.
 * What passes from step to step is the key of the section; the project's key is looked up from it.
 */
#include "bench/projects.h"

#include "accounts/tables/account.h"
#include "base/clock.h"
#include "costs/logic/statement_entries.h"
#include "example/example.h"
#include "financing/logic/booking.h"
#include "financing/logic/plan_workflow.h"
#include "financing/logic/plans.h"
#include "financing/logic/sums.h"
#include "financing/tables/financing_views.h"

namespace fondara::bench {

using namespace db;

namespace {

constexpr Money amountOfPosition = 1'000_eur;
constexpr int yearsOfPlan = 4;

// With `project` 0 it makes a new project, else it adds a section to the given one, for which the
// caller must choose a `number` not yet taken. The clerks and other references point to the rows
// with key 1.
int addSection(Store& data, int project = 0, int number = 1)
{
    const int year = Clock::today().year();
    // Twenty positions of 1,000 € make 20,000 €, also for the sections whose plan gets only four
    // positions and so 4,000 €.
    const Money cost = Money::fromScaled(amountOfPosition.scaled() * positionsOfPlan);
    if (project == 0)
        project = data.insert(bgprojekte, {{bgprojekte.obj_id, example::firstObject},
                                           {bgprojekte.titel, "Messprojekt"},
                                           {bgprojekte.beginn, year},
                                           {bgprojekte.kat_id, 1},
                                           {bgprojekte.sb_id, 1},
                                           {bgprojekte.fsb_id, 1}});
    const int section = data.insert(bgabschnitte, {{bgabschnitte.proj_id, project},
                                                   {bgabschnitte.banr, number},
                                                   {bgabschnitte.ma_id, 1},
                                                   {bgabschnitte.dl_id, 1},
                                                   {bgabschnitte.sb_id, 1},
                                                   {bgabschnitte.fsb_id, 1},
                                                   {bgabschnitte.beginn, year},
                                                   {bgabschnitte.ende, year + yearsOfPlan - 1},
                                                   {bgabschnitte.sollkosten, cost}});
    data.insert(bagewerke, {{bagewerke.ba_id, section},
                            {bagewerke.gw_id, 1},
                            {bagewerke.sb_id, 1},
                            {bagewerke.sollkosten, cost}});
    sumSectionAndProject(data, section);
    return section;
}

/// Draws on the first payable profiles, in each of the plan's years.
void addPlan(Store& data, int section, int positions, Planstatus status)
{
    const int year = Clock::today().year();
    PlanDraft draft =
        loadPlanDraft(data, *createPlan(data, section, year, year + yearsOfPlan - 1, false));
    // The list must reach far enough, or at() throws: 20 positions over four years take five
    // payable profiles, four positions take one.
    const std::vector<Row> profiles = data.rows(ktoprofil, ktoprofil.auszahlbar);
    for (int number = 0; number < positions; ++number) {
        // Fills all years of one profile before it goes on to the next, so no two positions share
        // both. Position 7 falls on the second profile (7 / 4 = 1) in the fourth year (7 % 4 = 3).
        PlanEntry& entry =
            draft.entry(profiles.at(number / yearsOfPlan).key(), year + number % yearsOfPlan);
        entry.marker = true;
        entry.vorschlag = amountOfPosition;
    }
    *chooseStatus(data, draft, status, true);
    *saveFiPlan(data, draft);
}

int finish(Store& data, int section)
{
    sumSectionAndProject(data, section);
    return data.find(bgabschnitte, section).value()[bgabschnitte.proj_id];
}

} // namespace

int addProjectInPlanning(Store& data)
{
    const int section = addSection(data);
    addPlan(data, section, positionsOfPlan, Planstatus::Planung);
    return finish(data, section);
}

void payAll(Store& data, int section)
{
    // Pays each position the amount that addPlan() proposed for it, in one booking dated today.
    // projRefNachBu() follows each booking with the same position.
    for (const Row& position : data.rows(fiplapos, fiplapos.ba_id == section)) {
        *saveBooking(
            data, {position.key(), Buchungsart::Auszahlung, amountOfPosition, Clock::today(), 1});
        projRefNachBu(data, position.key());
    }
}

int addPaidProject(Store& data)
{
    const int section = addSection(data);
    addPlan(data, section, yearsOfPlan, Planstatus::Genehmigt);
    payAll(data, section);
    return finish(data, section);
}

int addProjectToSettle(Store& data)
{
    const int first = addSection(data);
    const int project = data.find(bgabschnitte, first).value()[bgabschnitte.proj_id];
    // The first section has brought the project with it, so the other two are given its key and
    // the numbers 2 and 3.
    const std::vector<int> sections{first, addSection(data, project, 2),
                                    addSection(data, project, 3)};
    for (const int section : sections) {
        addPlan(data, section, yearsOfPlan, Planstatus::Genehmigt);
        payAll(data, section);
        // Does for each section what finish() does for the other projects, before the statement is
        // opened on them.
        sumSectionAndProject(data, section);
    }
    StatementWork work = *openStatement(data, project, 0);
    for (const int section : sections)
        *markSection(data, work, section, true);
    return project;
}

} // namespace fondara::bench
