/*
 * Breaks the cost of one phase of a construction section down into cost positions, one for each
 * lot, and writes invoices for those that have already cost something. addCosts() drives it: it
 * splits the planned sum, works out the actual one, adds the row, and then uses the row's key for
 * the address, the invoices and the participant. The section's own row is raised along the way, so
 * its totals match its positions.
 */
#include "example/assessments.h"
#include "example/story.h"
#include "projects/tables/cost_positions.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

using namespace db;

namespace {

void addInvoices(World& world, const Section& section, const Lot& lot, const Row& costPosition)
{
    Workshop& shop = world.shop;
    // An eventful section has three invoices without a throw of the dice; other sections have one
    // to three while the building's id is within objectsInDetail, and one beyond it.
    const bool isDetailed = section.project.building.id <= shop.scale.objectsInDetail;
    const int count = section.isEventful ? 3 : isDetailed ? shop.dice.between(1, 3) : 1;
    const std::vector<Money> amounts =
        shop.dice.split(costPosition[bagewerke.istkosten], count, 0.01_eur);
    const int creditor = shop.dice.pick(world.creditors.at(lot.trade));
    QDate day = costPosition[bagewerke.datum];
    // Counting from 1 makes the last amount the final invoice, so a single invoice is final too.
    for (size_t place = 1; const Money amount : amounts) {
        const bool isFinal = place++ == amounts.size();
        day = shop.dayAfter(day, 25, 70);
        shop.add(
            bpbakst,
            {{bpbakst.kstpos_id, costPosition.key()},
             {bpbakst.kred_id, creditor},
             {bpbakst.sb_id, section.project.technical().key()},
             {bpbakst.reart, isFinal ? Rechnungsart::Schluss : Rechnungsart::Abschlag},
             {bpbakst.betrag, amount},
             {bpbakst.datum, day},
             {bpbakst.renr, QString("%1-%2").arg(day.year()).arg(shop.dice.between(1001, 4999))},
             {bpbakst.titel, lot.title},
             {bpbakst.info, "Sachlich und rechnerisch geprüft."}});
    }
}

/// What the lot has cost so far. `isFirst` is the one that is finished before the others.
Money actualCost(Dice& dice, const Phase& phase, Money planned, bool isFirst, bool isEventful)
{
    // The dice are thrown only for the first lot of an approved phase that is not eventful.
    // Reordering these tests would shift all later random choices.
    if (phase.progress != Progress::Approved || !isFirst || !(isEventful || dice.percent(60)))
        return {};
    return isEventful
               ? planned
               : dice.share(planned, 97, 104, 1_eur) - Money::fromScaled(dice.between(0, 99));
}

Kostenstatus statusOf(const Phase& phase)
{
    if (phase.progress == Progress::Settled)
        return Kostenstatus::Abgerechnet;
    return phase.progress == Progress::Approved ? Kostenstatus::Gueltig : Kostenstatus::Geplant;
}

} // namespace

void addCosts(World& world, Section& section, const Phase& phase, Money spent)
{
    Workshop& shop = world.shop;
    const std::vector<Lot>& lots = section.work.lots;
    const int count = phase.number > 0 ? 1 : int(lots.size());
    Money costLeft = phase.cost;
    for (int place = 0; place < count; ++place) {
        const Lot& lot = lots[place];
        // The last lot takes the rest, so the plans add up to the phase's cost: 100,000 may become
        // 60,000, then 28,000 of the remaining 40,000, then 12,000.
        const Money planned =
            place + 1 < count ? shop.dice.share(costLeft, 55, 75, 100_eur) : costLeft;
        Money actual = actualCost(shop.dice, phase, planned, place == 0, section.isEventful);
        // This has to come before costLeft is lowered. With 90,000 spent on those 100,000, the
        // lots get 54,000, 25,200 and 10,800; the last one's share is the whole rest, so no cent
        // is lost to rounding.
        if (phase.progress == Progress::Settled) {
            actual = spent.shareRounded(planned, costLeft);
            spent -= actual;
        }
        costLeft -= planned;

        const Row& row = shop.add(
            bagewerke, {{bagewerke.ba_id, section.row.key()},
                        {bagewerke.gw_id, shop.entry(lib_gew, lot.costGroup)},
                        {bagewerke.sb_id, section.project.technical().key()},
                        {bagewerke.titel, phase.number > 0 ? "Nachtrag " + lot.title : lot.title},
                        {bagewerke.fiphase, phase.number},
                        {bagewerke.status, statusOf(phase)},
                        {bagewerke.datum, phase.day},
                        {bagewerke.sollkosten, planned},
                        {bagewerke.istkosten, actual}});
        if (const auto firms = world.creditors.find(lot.trade);
            firms != world.creditors.end() && !firms->second.empty())
            linkAddress(shop, firms->second.front(), Strukturebene::Kostenposition, row.key(),
                        section.project.building.id);
        if (actual.isPositive())
            addInvoices(world, section, lot, row);
        // A supplement raises both the planned costs and nachtrag, which is therefore a part of
        // sollkosten and not an addition to it.
        raise(section.row, bgabschnitte.sollkosten, planned);
        raise(section.row, bgabschnitte.nachtrag, phase.number > 0 ? planned : 0_eur);
        raise(section.row, bgabschnitte.istkosten, actual);
        noteParticipant(world, section.project, Beteiligung::Kostenposition,
                        section.project.technical(), "MN: " + lot.costGroup,
                        {{bgprojbtlg.ba_id, section.row.key()}, {bgprojbtlg.mn_id, row.key()}});
    }
}

} // namespace fondara::example
