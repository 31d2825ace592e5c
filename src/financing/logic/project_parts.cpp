/*
 * Adds and deletes sections, cost positions, invoices and cost statements of a project. Ids that
 * lead to a parent are read before the row holding them is deleted, and the sums engine then
 * recomputes the levels above in the same transaction. Deleting a statement recomputes no totals;
 * it only points the sections to another statement.
 */
#include "financing/logic/project_parts.h"

#include "costs/tables/statements.h"
#include "financing/logic/sums.h"
#include "projects/logic/new_section.h"
#include "projects/tables/cost_positions.h"

namespace fondara {

using db::bagewerke, db::bgabschnitte, db::bpbakst, db::kf;

Outcome ensureFirstSection(Store& store, int projectId)
{
    const auto hasSection = [&] {
        return store.any(bgabschnitte, bgabschnitte.proj_id == projectId);
    };
    // Spares a project that has sections the transaction. The test inside it is the one that
    // decides.
    if (hasSection())
        return {};
    return store.transaction([&]() -> Outcome {
        if (hasSection()) // another workstation was quicker
            return {};
        if (const Result<int> section = makeNeuBA(store, projectId); !section)
            return section.failure();
        sumProjekt(store, projectId, true);
        return {};
    });
}

Outcome deleteSection(Store& store, int sectionId)
{
    store.transaction([&] {
        const int projectId = store.value(from(bgabschnitte).where(bgabschnitte.lfdnr == sectionId),
                                          bgabschnitte.proj_id);
        store.remove(bgabschnitte, sectionId);
        // The remaining sections are unchanged, so the project is summed from their stored totals.
        sumProjekt(store, projectId);
    });
    return {};
}

Outcome checkDeleteCostPosition(const Row& costPosition)
{
    if (costPosition[bagewerke.status] == Kostenstatus::Abgerechnet)
        return refuse("Löschen nicht möglich, da diese Kostenposition schon abgerechnet ist!");
    return {};
}

Outcome deleteCostPosition(Store& store, int costPositionId)
{
    return store.transaction([&]() -> Outcome {
        const std::optional<Row> position = store.find(bagewerke, costPositionId);
        // A position that is already gone counts as deleted, not as a failure.
        if (!position)
            return {};
        if (Outcome allowed = checkDeleteCostPosition(*position); !allowed)
            return allowed;

        const int sectionId = (*position)[bagewerke.ba_id];
        store.remove(bagewerke, costPositionId);
        // The sums engine takes the costs of a section without positions for typed ones.
        if (!store.any(bagewerke, bagewerke.ba_id == sectionId)) {
            // Without this, the costs of the last position would stay behind as if typed. If it
            // had planned 5,000, the section would keep 5,000; after the reset it has 0, or the
            // financed amount if there is one.
            store.update(bgabschnitte, sectionId,
                         {{bgabschnitte.sollkosten, Money()},
                          {bgabschnitte.nachtrag, Money()},
                          {bgabschnitte.istkosten, Money()}});
        }
        sumSectionAndProject(store, sectionId);
        return {};
    });
}

Outcome deleteInvoice(Store& store, int invoiceId)
{
    store.transaction([&] {
        const auto [positionId, sectionId] =
            store.one(from(bpbakst)
                          .join(bagewerke, bagewerke.lfdnr == bpbakst.kstpos_id)
                          .where(bpbakst.lfdnr == invoiceId),
                      bagewerke.lfdnr, bagewerke.ba_id);
        store.remove(bpbakst, invoiceId);
        // The section's actual cost is summed from its cost positions, so the position must first
        // be recomputed from the invoices that are left.
        sumInvoices(store, positionId);
        sumSectionAndProject(store, sectionId);
    });
    return {};
}

Outcome deleteDraftStatement(Store& store, int statementId)
{
    return store.transaction([&]() -> Outcome {
        // Tested inside the transaction, so that a statement which became valid in the meantime is
        // kept.
        if (store.any(kf, kf.lfdnr == statementId && kf.gueltig))
            return conflict("Die Kostenfeststellung ist inzwischen gültig!");
        removeStatement(store, statementId);
        return {};
    });
}

void removeStatement(Store& store, int statementId)
{
    using db::kf_aktionen, db::kf_bauma, db::kf_positionen, db::kf_verteiler;
    store.transaction([&] {
        // Remembers which sections point to this statement before anything is deleted; sections
        // that already point to another one are left alone.
        const std::vector<int> sections = store.values(
            from(bgabschnitte).where(bgabschnitte.kf_id == statementId), bgabschnitte.lfdnr);
        store.remove(kf_bauma, kf_bauma.kf_id == statementId);
        store.remove(kf_positionen, kf_positionen.kf_id == statementId);
        store.remove(kf_verteiler, kf_verteiler.kf_id == statementId);
        store.remove(kf_aktionen, kf_aktionen.kf_id == statementId);
        store.remove(kf, statementId);
        for (const int sectionId : sections) {
            // This statement's own rows in `kf_bauma` are gone by now, so the maximum is the
            // latest other one: a section held by 4, 7 and 9 goes back to 7 when 9 is deleted.
            const int latest = store.value(from(kf_bauma).where(kf_bauma.ba_id == sectionId),
                                           maximum(kf_bauma.kf_id));
            store.update(bgabschnitte, sectionId, {{bgabschnitte.kf_id, latest}});
        }
    });
}

} // namespace fondara
