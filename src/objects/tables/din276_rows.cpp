/*
 * Fills a store with the catalogue and with the libraries it draws on, from constant tables.
 * addCatalogueRows first lets addLibraries complete the libraries and return the keys of the
 * units, then inserts cost groups, plant classes and plant kinds from the top down, since each
 * lower row stores the key of the one above it. The constant tables refer to one another by cost
 * group number, and to units by position. Library rows are matched by title on every call, whereas
 * the catalogue is written only while it has no cost group.
 */
#include "objects/tables/din276_rows.h"

#include "objects/tables/din276.h"
#include "shell/tables/libraries.h"
#include "store/store.h"

#include <algorithm>
#include <map>

namespace fondara {

using namespace db;

namespace {

// Holds only number and title. The level and the display text are derived from these on insertion,
// so a new group needs just one line in the table below.
struct CostGroup
{
    int kgrp;
    const char* titel;
};

// The cost groups of the standard, from its public outline.
constexpr CostGroup costGroups[] = {
    {100, "Grundstück"},
    {110, "Grundstückswert"},
    {120, "Grundstücksnebenkosten"},
    {121, "Vermessungsgebühren"},
    {122, "Gerichtsgebühren"},
    {123, "Notariatsgebühren"},
    {124, "Maklerprovisionen"},
    {125, "Grunderwerbsteuer"},
    {126, "Wertermittlungen, Untersuchungen"},
    {127, "Genehmigungsgebühren"},
    {128, "Bodenordnung, Grenzregulierung"},
    {129, "Sonstiges zur KG 120"},
    {130, "Rechte Dritter"},
    {131, "Abfindungen"},
    {132, "Ablösen dinglicher Rechte"},
    {139, "Sonstiges zur KG 130"},
    {200, "Vorbereitende Maßnahmen"},
    {210, "Herrichten"},
    {211, "Sicherungsmaßnahmen"},
    {212, "Abbruchmaßnahmen"},
    {213, "Altlastenbeseitigung"},
    {214, "Herrichten der Geländeoberfläche"},
    {215, "Kampfmittelräumung"},
    {216, "Kulturhistorische Funde"},
    {219, "Sonstiges zur KG 210"},
    {220, "Öffentliche Erschließung"},
    {221, "Abwasserentsorgung"},
    {222, "Wasserversorgung"},
    {223, "Gasversorgung"},
    {224, "Fernwärmeversorgung"},
    {225, "Stromversorgung"},
    {226, "Telekommunikation"},
    {227, "Verkehrserschließung"},
    {228, "Abfallentsorgung"},
    {229, "Sonstiges zur KG 220"},
    {230, "Nichtöffentliche Erschließung"},
    {240, "Ausgleichsmaßnahmen und -abgaben"},
    {250, "Übergangsmaßnahmen"},
    {251, "Provisorien"},
    {252, "Auslagerungen"},
    {300, "Bauwerk - Baukonstruktionen"},
    {310, "Baugrube, Erdbau"},
    {311, "Herstellung"},
    {312, "Umschließung"},
    {313, "Wasserhaltung"},
    {314, "Vortrieb"},
    {319, "Sonstiges zur KG 310"},
    {320, "Gründung, Unterbau"},
    {321, "Baugrundverbesserung"},
    {322, "Flachgründungen und Bodenplatten"},
    {323, "Tiefgründungen"},
    {324, "Gründungsbeläge"},
    {325, "Abdichtungen und Bekleidungen"},
    {326, "Dränagen"},
    {329, "Sonstiges zur KG 320"},
    {330, "Außenwände, vertikale Baukonstruktionen außen"},
    {331, "Tragende Außenwände"},
    {332, "Nichttragende Außenwände"},
    {333, "Außenstützen"},
    {334, "Außenwandöffnungen"},
    {335, "Außenwandbekleidungen außen"},
    {336, "Außenwandbekleidungen innen"},
    {337, "Elementierte Außenwandkonstruktionen"},
    {338, "Lichtschutz zur KG 330"},
    {339, "Sonstiges zur KG 330"},
    {340, "Innenwände, vertikale Baukonstruktionen innen"},
    {341, "Tragende Innenwände"},
    {342, "Nichttragende Innenwände"},
    {343, "Innenstützen"},
    {344, "Innenwandöffnungen"},
    {345, "Innenwandbekleidungen"},
    {346, "Elementierte Innenwandkonstruktionen"},
    {347, "Lichtschutz zur KG 340"},
    {349, "Sonstiges zur KG 340"},
    {350, "Decken, horizontale Baukonstruktionen"},
    {351, "Deckenkonstruktionen"},
    {352, "Deckenöffnungen"},
    {353, "Deckenbeläge"},
    {354, "Deckenbekleidungen"},
    {355, "Elementierte Deckenkonstruktionen"},
    {359, "Sonstiges zur KG 350"},
    {360, "Dächer"},
    {361, "Dachkonstruktionen"},
    {362, "Dachöffnungen"},
    {363, "Dachbeläge"},
    {364, "Dachbekleidungen"},
    {365, "Elementierte Dachkonstruktionen"},
    {366, "Lichtschutz zur KG 360"},
    {369, "Sonstiges zur KG 360"},
    {370, "Infrastrukturanlagen"},
    {380, "Baukonstruktive Einbauten"},
    {381, "Allgemeine Einbauten"},
    {382, "Besondere Einbauten"},
    {383, "Landschaftsgestalterische Einbauten"},
    {384, "Mechanische Einbauten"},
    {389, "Sonstiges zur KG 380"},
    {390, "Sonstige Maßnahmen für Baukonstruktionen"},
    {391, "Baustelleneinrichtung"},
    {392, "Gerüste"},
    {393, "Sicherungsmaßnahmen"},
    {394, "Abbruchmaßnahmen"},
    {395, "Instandsetzungen"},
    {396, "Materialentsorgung"},
    {397, "Zusätzliche Maßnahmen"},
    {398, "Provisorische Baukonstruktionen"},
    {399, "Sonstiges zur KG 390"},
    {400, "Bauwerk - Technische Anlagen"},
    {410, "Abwasser-, Wasser-, Gasanlagen"},
    {411, "Abwasseranlagen"},
    {412, "Wasseranlagen"},
    {413, "Gasanlagen"},
    {419, "Sonstiges zur KG 410"},
    {420, "Wärmeversorgungsanlagen"},
    {421, "Wärmeerzeugungsanlagen"},
    {422, "Wärmeverteilnetze"},
    {423, "Raumheizflächen"},
    {424, "Verkehrsheizflächen"},
    {429, "Sonstiges zur KG 420"},
    {430, "Raumlufttechnische Anlagen"},
    {431, "Lüftungsanlagen"},
    {432, "Teilklimaanlagen"},
    {433, "Klimaanlagen"},
    {434, "Kälteanlagen"},
    {439, "Sonstiges zur KG 430"},
    {440, "Elektrische Anlagen"},
    {441, "Hoch- und Mittelspannungsanlagen"},
    {442, "Eigenstromversorgungsanlagen"},
    {443, "Niederspannungsschaltanlagen"},
    {444, "Niederspannungsinstallationsanlagen"},
    {445, "Beleuchtungsanlagen"},
    {446, "Blitzschutz- und Erdungsanlagen"},
    {449, "Sonstiges zur KG 440"},
    {450, "Kommunikations-, sicherheits- und informationstechnische Anlagen"},
    {451, "Telekommunikationsanlagen"},
    {452, "Such- und Signalanlagen"},
    {453, "Zeitdienstanlagen"},
    {454, "Elektroakustische Anlagen"},
    {455, "Audiovisuelle Medien- und Antennenanlagen"},
    {456, "Gefahrenmelde- und Alarmanlagen"},
    {457, "Datenübertragungsnetze"},
    {459, "Sonstiges zur KG 450"},
    {460, "Förderanlagen"},
    {461, "Aufzugsanlagen"},
    {462, "Fahrtreppen, Fahrsteige"},
    {463, "Befahranlagen"},
    {464, "Transportanlagen"},
    {465, "Krananlagen"},
    {469, "Sonstiges zur KG 460"},
    {470, "Nutzungsspezifische und verfahrenstechnische Anlagen"},
    {471, "Küchentechnische Anlagen"},
    {472, "Wäscherei-, Reinigungs- und badetechnische Anlagen"},
    {473, "Medienversorgungsanlagen"},
    {474, "Feuerlöschanlagen"},
    {479, "Sonstiges zur KG 470"},
    {480, "Gebäude- und Anlagenautomation"},
    {481, "Automationseinrichtungen"},
    {482, "Schaltschränke, Automationsschwerpunkte"},
    {483, "Automationsmanagement"},
    {484, "Kabel, Leitungen und Verlegesysteme"},
    {489, "Sonstiges zur KG 480"},
    {490, "Sonstige Maßnahmen für technische Anlagen"},
    {491, "Baustelleneinrichtung"},
    {492, "Gerüste"},
    {493, "Sicherungsmaßnahmen"},
    {494, "Abbruchmaßnahmen"},
    {495, "Instandsetzungen"},
    {496, "Materialentsorgung"},
    {497, "Zusätzliche Maßnahmen"},
    {498, "Provisorische technische Anlagen"},
    {499, "Sonstiges zur KG 490"},
    {500, "Außenanlagen und Freiflächen"},
    {510, "Erdbau"},
    {511, "Herstellung"},
    {512, "Umschließung"},
    {513, "Wasserhaltung"},
    {519, "Sonstiges zur KG 510"},
    {520, "Gründung, Unterbau"},
    {530, "Oberbau, Deckschichten"},
    {531, "Wege"},
    {532, "Straßen"},
    {533, "Plätze, Höfe, Terrassen"},
    {534, "Stellplätze"},
    {539, "Sonstiges zur KG 530"},
    {540, "Baukonstruktionen"},
    {541, "Einfriedungen"},
    {542, "Schutzkonstruktionen"},
    {543, "Wandkonstruktionen"},
    {544, "Rampen, Treppen, Tribünen"},
    {545, "Überdachungen"},
    {546, "Stege"},
    {549, "Sonstiges zur KG 540"},
    {550, "Technische Anlagen"},
    {551, "Abwasseranlagen"},
    {552, "Wasseranlagen"},
    {553, "Anlagen für Gase und Flüssigkeiten"},
    {554, "Wärmeversorgungsanlagen"},
    {555, "Raumlufttechnische Anlagen"},
    {556, "Elektrische Anlagen"},
    {557, "Kommunikations-, sicherheits- und informationstechnische Anlagen"},
    {559, "Sonstiges zur KG 550"},
    {560, "Einbauten in Außenanlagen und Freiflächen"},
    {561, "Allgemeine Einbauten"},
    {562, "Besondere Einbauten"},
    {569, "Sonstiges zur KG 560"},
    {570, "Vegetationsflächen"},
    {571, "Vegetationstechnische Bodenbearbeitung"},
    {572, "Sicherungsbauweisen"},
    {573, "Pflanzflächen"},
    {574, "Rasen- und Saatflächen"},
    {579, "Sonstiges zur KG 570"},
    {580, "Wasserflächen"},
    {590, "Sonstige Maßnahmen für Außenanlagen und Freiflächen"},
    {591, "Baustelleneinrichtung"},
    {592, "Gerüste"},
    {593, "Sicherungsmaßnahmen"},
    {594, "Abbruchmaßnahmen"},
    {595, "Instandsetzungen"},
    {599, "Sonstiges zur KG 590"},
    {600, "Ausstattung und Kunstwerke"},
    {610, "Allgemeine Ausstattung"},
    {620, "Besondere Ausstattung"},
    {630, "Informationstechnische Ausstattung"},
    {640, "Künstlerische Ausstattung"},
    {641, "Kunstobjekte"},
    {642, "Künstlerische Gestaltung des Bauwerks"},
    {643, "Künstlerische Gestaltung der Außenanlagen und Freiflächen"},
    {649, "Sonstiges zur KG 640"},
    {690, "Sonstige Ausstattung"},
    {700, "Baunebenkosten"},
    {710, "Bauherrenaufgaben"},
    {711, "Projektleitung"},
    {712, "Bedarfsplanung"},
    {713, "Projektsteuerung"},
    {714, "Sicherheits- und Gesundheitsschutzkoordination"},
    {715, "Vergabeverfahren"},
    {719, "Sonstiges zur KG 710"},
    {720, "Vorbereitung der Objektplanung"},
    {721, "Untersuchungen"},
    {722, "Wertermittlungen"},
    {723, "Städtebauliche Leistungen"},
    {724, "Landschaftsplanerische Leistungen"},
    {725, "Wettbewerbe"},
    {729, "Sonstiges zur KG 720"},
    {730, "Objektplanung"},
    {731, "Gebäude und Innenräume"},
    {732, "Freianlagen"},
    {733, "Ingenieurbauwerke"},
    {734, "Verkehrsanlagen"},
    {739, "Sonstiges zur KG 730"},
    {740, "Fachplanung"},
    {741, "Tragwerksplanung"},
    {742, "Technische Ausrüstung"},
    {743, "Bauphysik"},
    {744, "Geotechnik"},
    {745, "Ingenieurvermessung"},
    {746, "Lichttechnik, Tageslichttechnik"},
    {747, "Brandschutz"},
    {749, "Sonstiges zur KG 740"},
    {750, "Künstlerische Leistungen"},
    {760, "Allgemeine Baunebenkosten"},
    {761, "Gutachten und Beratung"},
    {762, "Prüfungen, Genehmigungen, Abnahmen"},
    {763, "Bewirtschaftungskosten"},
    {764, "Bemusterungskosten"},
    {765, "Betriebskosten nach der Abnahme"},
    {766, "Versicherungen"},
    {769, "Sonstiges zur KG 760"},
    {790, "Sonstige Baunebenkosten"},
};

// Starts at 1, so that value minus one is the index into `units`; both lists must keep the same
// order. Quadratmeter is 2 and leads to units[1], "m²". The value is not the key in `lib_einheit`,
// which is looked up by title.
enum Unit { Stueck = 1, Quadratmeter, Meter, Kubikmeter, Pauschal };
// These texts are also the titles by which units are found in `lib_einheit`. A changed spelling
// matches no existing row and so adds a new unit beside the old one.
const char* const units[] = {"Stck", "m²", "m", "m³", "psch"};

/// What a renewal costs, in euros a unit, for the groups that an estimate of a church needs most.
struct Price
{
    // Matched against the numbers in `costGroups`; a price whose number does not occur there is
    // never used.
    int kgrp;
    Unit unit;
    int min;
    int mid;
    int max;
};
// Searched from the front for each cost group, so the order of the entries is free, but of two
// entries with the same number only the first would count. A group that is absent here is stored
// without prices and with the unit Pauschal.
constexpr Price prices[] = {
    {331, Quadratmeter, 180, 260, 380},  {334, Quadratmeter, 450, 700, 1200},
    {335, Quadratmeter, 60, 110, 220},   {336, Quadratmeter, 25, 45, 80},
    {341, Quadratmeter, 150, 220, 320},  {345, Quadratmeter, 20, 40, 70},
    {351, Quadratmeter, 120, 190, 280},  {353, Quadratmeter, 60, 95, 160},
    {354, Quadratmeter, 30, 55, 90},     {361, Quadratmeter, 110, 170, 260},
    {362, Stueck, 900, 1500, 2500},      {363, Quadratmeter, 80, 140, 240},
    {411, Meter, 90, 150, 240},          {412, Meter, 60, 100, 160},
    {421, Stueck, 9000, 16000, 28000},   {422, Meter, 70, 120, 190},
    {423, Stueck, 450, 750, 1200},       {444, Quadratmeter, 25, 45, 80},
    {445, Stueck, 120, 260, 600},        {446, Pauschal, 3000, 6500, 12000},
    {454, Pauschal, 4000, 9000, 18000},  {456, Pauschal, 2500, 6000, 14000},
    {461, Stueck, 45000, 70000, 110000}, {531, Quadratmeter, 40, 70, 120},
    {541, Meter, 80, 150, 300},          {573, Quadratmeter, 15, 30, 60},
};

/// A plant class below a third-level group, with its service life and price.
struct PlantClass
{
    // Must occur in `costGroups`, because the key of the group is fetched with at(), which throws
    // for an unknown number.
    int kgrp;
    // Counts from 1 again within each group, so a class is identified only by group and number
    // together.
    int ak;
    const char* titel;
    // In years; the kinds of the class take it over unchanged.
    int lebensdauer;
    Unit unit;
    // The only price given here. Least and greatest price are computed from it on insertion.
    int mid;
    // The position gives the number of the kind, beginning with 1, so a new kind belongs at the
    // end if the others are to keep their numbers. An empty list makes a class without kinds.
    std::vector<const char*> kinds;
};
// Only const, not constexpr, because the vectors inside allocate memory that a constant expression
// could not keep until run time.
const PlantClass plantClasses[] = {
    {334, 1, "Fenster aus Holz", 40, Quadratmeter, 750, {"Einfachfenster", "Kastenfenster"}},
    {334, 2, "Fenster aus Metall", 50, Quadratmeter, 900, {"Stahlfenster", "Aluminiumfenster"}},
    {334, 3, "Kirchenfenster, Bleiverglasung", 80, Quadratmeter, 1800, {}},
    {334, 4, "Außentüren und Portale", 50, Stueck, 6500, {"Holztür", "Stahltür"}},
    {363, 1, "Ziegeldeckung", 60, Quadratmeter, 120, {"Biberschwanz", "Falzziegel"}},
    {363, 2, "Schieferdeckung", 80, Quadratmeter, 190, {"Altdeutsche Deckung"}},
    {363, 3, "Metalldeckung", 70, Quadratmeter, 210, {"Kupfer", "Titanzink"}},
    {364, 1, "Holzschalung der Dachuntersicht", 50, Quadratmeter, 60, {}},
    {421, 1, "Gas-Brennwertkessel", 20, Stueck, 14000, {}},
    {421, 2, "Wärmepumpe", 20, Stueck, 22000, {"Luft-Wasser", "Sole-Wasser"}},
    {423, 1, "Heizkörper", 30, Stueck, 700, {}},
    {423, 2, "Bankheizung", 25, Meter, 260, {}},
    {445, 1, "Innenbeleuchtung", 20, Stueck, 280, {}},
    {445, 2, "Außenbeleuchtung", 20, Stueck, 450, {}},
    {446, 1, "Blitzschutzanlage", 40, Pauschal, 6500, {}},
    {454, 1, "Lautsprecheranlage", 15, Pauschal, 8500, {}},
    {454, 2, "Läuteanlage", 30, Pauschal, 12000, {"Läutemaschine", "Glockenklöppel"}},
};

// The constant tables give whole euros; every price passes through here before it reaches a Money
// column.
Money euros(int amount)
{
    return Money::fromUnits(amount);
}

// Reads the level from the trailing zeros of a three-digit number: 300 gives 1, 330 gives 2 and
// 331 gives 3. The test for 100 must come first, since 300 is divisible by 10 as well and would
// otherwise land on level 2.
int levelOf(int kgrp)
{
    return kgrp % 100 == 0 ? 1 : kgrp % 10 == 0 ? 2 : 3;
}

// Makes sure that each title has a row in the library and returns the keys by title. The result
// covers all rows of the library, including those with titles that were not asked for. Titles are
// compared exactly, so a row that differs in letter case or by a space does not count as present.
std::map<QString, int> addTitles(Store& store, const LibraryTable& library,
                                 const std::vector<QString>& titles)
{
    std::map<QString, int> keys;
    // One pass over the library replaces a query for each title. If two rows share a title, the
    // one read last supplies the key.
    for (const Row& row : store.rows(library))
        keys[row[library.titel]] = row.key();
    // The new key goes into the map at once, so a title that is listed twice is inserted only
    // once.
    for (const QString& title : titles) {
        if (!keys.contains(title))
            keys[title] = store.insert(library, {{library.titel, title}});
    }
    return keys;
}

// Completes the libraries and replaces the contents of `unitKeys` with the keys of the units. The
// keys of the other libraries are dropped, since no catalogue row built here refers to them.
void addLibraries(Store& store, std::map<QString, int>& unitKeys)
{
    // Turns the plain strings into QString, which reads them as UTF-8; this matters for "m²" and
    // "m³".
    std::vector<QString> unitTitles(std::begin(units), std::end(units));
    unitKeys = addTitles(store, lib_einheit, unitTitles);
    addTitles(store, lib_sst,
              {"keine Schäden", "geringe Schäden", "mittlere Schäden", "schwere Schäden",
               "Gefahr im Verzug"});
    addTitles(store, lib_mnsta,
              {"Beobachten", "Warten", "Instandsetzen", "Erneuern", "Ergänzen", "Rückbauen"});
    addTitles(store, lib_hr, {"H - Hauptbauteil", "R - Restbauteil"});
    // A span of years that starts at `beginn` and lasts `dauer` years: 3 and 3 cover the years 3
    // to 5, 6 and 5 the years 6 to 10. The last entry has no end, which a `dauer` of 0 expresses.
    struct Period
    {
        const char* titel;
        int beginn;
        int dauer;
    };
    // The periods join without gap or overlap, as each `beginn` is the previous `beginn` plus
    // `dauer`: 0 + 1 = 1, 1 + 2 = 3, 3 + 3 = 6, 6 + 5 = 11. A change to one entry has to be
    // carried through to the next, and to the years named in the titles.
    constexpr Period periods[] = {
        {"sofort", 0, 1},
        {"kurzfristig, 1 - 2 Jahre", 1, 2},
        {"mittelfristig, 3 - 5 Jahre", 3, 3},
        {"langfristig, 6 - 10 Jahre", 6, 5},
        {"später, ab 11 Jahren", 11, 0},
    };
    // Not done by addTitles, which sets the title alone, while these rows also need their years. A
    // period whose title is already there is skipped and keeps the years stored with it.
    for (const Period& period : periods) {
        if (!store.any(lib_hzr, lib_hzr.titel == QString(period.titel))) {
            store.insert(lib_hzr, {{lib_hzr.titel, QString(period.titel)},
                                   {lib_hzr.beginn, period.beginn},
                                   {lib_hzr.dauer, period.dauer}});
        }
    }
}

} // namespace

// Pads the number with zeros to three digits, so 331 stays "331" and 7 would become "007". The
// title is filled in last, so that a percent sign followed by a digit within it is not taken for a
// placeholder.
QString costGroupText(int kgrp, const QString& titel)
{
    return QString("%1 %2").arg(kgrp, 3, 10, QChar(u'0')).arg(titel.trimmed());
}

// Works like costGroupText but with two digits: 1 becomes "01" and 12 stays "12". The width is a
// minimum, so a number of three digits is not cut.
QString plantClassText(int ak, const QString& titel)
{
    return QString("%1 %2").arg(ak, 2, 10, QChar(u'0')).arg(titel.trimmed());
}

// Inserts in the order group, class, kind, because the key of each parent is known only once its
// row is stored.
void addCatalogueRows(Store& store)
{
    std::map<QString, int> unitKeys;
    addLibraries(store, unitKeys);
    // Comes after the libraries, so a store that already has a catalogue still gets library titles
    // it lacks. A single cost group is enough to skip groups, classes and kinds altogether;
    // entries added to the constant tables later do not reach such a store.
    if (store.any(kgdin276))
        return;
    // Goes from the enum value through the title to the key in the library. The lookup finds every
    // unit, since addTitles returns a key for each title in `units`.
    const auto unitKey = [&](Unit unit) { return unitKeys.at(units[unit - 1]); };

    // Key of the stored row by cost group number, for linking the plant classes further down.
    std::map<int, int> groupKeys;
    std::vector<Row> rows;
    for (const CostGroup& group : costGroups) {
        // Compares the number alone, through the projection on `kgrp`, and yields the end of the
        // table if the group has no price. `price` may therefore be dereferenced only where
        // `isPriced` holds.
        const auto price = std::ranges::find(prices, group.kgrp, &Price::kgrp);
        const bool isPriced = price != std::end(prices);
        Assignments values{{kgdin276.kgebene, levelOf(group.kgrp)},
                           {kgdin276.kgrp, group.kgrp},
                           {kgdin276.titel, QString(group.titel)},
                           {kgdin276.kstgrp, costGroupText(group.kgrp, group.titel)},
                           {kgdin276.kgart_id, Katalogart::Kosten},
                           {kgdin276.eh_id, unitKey(isPriced ? price->unit : Pauschal)}};
        // For a group without a price the three columns are left out of the insertion instead of
        // being set to 0 here.
        if (isPriced) {
            values.push_back({kgdin276.ehprsmin, euros(price->min)});
            values.push_back({kgdin276.ehprsmid, euros(price->mid)});
            values.push_back({kgdin276.ehprsmax, euros(price->max)});
        }
        groupKeys[group.kgrp] = store.insert(kgdin276, values);
    }
    for (const PlantClass& plant : plantClasses) {
        const Money mid = euros(plant.mid);
        // A tenth of the span either way, rounded to the cent.
        const Money span = Money::fromScaled(arithmetic::divideRounded(mid.scaled(), 10));
        // Within this loop the name hides the constant table `prices`; here it means the values of
        // one plant class that come from its unit, price and service life.
        const Assignments prices{{kgdin276ak.eh_id, unitKey(plant.unit)},
                                 {kgdin276ak.ehprsmin, mid - span},
                                 {kgdin276ak.ehprsmid, mid},
                                 {kgdin276ak.ehprsmax, mid + span},
                                 {kgdin276ak.kgart_id, Katalogart::Bestand},
                                 {kgdin276ak.ldauer, plant.lebensdauer}};
        // Only groups inserted during this same call are in `groupKeys`, so the loop over the cost
        // groups has to be complete before this one starts.
        Assignments values{{kgdin276ak.kg_id, groupKeys.at(plant.kgrp)},
                           {kgdin276ak.ak, plant.ak},
                           {kgdin276ak.titel, QString(plant.titel)},
                           {kgdin276ak.anlagenklasse, plantClassText(plant.ak, plant.titel)}};
        values.insert(values.end(), prices.begin(), prices.end());
        // The class is stored before its kinds, which need this key as their `ak_id`.
        const int classKey = store.insert(kgdin276ak, values);
        // Begins anew for each class and is raised before use: below "Ziegeldeckung",
        // "Biberschwanz" gets 1 and "Falzziegel" gets 2.
        int number = 0;
        for (const char* kind : plant.kinds) {
            // A kind takes unit, middle price and service life from its class. The least and
            // greatest price are not set for it, unlike for the class.
            store.insert(kgdin276aa, {{kgdin276aa.ak_id, classKey},
                                      {kgdin276aa.aa, ++number},
                                      {kgdin276aa.titel, QString(kind)},
                                      {kgdin276aa.eh_id, unitKey(plant.unit)},
                                      {kgdin276aa.ehprsmid, mid},
                                      {kgdin276aa.kgart_id, Katalogart::Bestand},
                                      {kgdin276aa.ldauer, plant.lebensdauer}});
        }
    }
}

} // namespace fondara
