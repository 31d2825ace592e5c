#pragma once

// Figures of a section or plan that are computed when they are asked for. Nothing is written.

#include "store/store.h"

namespace fondara {

/// The section's costs less what its plans have reserved or approved. Negative when it is
/// overfinanced. An actual cost takes the place of the planned one as soon as there is one.
Money getAktFinBedarf(Store& store, int sectionId);

/// The planned cost of the phase, plus the overrun of the phase before it.
Money holBaPhasenKst(Store& store, int sectionId, int phase);
/// The planned cost ("Sollkosten") of the phase.
Money getBaPhasenSK(Store& store, int sectionId, int phase);
/// The actual cost ("Istkosten") of the phase.
Money getBaPhasenIK(Store& store, int sectionId, int phase, bool settledOnly = false);

/// What the plan has to finance in `phase`; never negative.
Money getFinBetrag(Store& store, int planId, int phase);
/// The cost of the phase: actual where it is settled, else planned. A section without cost
/// positions gives its own planned cost.
Money holFiSumme(Store& store, int sectionId, int phase);
/// The cost that a need report states for the section.
Money bmSummen(Store& store, int sectionId);

/// The sum of a cost position's invoices.
Money getBaKoPoIstKst(Store& store, int costPositionId);

struct CostSums
{
    Money planned, followUp, actual;
    QDate first, last;
};
/// Over the section's cost positions as they are stored.
CostSums sumBagewerke(Store& store, int sectionId);
inline CostSums baSummen(Store& store, int sectionId)
{
    return sumBagewerke(store, sectionId);
}

struct PositionSums
{
    int firstYear = 0, lastYear = 0;
    Money vorschlag, genehmigt, gesperrt, auszahlbetrag, gebucht, korrektur;
};
/// Over the plan's positions as they are stored.
PositionSums sumBaFiplan(Store& store, int planId);

struct BookingSums
{
    QDate first, last;
    int count = 0;
    Money total;
};
/// Over the valid bookings of the section log.
BookingSums sumBaBuchung(Store& store, int sectionId);

} // namespace fondara
