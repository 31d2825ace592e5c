/*
 * Adds the financing plan for one phase of a section. The head of the plan is stored first,
 * because its positions refer to its key. The cost of the phase is then split over a list of
 * sources, and each position is booked and added to the totals of the plan. The caller gets the
 * plan back with these totals filled in and carries them on to the section. Buildings with low ids
 * also get a need report, which takes its dates from the plan.
 */
#include "example/assessments.h"
#include "example/story.h"
#include "financing/tables/need_reports.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

using namespace db;
using enum Progress;

namespace {

// One place to take money from. The same profile may occur twice in a list if the years differ.
struct Source
{
    const Profile& profile;
    int year;
};

/// No two are alike, and there are at least four.
std::vector<Source> sourcesOf(World& world, const Section& section, const Phase& phase)
{
    Ledger& ledger = world.ledger;
    // Where there are special programmes, they finance buildings of every type.
    const Profile& drawn = ledger.anyProfile(grants);
    const Profile& main =
        drawn.isProgramme ? drawn : ledger.profile(grants, section.project.building.type.grant);
    // The order matters, because addPositions() takes its sources from the front: a plan with two
    // positions uses the main grant and own funds.
    std::vector<Source> sources{{main, phase.year},
                                {ledger.anyProfile(ownFunds), phase.year},
                                {ledger.anyProfile(section.work.fund), phase.year}};
    // A phase that is already settled in the current year cannot draw on the budget of the next
    // one.
    const bool spansTwoYears = phase.progress != Settled || phase.year < world.shop.thisYear();
    // Eventful sections get the second year without a draw, and thus five sources in all. The
    // entry comes before third parties and loans, so a plan with four positions uses the later
    // year instead of them.
    if (section.isEventful || (spansTwoYears && world.shop.dice.percent(50)))
        sources.push_back({main, phase.year + 1});
    sources.push_back(
        {ledger.anyProfile(world.shop.dice.percent(75) ? thirdParties : loans), phase.year});
    return sources;
}

Planstatus statusOf(Progress progress)
{
    // Planned and Reserved both end in the default; what sets a reservation apart is the separate
    // flag reserviert in addPlan().
    switch (progress) {
    case Settled:
        return Planstatus::Abgerechnet;
    case Approved:
        return Planstatus::Genehmigt;
    case Proposed:
        return Planstatus::Vorschlag;
    default:
        return Planstatus::Planung;
    }
}

void addToPlan(Row& plan, const Row& position)
{
    // The plan ends with the latest budget year among its positions, so a phase of 2024 with one
    // position in 2025 ends in 2025.
    plan.set(fiplakopf.fende, std::max(plan[fiplakopf.fende], position[fiplapos.hhj_id]));
    raise(plan, fiplakopf.vorschlag, position[fiplapos.vorschlag]);
    raise(plan, fiplakopf.genehmigt, position[fiplapos.genehmigt]);
    raise(plan, fiplakopf.auszahlbetrag, position[fiplapos.auszahlbetrag]);
    raise(plan, fiplakopf.gebucht, position[fiplapos.gebucht]);
    raise(plan, fiplakopf.korrektur, position[fiplapos.korrektur]);
}

void addPositions(World& world, Section& section, const Phase& phase, Row& plan)
{
    Dice& dice = world.shop.dice;
    const std::vector<Source> sources = sourcesOf(world, section, phase);
    // The draw stops at four because sourcesOf() promises no more than that. It also takes place
    // for a follow-up phase, which then uses two positions regardless.
    const int usual = section.isEventful ? int(sources.size()) : dice.oneOf({2, 3, 3, 3, 4, 4, 4});
    auto source = sources.begin();
    for (const Money amount : dice.split(phase.cost, phase.number > 0 ? 2 : usual, 100_eur)) {
        // The iterator is not compared with the end, so the split must not ask for more amounts
        // than there are sources.
        const auto& [profile, year] = *source++;
        // A mere proposal grants nothing. For 5,000 euros, vorschlag is 5,000 in either case,
        // while genehmigt is 0 for Proposed and 5,000 otherwise; auszahlbetrag follows genehmigt
        // only if the profile is payable.
        const Money granted = phase.progress == Proposed ? 0_eur : amount;
        Row& row = world.shop.add(fiplapos,
                                  {{fiplapos.fp_id, plan.key()},
                                   {fiplapos.ba_id, section.row.key()},
                                   {fiplapos.kp_id, profile.id},
                                   {fiplapos.hhj_id, year},
                                   {fiplapos.fiphase, phase.number},
                                   {fiplapos.auszahlbar, profile.isPayable},
                                   {fiplapos.datum1, phase.day},
                                   {fiplapos.vorschlag, amount},
                                   {fiplapos.genehmigt, granted},
                                   {fiplapos.auszahlbetrag, profile.isPayable ? granted : 0_eur}});
        section.positions.push_back({row, profile, plan});
        // The columns gebucht and korrektur are not among the values set above, so the position is
        // added to the plan only after addBookings() has had it.
        addBookings(world, section, phase, section.positions.back());
        addToPlan(plan, row);
    }
}

void addNeedReport(World& world, const Section& section, const Phase& phase, const Row& plan)
{
    Workshop& shop = world.shop;
    // addPhase() calls addCosts() only after the plan is done, so the cost of this phase is added
    // here to the sollkosten of the section: 80,000 and 12,000 give 92,000. The number joins plan
    // and year, as in "FT 17/2024".
    const Row& report = shop.add(
        bm_kopf, {{bm_kopf.fp_id, plan.key()},
                  {bm_kopf.ba_id, section.row.key()},
                  {bm_kopf.abt_id, world.staff.department},
                  {bm_kopf.gemeldetAm, plan[fiplakopf.antragVom]},
                  {bm_kopf.geprueftAm, plan[fiplakopf.kostenpruefungVom]},
                  {bm_kopf.gepruefteKosten, section.row[bgabschnitte.sollkosten] + phase.cost},
                  {bm_kopf.ftg, true},
                  {bm_kopf.bm_ftnr, QString("FT %1/%2").arg(plan.key()).arg(phase.day.year())},
                  {bm_kopf.bm_hz, section.project.technical()[sachbear.bezeich_sb].left(3)},
                  {bm_kopf.info, "Der Bedarf wurde bei einem Ortstermin festgestellt."}});
    // Title and text are copied into the report next to the key of the block they come from.
    for (const Row& block : world.needReportTexts) {
        shop.add(bm_batexte, {{bm_batexte.bm_id, report.key()},
                              {bm_batexte.txt_id, block.key()},
                              {bm_batexte.titel, block[lib_texte.titel]},
                              {bm_batexte.info, block[lib_texte.info]},
                              {bm_batexte.standard, block[lib_texte.standard]},
                              {bm_batexte.marker, true}});
    }
}

} // namespace

const Row& addPlan(World& world, Section& section, const Phase& phase)
{
    Workshop& shop = world.shop;
    const auto& fp = fiplakopf;
    const bool isMain = phase.number == 0;
    // The ranges of days before the phase do not overlap, so the dates keep their order:
    // kostenermittlungVom, beschlussVom, antragVom, kostenpruefungVom and then the day of the
    // phase. The date of approval stays empty below Approved. The reference is used again after
    // more rows have been added, so adding must not move earlier rows.
    Row& plan =
        shop.add(fp, {{fp.ba_id, section.row.key()},
                      {fp.fiphase, phase.number},
                      {fp.status, statusOf(phase.progress)},
                      {fp.reserviert, phase.progress == Reserved},
                      {fp.sb_id, section.project.technical().key()},
                      {fp.fsb_id, section.project.financial().key()},
                      {fp.fstart, phase.year},
                      {fp.genehmigungVom, phase.progress >= Approved ? phase.day : QDate()},
                      {fp.kostenpruefungVom, shop.dayBefore(phase.day, 5, 14)},
                      {fp.antragVom, shop.dayBefore(phase.day, 20, 40)},
                      {fp.beschlussVom, shop.dayBefore(phase.day, 45, 60)},
                      {fp.kostenermittlungVom, shop.dayBefore(phase.day, 65, 90)},
                      {fp.titel, section.work.title},
                      {fp.info, isMain ? "" : "Mehrkosten, die sich erst beim Bauen zeigten."}});
    linkAddress(shop, section.project.building.parish.address.key(),
                Strukturebene::Finanzierungsplan, plan.key(), section.project.building.id);
    addPositions(world, section, phase, plan);
    // The ids serve as the measure here, so objectsInDetail limits the reports to the buildings
    // with the lowest numbers.
    if (section.project.building.id <= shop.scale.objectsInDetail)
        addNeedReport(world, section, phase, plan);
    return plan;
}

} // namespace fondara::example
