/*
 * Picks the views of the live or the planned structure and describes from them the seven kinds of
 * link as plain data. The structure editor takes its captions, grids, filters and parent lists
 * from these entries, so one window serves them all. The entries refer to views and columns
 * without copying them, so those must outlive the list.
 */
#include "objects/ui/link_levels.h"

namespace fondara {

using namespace db;

// The three views are switched together, so a planned view is not mixed with a live one. The
// parents in linkLevels() do not depend on this choice: eb3 and eb4 serve there in both modes.
StructureViews::StructureViews(bool isPlan)
    : deaneries(isPlan ? eb3p : eb3)
    , parishes(isPlan ? eb4p : eb4)
    , objects(isPlan ? objstrupv : objstruv)
{}

// The position is the level number that the editor keeps, counted from 1. The first entry is the
// one its window opens with.
std::vector<LinkLevel> linkLevels(const StructureViews& views)
{
    using enum Strukturebene;
    using Options = std::array<const char*, 3>;
    // The captions stand in the order of the editor's options: all, those of the chosen parent,
    // those without one.
    const auto ofParishes = [](const char* linked) {
        return Options{"komplette KG-Liste", linked, "Liste nicht verknüpfter KG's"};
    };
    // The four object levels share grid, view and reports, and differ in the link column and its
    // parents. The link to the state lies in objekte itself, for the plan as well.
    const auto ofObjects = [&](const char* title, const Column<int>& link, const Relation& parents,
                               const char* library, const char* label, const char* linked) {
        const Options options{"komplette Objektliste", linked, "Liste nicht verknüpfter Objekte"};
        return LinkLevel{title,
                         "grdobjektev",
                         views.objects,
                         link,
                         parents,
                         library,
                         label,
                         options,
                         152,
                         Objekt,
                         "Adressverwaltung aktuelles Objekt"};
    };
    // clang-format off
    return {
        {"Dekanate mit Propsteien", "grdeb3", views.deaneries, views.deaneries.provostshipLink,
         eb2, "Propsteien", "Selektion auf Propstei:",
         {"komplette Dekanatsliste", "alle Dekanate zu selektierter Propstei",
          "Liste nicht verknüpfter Dekanate"},
         150, Dekanat, "Adressverwaltung Ebene1-2"},
        {"KG's mit Dekanaten", "grdeb4", views.parishes, views.parishes.deaneryLink,
         eb3, "Dekanate", "Selektion auf Dekanat:",
         ofParishes("alle KG's zu selektiertem Dekanat"),
         151, Kirchengemeinde, "Adressverwaltung Ebene3"},
        {"KG's mit Zahlungsabwickler", "grdkassev", views.parishes, views.parishes.officeLink,
         kassev, "Zahlungsabwickler", "Selektion auf ZAW:",
         ofParishes("alle KG's zu selektiertem Zahlungsabwickler"),
         153, Zahlungsabwickler, "Adressverwaltung Ebene4"},
        ofObjects("Objekte mit Kirchengemeinden", views.objects.parishLink,
                  eb4, "Kirchengemeinden", "Selektion auf KG:",
                  "alle Objekte zu selektierter KG"),
        ofObjects("Objekte mit facht. SB", views.objects.technicalClerkLink,
                  fatsbv, "facht. Sachbearbeiter", "Selektion auf facht. SB:",
                  "alle Objekte zu selektiertem SB"),
        ofObjects("Objekte mit finanzt. SB", views.objects.financialClerkLink,
                  fitsbv, "finanzt. Sachbearbeiter", "Selektion auf finanzt. SB:",
                  "alle Objekte zu selektiertem SB"),
        ofObjects("Objekte/Bundesland", objekte.bula2_id,
                  lib_bulav, "Bundesländer", "Selektion auf Bundesland:",
                  "alle Objekte zu selektiertem Bundesland"),
    };
    // clang-format on
}

} // namespace fondara
