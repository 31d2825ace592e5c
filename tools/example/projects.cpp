/*
 * Invents the projects of a building. The age of a project decides its status, the status decides
 * the courses of its sections, and each course becomes a main phase and perhaps a follow-up.
 * Amounts travel upwards: a plan is finished before its totals go to the section, and a section
 * before its totals go to the project. The choices come from the dice of the workshop, so one more
 * draw, or draws in another order, change what the same seed yields afterwards.
 */
#include "base/german.h"
#include "example/assessments.h"
#include "example/example.h"
#include "example/story.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

using namespace db;
using enum Progress;

namespace {

/// What is to happen in a section.
struct Course
{
    int year;
    Progress main;
    // None stands for no follow-up at all, and addSection() then skips the second phase.
    Progress followUp = None;
    bool isEventful = false;
};

Course plannedCourse(Dice& dice, int year)
{
    // Repeated entries act as weights: Reserved fills three of the seven places, Proposed two,
    // Planned and None one each. With None the section has costs but no plan.
    return {year, dice.oneOf({None, Proposed, Proposed, Planned, Reserved, Reserved, Reserved})};
}

Course runningCourse(Dice& dice, int year)
{
    // The main phase is approved in any case, while a follow-up, which about a third of the
    // courses have, may still be open.
    return {year, Approved, dice.percent(33) ? dice.oneOf({Proposed, Reserved, Approved}) : None};
}

Course settledCourse(Dice& dice, int year)
{
    // A follow-up is settled as well, so that a finished section leaves no open phase behind.
    return {year, Settled, dice.percent(33) ? Settled : None};
}

// A project of a coming year is planned. In the current year 40 percent are planned and the others
// running, but none is finished. After one or two years 60 percent are still running, from the
// third year on only 5 percent.
Projektstatus statusAtAge(Dice& dice, int years)
{
    if (years < 0 || (years == 0 && dice.percent(40)))
        return Projektstatus::Geplant;
    const bool isRunning = years == 0 || dice.percent(years <= 2 ? 60 : 5);
    return isRunning ? Projektstatus::InBearbeitung : Projektstatus::Abgeschlossen;
}

std::vector<Course> drawCourses(Workshop& shop, Projektstatus status, int year)
{
    Dice& dice = shop.dice;
    std::vector<Course> courses;
    const int count = dice.between(1, 3);
    // In a running project the second section falls through to the last case, and so does a single
    // one, so at least one section is running. An earlier start settles the first of several
    // sections, and a third one may be planned for next year.
    for (int place = 0; place < count; ++place) {
        if (status == Projektstatus::Geplant)
            courses.push_back(plannedCourse(dice, year));
        else if (status == Projektstatus::Abgeschlossen)
            courses.push_back(settledCourse(dice, year));
        else if (place == 2 && dice.percent(50))
            courses.push_back(plannedCourse(dice, shop.thisYear() + 1));
        else if (place == 0 && count > 1 && year < shop.thisYear())
            courses.push_back(settledCourse(dice, year));
        else
            courses.push_back(runningCourse(dice, year));
    }
    return courses;
}

void addPhase(World& world, Section& section, const Phase& phase)
{
    // Keeps its default value if the phase has no plan, since addCosts() is called in that case
    // too.
    Money spent;
    if (phase.progress != None) {
        const Row& plan = addPlan(world, section, phase);
        const auto& ba = bgabschnitte;
        Row& row = section.row;
        // addSection() sets both years to the current one, so the plans can only widen the span:
        // with 2025 as the current year, a plan for 2023 and 2024 gives 2023 to 2025.
        row.set(ba.fijstart, std::min(row[ba.fijstart], plan[fiplakopf.fstart]));
        row.set(ba.fijende, std::max(row[ba.fijende], plan[fiplakopf.fende]));
        // Positions carry a granted amount at every stage but Proposed, yet the section counts it
        // only from Reserved on.
        raise(row, ba.genehmigt, phase.progress >= Reserved ? plan[fiplakopf.genehmigt] : 0_eur);
        raise(row, ba.korrigiert, plan[fiplakopf.korrektur]);
        raise(row, ba.gebucht, plan[fiplakopf.gebucht]);
        // The condition counts as 1 or 0, so this adds up the approved phases: an approved main
        // phase with a reserved follow-up gives 1.
        raise(row, ba.fiphase, phase.progress >= Approved);
        spent = plan[fiplakopf.gebucht];
    }
    addCosts(world, section, phase, spent);
}

void addToProject(Row& project, const Row& section)
{
    const auto& pr = bgprojekte;
    const auto& ba = bgabschnitte;
    // The first section sets the start years as they are, because the empty value of a new project
    // would otherwise win every comparison for the minimum. The end years need no such case, as
    // they take the maximum.
    const bool isFirst = project[pr.anzba] == 0;
    for (const auto first : {&TotalsTable::beginn, &TotalsTable::fijstart})
        project.set(pr.*first, isFirst ? section[ba.*first]
                                       : std::min(project[pr.*first], section[ba.*first]));
    for (const auto last : {&TotalsTable::ende, &TotalsTable::fijende})
        project.set(pr.*last, std::max(project[pr.*last], section[ba.*last]));
    // Projects and sections share the columns of TotalsTable, so one member pointer names the same
    // column in both rows.
    for (const auto amount : {&TotalsTable::betrag1, &TotalsTable::betrag2, &TotalsTable::betrag3,
                              &TotalsTable::betrag4, &TotalsTable::betrag5, &TotalsTable::betrag6})
        raise(project, pr.*amount, section[ba.*amount]);
    // This comes last, because the count tells above whether a section is the first. addSection()
    // also numbers the next section from it.
    raise(project, pr.anzba, 1);
}

Section addSection(World& world, Project& project, const Work& work, const Course& course)
{
    Workshop& shop = world.shop;
    const auto& ba = bgabschnitte;
    const bool isSettled = course.main == Settled;
    const QString urgency = shop.dice.oneOf(
        {"Unaufschiebbar", "Dringend", "Dringend", "Notwendig", "Notwendig", "Wünschenswert"});
    // A settled section is closed even while its project is running. Open sections last at least
    // into the current year: in 2025, a start in 2023 ends in 2025 and a start in 2026 ends in
    // 2027.
    Row& row = shop.add(
        ba, {{ba.proj_id, project.row.key()},
             {ba.banr, project.row[bgprojekte.anzba] + 1},
             {ba.titel, work.title},
             {ba.ma_id, shop.entry(lib_mna, work.kind)},
             {ba.dl_id, shop.entry(lib_dlk, urgency)},
             {ba.sb_id, project.technical().key()},
             {ba.fsb_id, project.financial().key()},
             {ba.status, isSettled ? Projektstatus::Abgeschlossen : project.row[bgprojekte.status]},
             {ba.bereich, work.area},
             {ba.swv_id, project.row[bgprojekte.wv_id]},
             {ba.beginn, course.year},
             {ba.ende, isSettled ? course.year + 1 : std::max(course.year + 1, shop.thisYear())},
             {ba.fijstart, shop.thisYear()},
             {ba.fijende, shop.thisYear()}});
    Section section{project, work, row, course.isEventful};
    // The first lot decides which trade is looked up, so a work needs at least one lot. A trade
    // without creditors gets no link.
    if (const auto firms = world.creditors.find(work.lots.front().trade);
        firms != world.creditors.end() && !firms->second.empty())
        linkAddress(shop, firms->second.front(), Strukturebene::Bauabschnitt, row.key(),
                    project.building.id);
    const Assignments record{{bgprojbtlg.ba_id, row.key()}};
    const QString subject = "BA: " + work.kind;
    noteParticipant(world, project, Beteiligung::AbschnittFach, project.technical(), subject,
                    record);
    noteParticipant(world, project, Beteiligung::AbschnittFinanz, project.financial(), subject,
                    record);

    const Money cost = shop.dice.amount(work.leastCost, work.mostCost);
    const QDate day = shop.dayIn(course.year);
    addPhase(world, section, {0, course.main, cost, course.year, day});
    if (course.followUp != None) {
        // The follow-up takes its budget year from its own date, so a main phase in November is
        // followed up in the budget of the next year.
        const QDate later = shop.dayAfter(day, 90, 240);
        const Money extra = shop.dice.share(cost, 8, 22, 100_eur);
        addPhase(world, section, {1, course.followUp, extra, later.year(), later});
    }
    // The totals are copied as they stand now, so both phases have to be done; what is added to
    // the section later does not reach the project.
    addToProject(project.row, row);
    return section;
}

Project startProject(World& world, const Building& building, const Undertaking& undertaking,
                     Projektstatus status, int year)
{
    Workshop& shop = world.shop;
    const auto& pr = bgprojekte;
    Project project{
        building,
        shop.add(pr, {{pr.obj_id, building.id},
                      {pr.titel, undertaking.title},
                      {pr.kat_id, shop.entry(lib_bgkat, undertaking.category)},
                      {pr.sb_id, building.parish.technical->key()},
                      {pr.fsb_id, building.parish.financial->key()},
                      {pr.status, status},
                      {pr.wv_id, int(undertaking.improvesValue)},
                      {pr.info, QString("Beschluss des Kirchenvorstands von %1.").arg(year - 1)}})};
    // The number of the project is its key, which is known only once the row has been added.
    project.row.set(pr.projektnr, QString::number(project.row.key()));
    if (const auto architects = world.creditors.find("Architekturbüro");
        architects != world.creditors.end() && !architects->second.empty())
        linkAddress(shop, architects->second.front(), Strukturebene::Projekt, project.row.key(),
                    building.id);
    noteParticipant(world, project, Beteiligung::ProjektFach, project.technical(),
                    undertaking.category, {});
    noteParticipant(world, project, Beteiligung::ProjektFinanz, project.financial(),
                    undertaking.category, {});
    return project;
}

std::vector<Section> addSections(World& world, Project& project, const Undertaking& undertaking,
                                 const std::vector<Course>& courses)
{
    std::vector<Section> sections;
    // The number of sections made so far is the index of the next work, so the first course gets
    // the first work and so on. An undertaking needs at least as many works as there are courses,
    // which can be three.
    for (const Course& course : courses)
        sections.push_back(addSection(world, project, *undertaking.works[sections.size()], course));
    return sections;
}

// The stages are fixed here and not drawn, so the first building shows the same situations with
// every seed: an eventful approved section with a reserved follow-up, a settled one and a proposal
// for next year. Costs and days are still drawn.
void addFirstProject(World& world, const Building& building)
{
    const int year = world.shop.thisYear();
    const Undertaking& undertaking = building.type.undertakings.front();
    Project project =
        startProject(world, building, undertaking, Projektstatus::InBearbeitung, year - 2);
    std::vector<Section> sections = addSections(
        world, project, undertaking,
        {{year - 1, Approved, Reserved, true}, {year - 2, Settled, Settled}, {year + 1, Proposed}});
    sections[0].row.set(bgabschnitte.info, "Beim Öffnen der Traufe fanden sich weitere Schäden am "
                                           "Gebälk; dafür ist eine Nachfinanzierung reserviert.");
    // Only the second section is settled, so the statement covers that one alone while the project
    // goes on.
    addStatement(world, std::span(sections).subspan(1, 1), true);
}

void addProject(World& world, const Building& building, const Undertaking& undertaking)
{
    Workshop& shop = world.shop;
    Dice& dice = shop.dice;
    // Three in ten projects are drawn from this year and last year alone, which adds to the recent
    // ones. An age of -1 means a start next year.
    const int age = dice.percent(30) ? dice.between(0, 1) : dice.between(-1, shop.scale.yearsBack);
    const int year = shop.thisYear() - age;
    const Projektstatus status = statusAtAge(dice, age);
    Project project = startProject(world, building, undertaking, status, year);
    std::vector<Section> sections =
        addSections(world, project, undertaking, drawCourses(shop, status, year));
    if (status == Projektstatus::Abgeschlossen && dice.percent(60)) {
        // Statements on projects older than three years are valid without a draw, younger ones in
        // half of the cases.
        const bool isValid = age > 3 || dice.percent(50);
        addStatement(world, sections, isValid);
        project.row.set(bgprojekte.arstatus, isValid);
    }
}

} // namespace

QString Section::bookingText() const
{
    return "Projekt: " + project.row[bgprojekte.titel] + " BA: " + work.title;
}

void noteParticipant(World& world, Project& project, Beteiligung role, const Row& clerk,
                     const QString& subject, const Assignments& record)
{
    // A project has one row per role. The reference stores the address of a new row, and later
    // calls find it there and only replace subject and record. With several sections, the row
    // therefore ends up naming the last one.
    Row*& row = project.participants[role];
    if (!row) {
        row = &world.shop.add(bgprojbtlg,
                              {{bgprojbtlg.proj_id, project.row.key()},
                               {bgprojbtlg.pba_id, role},
                               {bgprojbtlg.pbname, german::upper(clerk[sachbear.bezeich_sb])}});
    }
    row->set(bgprojbtlg.titel_a, subject);
    row->set(record);
}

void addProjects(World& world, const Building& building, int count)
{
    const std::vector<Undertaking>& undertakings = building.type.undertakings;
    const bool isFirst = building.id == firstObject;
    // The list must not be empty, as its size limits the draw and divides the index below. From a
    // drawn start the projects go round the list: with four undertakings, start 3 and three
    // projects, the indexes are 3, 0 and 1. The first building starts at 0 because
    // addFirstProject() takes the first undertaking, and the next project goes on with the second.
    const int start = isFirst ? 0 : world.shop.dice.between(0, int(undertakings.size()) - 1);
    for (int place = 0; place < count; ++place) {
        if (isFirst && place == 0)
            addFirstProject(world, building);
        else
            addProject(world, building, undertakings[(start + place) % undertakings.size()]);
    }
}

} // namespace fondara::example
