/*
 * Compares the planned cost of a section with the sums of its cost positions and writes whichever
 * side falls short. Reading and writing share one transaction, so the sums still hold when the
 * difference is stored.
 */
#include "projects/logic/planned_cost.h"

#include "projects/tables/cost_positions.h"
#include "shell/tables/libraries.h"

namespace fondara {

using db::bagewerke, db::bgabschnitte, db::lib_gew;

namespace {

// The key of the address that an added position gets.
constexpr int defaultAddress = 1;

// The position copies status, clerk, phase and title from the section; without a default cost
// group it gets 0.
int neuDefaKst(Store& store, const Row& section, Money amount)
{
    const auto costGroup = store.first(lib_gew, lib_gew.default_);
    return store.insert(bagewerke, {{bagewerke.ba_id, section.key()},
                                    {bagewerke.status, Kostenstatus(section[bgabschnitte.status])},
                                    {bagewerke.sb_id, section[bgabschnitte.sb_id]},
                                    {bagewerke.fiphase, section[bgabschnitte.fiphase]},
                                    {bagewerke.titel, section[bgabschnitte.titel]},
                                    {bagewerke.adr_id, defaultAddress},
                                    {bagewerke.gw_id, costGroup ? costGroup->key() : 0},
                                    {bagewerke.sollkosten, amount}});
}

} // namespace

PhasenCheck phasenCheck(Store& store, int sectionId)
{
    return store.transaction([&]() -> PhasenCheck {
        const std::optional<Row> section = store.find(bgabschnitte, sectionId);
        if (!section)
            return {};
        const Money planned = (*section)[bgabschnitte.sollkosten];
        // In a follow-up financing the cost counts as summed, but nothing is written.
        if ((*section)[bgabschnitte.fiphase] != 0)
            return {.isSummed = true};
        if (!planned.isPositive())
            return {};

        // A section that is back in its main financing may still have follow-up positions.
        const auto [mainPhase, allPhases] =
            store.one(from(bagewerke).where(bagewerke.ba_id == sectionId),
                      sum(bagewerke.sollkosten, bagewerke.fiphase == 0), sum(bagewerke.sollkosten));
        // Only positions of the main financing can raise the planned cost.
        if (mainPhase > planned)
            store.update(bgabschnitte, sectionId, {{bgabschnitte.sollkosten, mainPhase}});
        // Positions of all phases count as cover: with 100 planned, 60 in the main phase and 10 in
        // a follow-up, the new position takes 30.
        return {true, allPhases < planned ? neuDefaKst(store, *section, planned - allPhases) : 0};
    });
}

} // namespace fondara
