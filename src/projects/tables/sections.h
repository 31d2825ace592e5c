#pragma once

#include "projects/tables/projects.h"

namespace fondara {

/// Where on the building the works of a section take place.
enum class Bereich { Keiner = 0, Aussen = 1, Innen = 2, AussenUndInnen = 3 };

} // namespace fondara

namespace fondara::db {

/// A construction section ("Bauabschnitt") of a project.
struct Bgabschnitte : TotalsTable
{
    Bgabschnitte() : TotalsTable("bgabschnitte") {}
    Column<int> proj_id = integer("proj_id").ownedBy(bgprojekte);
    Column<int> banr = integer("banr"); ///< number within the project; may repeat
    Column<QString> titel = text("titel", 50);
    Column<int> ma_id = integer("ma_id");   ///< kind of measure
    Column<int> dl_id = integer("dl_id");   ///< urgency
    Column<int> sb_id = integer("sb_id");   ///< technical clerk
    Column<int> fsb_id = integer("fsb_id"); ///< financial clerk
    Column<Projektstatus> status =
        integer<Projektstatus>("status").initially(Projektstatus::Geplant);
    Column<Bereich> bereich = integer<Bereich>("bereich");
    Column<int> swv_id = integer("swv_id");   ///< 1 value-improving, 0 repair
    Column<int> fiphase = integer("fiphase"); ///< the phase that the next plan takes
    Column<int> kf_id = integer("kf_id");     ///< the final cost statement that covers it
    Column<Money> betrag7 = money("betrag7"); ///< only copied into final cost statements
    Column<bool> marker = flag("marker");
    Column<QString> info = memo("info");
};
extern const Bgabschnitte bgabschnitte;

} // namespace fondara::db
