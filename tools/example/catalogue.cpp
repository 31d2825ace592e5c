/*
 * Holds the fixed stock of building types for the example data, built up in layers: lots go by
 * value into works, works by address into undertakings, and undertakings by value into building
 * types. Later constants read earlier ones while the program starts, so each has to stand above
 * those that use it. buildingTypes() hands out the finished table by reference, and allTrades()
 * walks the same table down to the lots to collect the trades that need creditors.
 */
#include "example/catalogue.h"

namespace fondara::example {

namespace {

using enum Bereich;

// clang-format off
const QString building = "Baukonstruktionen";
const QString plant = "Technische Anlagen";
const QString fittings = "Ausstattung und Kunstwerke";

// addInvoices() looks up the creditors under exactly the trade's text, and a trade gets into
// allTrades() only if some building type leads to its lot. Boiler and plumbing share "Haustechnik"
// and so draw on the same firms.
const Lot design{"Planung und Bauleitung", "Architekturbüro", "Baunebenkosten"};
const Lot scaffold{"Gerüstarbeiten", "Gerüstbau", building};
const Lot roofing{"Dachdeckerarbeiten", "Bedachungen", building};
const Lot timber{"Zimmerarbeiten", "Zimmerei", building};
const Lot masonry{"Maurer- und Putzarbeiten", "Bauunternehmen", building};
const Lot painting{"Malerarbeiten", "Malerbetrieb", building};
const Lot joinery{"Tischlerarbeiten", "Tischlerei", building};
const Lot boiler{"Heizungsbau", "Haustechnik", plant};
const Lot plumbing{"Sanitärinstallation", "Haustechnik", plant};
const Lot wiring{"Elektroinstallation", "Elektro", plant};
const Lot restoring{"Restaurierung der Ausstattung", "Restaurierung", fittings};
const Lot pipes{"Orgelbauarbeiten", "Orgelbau", fittings};
const Lot paving{"Pflaster- und Gartenarbeiten", "Gartenbau", "Außenanlagen"};

// Ledger::profile() throws for a group it does not know, so a fund passed to it has to be spelt
// like the profile's group.
const QString monuments = "Denkmalpflegefonds";
const QString climate = "Klimaschutzfonds";
const QString music = "Orgel- und Glockenfonds";
const QString reserve = "Härtefonds";

// The first lot counts for more than the others: where there are several, addCosts() aims at 55 to
// 75 percent of the cost for it, lets it finish first and puts every supplement on it. Of 100,000
// euros for the roof, roofing thus gets at least 55,000, and design, as the last, takes what the
// two before it leave.
const Work roof{"Dach und Dachstuhl", "Dach", Aussen, 60'000, 320'000, monuments, {roofing, timber, design}};
const Work tower{"Turm und Glockenstuhl", "Turm", Aussen, 40'000, 210'000, music, {timber, scaffold, design}};
const Work front{"Fassade und Sockel", "Fassade", Aussen, 25'000, 160'000, monuments, {masonry, painting, scaffold}};
const Work nave{"Innenrenovierung", "Innenraum", Innen, 45'000, 240'000, monuments, {painting, restoring, design}};
const Work organ{"Orgel", "Orgel und Glocken", Innen, 15'000, 120'000, music, {pipes, wiring}};
const Work heating{"Heizungsanlage", "Heizung", Innen, 18'000, 85'000, climate, {boiler, wiring, design}};
const Work electrics{"Elektrik und Beleuchtung", "Elektroanlage", Innen, 8'000, 48'000, climate, {wiring, painting}};
const Work windows{"Fenster und Türen", "Fassade", Aussen, 12'000, 70'000, climate, {joinery, painting}};
const Work insulation{"Dämmung des Daches", "Dach", Aussen, 20'000, 95'000, climate, {timber, roofing, design}};
const Work rooms{"Innenräume", "Innenraum", Innen, 10'000, 75'000, reserve, {painting, joinery, wiring}};
const Work bathrooms{"Sanitärräume", "Innenraum", Innen, 12'000, 55'000, reserve, {plumbing, masonry}};
const Work grounds{"Zugang und Außenanlagen", "Außenanlagen", Aussen, 8'000, 60'000, reserve, {paving, design}};
const Work annex{"Anbau", "Gesamtmaßnahme", AussenUndInnen, 180'000, 780'000, climate, {masonry, plumbing, design}};
const Work storm{"Notsicherung des Daches", "Dach", Aussen, 6'000, 28'000, reserve, {roofing, scaffold}};

// Only addresses are stored, so the roof, which two undertakings use, exists once and has to
// outlive both, as a constant at namespace scope does.
const Undertaking renovation{"Instandsetzung der Kirche", "Sanierung", false, {&roof, &tower, &nave}};
const Undertaking shell{"Sanierung der Gebäudehülle", "Sanierung", false, {&front, &roof, &windows}};
const Undertaking interior{"Erneuerung des Innenraums", "Bauunterhaltung", false, {&nave, &organ, &electrics}};
const Undertaking energy{"Energetische Sanierung", "Sanierung", true, {&heating, &insulation, &windows}};
const Undertaking access{"Barrierefreier Umbau", "Umbau", true, {&grounds, &bathrooms, &rooms}};
const Undertaking handover{"Renovierung zum Pfarrerwechsel", "Bauunterhaltung", false, {&rooms, &bathrooms, &electrics}};
const Undertaking extension{"Erweiterung um einen Gruppenraum", "Neubau", true, {&annex, &grounds, &heating}};
const Undertaking damage{"Behebung von Sturmschäden", "Notmaßnahme", false, {&storm, &front, &windows}};

// Only rooms carry an area. The nave's ground floor comes to 260 + 55 + 18 = 333 square metres and
// its gallery to 48 + 36 = 84. Levels may skip a number, as the tower does from 0 to 2, and a
// cellar is negative.
const std::vector<BuildingType> types{
    {"Kirche", "Gottesdienst", {"Gottesdienst", "Gemeindearbeit", "Lager"}, "Kirchen", true, 1250, 1910,
     {{"Kirchenschiff", {{"Erdgeschoss", 0, {{"Kirchenraum", 260}, {"Chor", 55}, {"Sakristei", 18}}},
                         {"Empore", 1, {{"Orgelempore", 48}, {"Seitenempore", 36}}}}},
      {"Turm", {{"Erdgeschoss", 0, {{"Eingangshalle", 26}}},
                {"Glockengeschoss", 2, {{"Glockenstube", 22}}}}}},
     {renovation, interior, damage, shell}},
    {"Pfarrhaus", "Wohnen", {"Dienstwohnung", "Büro"}, "Pfarrhäuser", false, 1780, 1975,
     {{"Wohnhaus", {{"Keller", -1, {{"Heizraum", 14}, {"Vorratsraum", 20}}},
                    {"Erdgeschoss", 0, {{"Amtszimmer", 24}, {"Wohnzimmer", 34}, {"Küche", 16}}},
                    {"Obergeschoss", 1, {{"Schlafzimmer", 20}, {"Kinderzimmer", 17}, {"Bad", 10}}}}}},
     {handover, energy, shell, damage}},
    {"Gemeindehaus", "Gemeindearbeit", {"Gemeindearbeit", "Büro", "Mietwohnung"}, "Gemeindehäuser", false, 1925, 2005,
     {{"Hauptgebäude", {{"Erdgeschoss", 0, {{"Saal", 120}, {"Küche", 22}, {"Gemeindebüro", 20}}},
                        {"Obergeschoss", 1, {{"Jugendraum", 45}, {"Gruppenraum", 32}}}}}},
     {access, energy, extension, damage}},
    {"Kindertagesstätte", "Kinderbetreuung", {"Kinderbetreuung", "Büro"}, "Kindertagesstätten", false, 1965, 2012,
     {{"Hauptgebäude", {{"Erdgeschoss", 0, {{"Gruppenraum 1", 56}, {"Gruppenraum 2", 54}, {"Küche", 24}}}}}},
     {extension, energy, access, shell}},
    {"Kapelle", "Gottesdienst", {"Gottesdienst"}, "Kirchen", true, 1400, 1960,
     {{"Kapelle", {{"Erdgeschoss", 0, {{"Andachtsraum", 70}, {"Vorraum", 12}}}}}},
     {shell, interior, damage, access}},
};
// clang-format on

} // namespace

const std::vector<BuildingType>& buildingTypes()
{
    return types;
}

QStringList allTrades()
{
    QStringList trades;
    for (const BuildingType& type : types) {
        for (const Undertaking& undertaking : type.undertakings) {
            for (const Work* work : undertaking.works) {
                for (const Lot& lot : work->lots)
                    trades << lot.trade;
            }
        }
    }
    // The first of equal entries stays, so the order follows the table, beginning with
    // Bedachungen, Zimmerei, Architekturbüro, and is the same on every run.
    trades.removeDuplicates();
    return trades;
}

} // namespace fondara::example
