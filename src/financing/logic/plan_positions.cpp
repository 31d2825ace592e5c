/*
 * Saves a plan's entries in two passes over one writer object. The first pass checks each entry
 * that takes part and works out its position row before and after the save, without touching the
 * store. Only when all have passed does the second pass delete, insert and update positions, sum
 * them up in the plan and book the corrections. What happens to an amount depends on two statuses:
 * the one in the plan's row as read before the save, and the target.
 */
#include "financing/logic/plan_positions.h"

#include "accounts/tables/account.h"
#include "financing/logic/plan_bookings.h"
#include "financing/tables/bookings.h"

namespace fondara {

using db::bpktoprofil, db::fiplakopf, db::fiplapos, db::ktoprofil;
using enum Planstatus;

namespace {

/// Works out what a save changes, and then writes it in few statements.
class PositionWriter
{
public:
    // Reads all positions of the plan and all accounts once, so that add() needs no query for each
    // entry.
    PositionWriter(Store& store, const Row& plan, Planstatus target)
        : m_store(store)
        , m_plan(plan)
        , m_target(target)
        , m_stored(store.rows(fiplapos, fiplapos.fp_id == plan.key()))
    {
        for (const auto& [id, payable] :
             store.list(from(ktoprofil), ktoprofil.lfdnr, ktoprofil.auszahlbar))
            m_isPayable[id] = payable;
    }

    // The order matters: followCorrections() may replace the entry's amount, and the check and the
    // new row must both see the replaced one.
    Outcome add(PlanEntry& entry)
    {
        const Row* stored = positionOf(entry, m_stored);
        const Row before = stored ? *stored : newPosition(entry);
        if (!followCorrections(entry, before))
            return planChangedElsewhere();
        if (Outcome allowed = check(entry, before); !allowed)
            return allowed;

        // Only a stored position can be dropped. A marked entry without amounts that has none yet
        // still gets a row.
        if (stored && isDropped(entry, before)) {
            m_dropped.push_back(before.key());
            // Clears the key and the mark too, so the entry no longer takes part in later saves.
            entry = {entry.kpId, entry.jahr};
        } else {
            // Keeps a pointer to the entry, so the caller's vector must not grow or shrink before
            // write().
            m_items.push_back({&entry, before, filled(entry, before)});
        }
        return {};
    }

    /// A position that the clerk has not seen would count as approved without being booked.
    bool approvesUnseen(const std::vector<PlanEntry>& entries) const
    {
        const auto isUnseen = [&](const Row& position) {
            return std::ranges::none_of(entries, [&](const PlanEntry& entry) {
                return entry.takesPart() && entry.kpId == position[fiplapos.kp_id]
                       && entry.jahr == position[fiplapos.hhj_id];
            });
        };
        // Matters only for the save that approves the plan. An entry that exists but takes no part
        // does not count as seen, because add() is not called for it.
        return m_target == Genehmigt && !wasApproved() && std::ranges::any_of(m_stored, isUnseen);
    }

    // New positions are inserted before the loop because the entries and the correction bookings
    // need their keys.
    std::vector<int> write(std::vector<Row>* stored)
    {
        removePositions(m_store, m_dropped);
        insertNewPositions();
        std::vector<PositionAmount> corrections;
        for (const Item& item : m_items) {
            // Rows that were just inserted already hold every value.
            if (item.before.key() > 0)
                updateChangedFields(fiplapos, item.before, item.after);
            item.entry->positionId = item.after.key();
            item.entry->kontrolle = financed(item.after);
            // Only the difference is booked. With 1000 approved and 200 corrected so far, an entry
            // of 700 makes the correction 300, and 100 is booked; a raise gives a negative amount.
            const Money change = item.after[fiplapos.korrektur] - item.before[fiplapos.korrektur];
            if (!change.isZero())
                corrections.push_back({item.after, change});
        }
        sumUpPlan();
        if (stored) {
            for (const Item& item : m_items)
                stored->push_back(item.after);
            // The items stand in the order of the entries, which need not be the order of the
            // keys.
            std::ranges::sort(*stored, {}, &Row::key);
        }
        return korrekturFiPos(m_store, m_plan, corrections);
    }

private:
    struct Item
    {
        PlanEntry* entry;
        Row before;
        Row after;
    };

    bool wasApproved() const { return m_plan[fiplakopf.status] >= Genehmigt; }
    // True only if the plan is approved both before and after the save. chooseStatus() gets here
    // too, as it first saves under the stored status.
    bool booksCorrections() const
    {
        return m_target == Genehmigt && m_plan[fiplakopf.status] == Genehmigt;
    }

    // The row is not stored yet. Its key of 0 marks it as new until insertNewPositions() sets the
    // real one.
    Row newPosition(const PlanEntry& entry) const
    {
        return m_store.newRow(fiplapos, {{fiplapos.fp_id, m_plan.key()},
                                         {fiplapos.ba_id, m_plan[fiplakopf.ba_id]},
                                         {fiplapos.kp_id, entry.kpId},
                                         {fiplapos.hhj_id, entry.jahr}});
    }

    // A row that has an approved or booked amount stays even if the entry is zero: 500 approved
    // and fully corrected away must keep both figures.
    bool isDropped(const PlanEntry& entry, const Row& position) const
    {
        return m_target != Vorschlag && entry.vorschlag.isZero() && entry.genehmigt.isZero()
               && position[fiplapos.genehmigt].isZero() && position[fiplapos.gebucht].isZero();
    }

    /// Another workstation may have corrected or repaid since the entry was read, and the old
    /// amount would book that money again. False when the clerk has changed the amount as well.
    bool followCorrections(PlanEntry& entry, const Row& position) const
    {
        // Say 1000 was read and the store now finances 800. An untouched entry of 1000 becomes 800
        // and the save goes on; an entry changed to 900 gives false, and the save fails as a
        // conflict.
        const Money stored = financed(position);
        if (!wasApproved() || m_target < Genehmigt || entry.kontrolle == stored)
            return true;
        if (entry.genehmigt == entry.kontrolle)
            entry.genehmigt = stored;
        return entry.genehmigt == stored;
    }

    /// The form has checked this too, but another workstation may have paid out since.
    Outcome check(const PlanEntry& entry, const Row& position) const
    {
        // The tests on the approved amount apply only when it is lowered, so a position that is
        // already negative or below its booked amount can still be saved unchanged.
        const bool isLowered = entry.genehmigt < financed(position);
        if (entry.vorschlag.isNegative() || entry.gesperrt.isNegative()
            || (isLowered && entry.genehmigt.isNegative()))
            return refuse("negativer Betrag ist nicht möglich!");
        // Lowering exactly to the booked amount is allowed: with 300 booked, 300 passes and 299 is
        // refused.
        if (booksCorrections() && isLowered && entry.genehmigt < position[fiplapos.gebucht])
            return refuse("Betrag zu hoch, da schon ein Teil verbucht wurde!");
        // An existing position may outlive its account; only a new one needs the account to exist.
        if (position.key() == 0 && !m_isPayable.contains(entry.kpId))
            return conflict("Ein Finanzierungskonto des Plans wurde inzwischen gelöscht.");
        return {};
    }

    // Takes the row by value, so the caller's `before` stays intact for the later comparison.
    Row filled(const PlanEntry& entry, Row position) const
    {
        position.set(fiplapos.vorschlag, entry.vorschlag);
        position.set(fiplapos.gesperrt, m_target >= Genehmigt ? entry.gesperrt : Money());
        // An approved amount is not overwritten while the plan stays approved; the correction
        // absorbs the change, so 1000 approved and an entry of 700 give a correction of 300. When
        // an approved plan is settled, no branch applies and both amounts stay.
        if (booksCorrections())
            position.set(fiplapos.korrektur, position[fiplapos.genehmigt] - entry.genehmigt);
        else if (m_target == Vorschlag)
            position.set(fiplapos.genehmigt, Money());
        else if (m_target == Planung || !wasApproved())
            position.set(fiplapos.genehmigt, entry.genehmigt);

        // For a deleted account the flag stored in the position is kept.
        const bool payable = m_isPayable.value(entry.kpId, position[fiplapos.auszahlbar]);
        position.set(fiplapos.auszahlbar, payable);
        position.set(fiplapos.auszahlbetrag, payable ? position[fiplapos.genehmigt] : Money());
        position.set(fiplapos.fiphase, m_plan[fiplakopf.fiphase]);
        return position;
    }

    void insertNewPositions()
    {
        std::vector<Row> rows;
        for (const Item& item : m_items) {
            if (item.before.key() == 0)
                rows.push_back(item.after);
        }
        const std::vector<int> keys = m_store.insertAll(fiplapos, std::move(rows));
        // The keys are handed out in item order, so both loops must select the same items, and
        // insertAll() must return the keys in the order of the rows.
        auto key = keys.begin();
        for (Item& item : m_items) {
            if (item.before.key() == 0)
                item.after.set(fiplapos.lfdnr, *key++);
        }
    }

    // Writes only columns that this save has changed, and nothing at all when the rows are equal.
    void updateChangedFields(const Table& table, const Row& before, const Row& after)
    {
        Assignments changes;
        for (const Field* field : table.fields()) {
            if (before.value(*field) != after.value(*field))
                changes.push_back(Assignment::untyped(*field, after.value(*field)));
        }
        if (!changes.empty())
            m_store.update(table, before.key(), changes);
    }

    // Adds up the rows as they are after the save; dropped positions are no longer among the
    // items.
    void sumUpPlan()
    {
        const auto total = [this](const Column<Money>& amount) {
            Money all;
            for (const Item& item : m_items)
                all += item.after[amount];
            return all;
        };
        Row summed = m_plan;
        summed.set(fiplakopf.vorschlag, total(fiplapos.vorschlag));
        summed.set(fiplakopf.genehmigt, total(fiplapos.genehmigt));
        summed.set(fiplakopf.gesperrt, total(fiplapos.gesperrt));
        summed.set(fiplakopf.auszahlbetrag, total(fiplapos.auszahlbetrag));
        const Store::Unrecorded recomputed(m_store);
        updateChangedFields(fiplakopf, m_plan, summed);
    }

    Store& m_store;
    // The plan as it was before the save; its old status decides how amounts are treated, and the
    // row must outlive the writer.
    const Row& m_plan;
    Planstatus m_target;
    std::vector<Row> m_stored;
    // Also serves as the list of existing accounts in check().
    QHash<int, bool> m_isPayable;
    std::vector<Item> m_items;
    std::vector<int> m_dropped;
};

} // namespace

// Entries may already be altered when a later one fails, so pass those of a draft that can be
// thrown away, as changePlan() does with its copy.
Result<std::vector<int>> savePositions(Store& store, const Row& plan, Planstatus target,
                                       std::vector<PlanEntry>& entries, std::vector<Row>* stored)
{
    PositionWriter writer(store, plan, target);
    if (writer.approvesUnseen(entries))
        return planChangedElsewhere();
    for (PlanEntry& entry : entries) {
        if (!entry.takesPart())
            continue;
        if (const Outcome added = writer.add(entry); !added)
            return added.failure();
    }
    return writer.write(stored);
}

Failure planChangedElsewhere()
{
    return conflict("Ein anderer Benutzer hat diesen Finanzierungsplan bereits geändert. "
                    "Mit \"Änderungen verwerfen\" (F12) sehen Sie den neuen Stand.");
}

void removePositions(Store& store, const std::vector<int>& positionIds)
{
    if (positionIds.empty())
        return;
    // The bookings are found through the position keys. namesPosition() restricts the match to
    // rows whose `gkto_id` is such a key.
    store.remove(bpktoprofil, bpktoprofil.namesPosition() && in(bpktoprofil.gkto_id, positionIds));
    store.remove(fiplapos, in(fiplapos.lfdnr, positionIds));
}

} // namespace fondara
