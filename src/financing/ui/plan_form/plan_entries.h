#pragma once

#include "financing/logic/plan_draft.h"
#include "framework/open_views.h"

namespace fondara {

/// The draft of the plan form, as its entry rows show it. The draft is what counts: the work
/// columns of `ve2fma` only mirror it, so that no re-reading of that shared view can lose an entry.
/// Every entry also moves the open need `nAktFinBedarf`.
class PlanEntries
{
public:
    PlanEntries(App& app, OpenViews& views);

    const PlanDraft& draft() const { return m_draft; }
    /// Of `ve2fma`.
    Cursor& rows() const { return m_rows; }
    /// Of `vfiplapos`.
    Cursor& positions() const { return m_positions; }

    /// Starts on a plan as it is stored. What unsaved entries took from the need is given back.
    void load(int planId);
    /// Goes on with the draft as a step of the workflow has left it.
    void takeSaved(PlanDraft draft);
    /// The draft is the stored plan: loaded, or saved whole, and not entered into since.
    bool isAsStored() const { return m_isAsStored; }
    void markStored() { m_isAsStored = true; }
    /// After another window has had the view, and perhaps added or removed accounts.
    void reread();
    /// Makes the need as it is now the one that belongs to the stored entries.
    void settleNeed() { m_storedNeed = m_app.nAktFinBedarf; }

    void setReserved(bool reserved)
    {
        m_draft.reserviert = reserved;
        m_isAsStored = false;
    }
    void dropChosenStatus(bool storedReservation);

    /// Of the current row.
    PlanEntry current() const { return PlanEntry::of(m_rows.row()); }
    // Each of these enters into the current row, and tells the clerk what it had to correct.
    void enterMarker(bool marker);
    void enterVorschlag(Money amount);
    void enterGenehmigt(Money amount);
    void enterGesperrt(Money amount);

    /// Over all accounts, in the years that are being planned.
    Money sumOf(Money PlanEntry::*amount) const;

private:
    void enter(const std::function<QStringList(PlanEntry&)>& rule);
    void mirror();

    App& m_app;
    Cursor& m_rows;
    Cursor& m_positions;
    PlanDraft m_draft;
    std::map<std::pair<int, int>, int> m_keys; ///< of the rows, by profile and year
    Money m_storedNeed;
    bool m_isAsStored = false;
};

} // namespace fondara
