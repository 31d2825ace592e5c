#pragma once

#include "financing/logic/booking.h"
#include "financing/logic/plan_workflow.h"

namespace fondara {

/// An amount that a plan draws from an account profile.
struct Draw
{
    int kpId;
    Money amount;
    int jahr = 2026;
};

/// Adds to a store with first rows the least that money can move in: the church "St. Marien" in
/// its parish, the project "Dachsanierung" with the section "Turm" (planned cost 10,000, clerk 1),
/// and three account profiles. It switches both cost options off in the store. Whatever it builds
/// later goes through the real rules, with the totals recomputed as when the form closes; a refusal
/// throws.
class SampleProject
{
public:
    explicit SampleProject(Store& store);

    int parishId;
    int objnr;
    int projectId;
    int sectionId;

    int baufonds;    ///< "Landeskirche - Baufonds", payable
    int denkmal;     ///< "Landeskirche - Denkmalfonds", payable
    int eigenmittel; ///< "Gemeinde - Eigenmittel", not payable

    /// Makes its object, project and section the workstation's current ones.
    void select(Selection& selection) const;
    void recordCosts(bool costPositions, bool invoices = false);

    int addSection(const QString& titel, Money plannedCost);
    int addCostPosition(Money planned, Money actual = {}, int phase = 0);

    /// The next plan of `sectionId`, saved in `status`; in planning it is reserved.
    int addPlan(Planstatus status, const std::vector<Draw>& draws);
    int position(int planId, int kpId, int jahr = 2026) const;

    /// A complete booking of today by clerk 1, for saveBooking().
    static Booking booking(int positionId, Buchungsart art, Money amount);
    int book(const Booking& booking);
    int book(int positionId, Buchungsart art, Money amount);

private:
    int addProfile(int fmagId, const QString& titel, bool payable);

    Store& m_store;
};

} // namespace fondara
