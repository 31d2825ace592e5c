/*
 * Fills the lookup libraries of a new store with their starting entries. addLibraryRows calls one
 * function per subject area, and these hand literal lists to fill, which turns each entry into a
 * row and inserts the list as a whole. Unless lfdnr is among the columns, the place in the list
 * becomes the key, so reordering a list changes what stored numbers mean. This relies on the
 * tables being empty beforehand.
 */
#include "shell/tables/first_rows.h"
#include "shell/tables/libraries.h"
#include "shell/tables/texts.h"
#include "store/store.h"

namespace fondara {

namespace {

using namespace db;

// The types T are deduced from the columns passed after the list. In fill, std::type_identity_t
// keeps the braces out of the deduction, since a braced list has no type of its own; the tuple
// then converts the literals, such as "DA" to QString.
template<class... T>
using Entries = std::initializer_list<std::tuple<const char*, T...>>;

/// One row for each entry, numbered from 1: its title, and then a value for each of `columns`.
template<class... T>
void fill(Store& store, const LibraryTable& table, std::type_identity_t<Entries<T...>> entries,
          const Column<T>&... columns)
{
    std::vector<Row> rows;
    for (const auto& entry : entries) {
        // The reference holds only until the next emplace_back may move the rows, so it must not
        // outlive this pass.
        Row& row = rows.emplace_back(store.newRow(table));
        // Unpacks the tuple so that values and columns pair up by position: {"Dach", 1, "DA"} sets
        // titel, then bereich to 1 and mana to "DA".
        std::apply(
            [&](const char* title, const T&... values) {
                row.set(table.titel, title);
                (row.set(columns, values), ...);
            },
            entry);
    }
    store.insertAll(table, std::move(rows));
}

// clang-format off
void addObjectLibraries(Store& store)
{
    fill(store, lib_oagrp, {"Sakralgebäude", "Wohngebäude", "Gemeindegebäude", "Sonstige Bauten"});
    // The numbers are places in the list of groups above: 1 is "Sakralgebäude", 4 is "Sonstige
    // Bauten". Changing that order would regroup these types.
    fill(store, lib_oa, {
        {"Kirche", 1}, {"Kapelle", 1}, {"Glockenturm", 1}, {"Pfarrhaus", 2}, {"Wohnhaus", 2},
        {"Gemeindehaus", 3}, {"Kindertagesstätte", 3}, {"Verwaltungsgebäude", 4},
        {"Friedhofsgebäude", 4}, {"Nebengebäude", 4}}, lib_oa.grp_id);
    fill(store, lib_ofu, {
        "Gottesdienst", "Gemeindearbeit", "Wohnen", "Kinderbetreuung", "Verwaltung", "Vermietung",
        "Ohne Nutzung"});
    fill(store, lib_nua, {
        {"Gottesdienst", true}, {"Gemeindearbeit", true}, {"Dienstwohnung", true},
        {"Mietwohnung", true}, {"Büro", true}, {"Lager", true}}, lib_nua.ls);
    // The entries above set only ls. This update has no condition and gives the rows the other
    // four flags, so it has to follow the fill.
    store.update(lib_nua, Predicate(), {
        {lib_nua.bk, true}, {lib_nua.gs, true}, {lib_nua.rm, true}, {lib_nua.ne, true}});
    // "- keines -" must stay first, because row 1 stands for no federal state.
    fill(store, lib_bula, {
        "- keines -", "Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg",
        "Hessen", "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen",
        "Rheinland-Pfalz", "Saarland", "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein",
        "Thüringen"});
    fill(store, lib_blarten, {"Keine Baulast", "Nicht abgelöst", "Teilweise abgelöst", "Abgelöst"});
    fill(store, lib_bakl, {
        "1500 und früher", "1501 bis 1800", "1801 bis 1918", "1919 bis 1948", "1949 bis 1978",
        "1979 bis 2000", "2001 und später"});
    fill(store, lib_spg, {"Verkauf vorgesehen", "Abbruch vorgesehen", "Nutzung ungeklärt"});
}

void addInventoryLibraries(Store& store)
{
    fill(store, lib_einheit, {"m", "m²", "m³", "Stück", "pauschal"});
    fill(store, lib_hr, {"Nord", "Ost", "Süd", "West"});
    // lib_sstv sorts by key, so this order from none to severe is the one shown.
    fill(store, lib_sst, {"Ohne Schaden", "Leicht", "Mittel", "Schwer"});
    fill(store, lib_mnsta, {"Beobachten", "Warten", "Instand setzen", "Erneuern"});
    // The second number is a length, not an end, although it lands in the column max: "in 3 bis 5
    // Jahren" begins in year 3 and lasts 3 years, covering 3, 4 and 5.
    fill(store, lib_hzr, {
        {"sofort", 0, 1}, {"in 1 bis 2 Jahren", 1, 2}, {"in 3 bis 5 Jahren", 3, 3},
        {"in 6 bis 10 Jahren", 6, 5}}, lib_hzr.beginn, lib_hzr.dauer);
}

void addProjectLibraries(Store& store)
{
    fill(store, lib_bgkat, {"Bauunterhaltung", "Sanierung", "Umbau", "Neubau", "Notmaßnahme"});
    fill(store, lib_mna, {
        {"Dach", 1, "DA"}, {"Fassade", 1, "FA"}, {"Turm", 1, "TU"}, {"Außenanlagen", 1, "AA"},
        {"Innenraum", 2, "IR"}, {"Heizung", 2, "HZ"}, {"Elektroanlage", 2, "EL"},
        {"Orgel und Glocken", 2, "OG"}, {"Gesamtmaßnahme", 3, "GM"}},
        lib_mna.bereich, lib_mna.mana);
    // The place in the list is the urgency level shown to users, from 1 for "Unaufschiebbar" to 4
    // for "Wünschenswert".
    fill(store, lib_dlk, {
        {"Unaufschiebbar", 0, 1}, {"Dringend", 1, 2}, {"Notwendig", 2, 5},
        {"Wünschenswert", 5, 10}}, lib_dlk.min, lib_dlk.max);
    fill(store, lib_gew, {
        {"Gesamtkosten", "000", true}, {"Grundstück", "100", false},
        {"Herrichten und Erschließen", "200", false}, {"Baukonstruktionen", "300", false},
        {"Technische Anlagen", "400", false}, {"Außenanlagen", "500", false},
        {"Ausstattung und Kunstwerke", "600", false}, {"Baunebenkosten", "700", false}},
        lib_gew.kennung, lib_gew.default_);
    // Each max is repeated as the next min, which leaves neither gap nor overlap: exactly 10.000 €
    // belongs to the first class, one cent more to the second.
    fill(store, lib_kokla, {
        {"bis 10.000 €", 0_eur, 10'000_eur}, {"bis 50.000 €", 10'000_eur, 50'000_eur},
        {"bis 250.000 €", 50'000_eur, 250'000_eur},
        {"bis 1.000.000 €", 250'000_eur, 1'000'000_eur},
        {"über 1.000.000 €", 1'000'000_eur, 999'999'999_eur}}, lib_kokla.min, lib_kokla.max);
}

void addFinancingLibraries(Store& store)
{
    // The row number is the booking kind, for instance 3 for "Auszahlung", so new texts belong at
    // the end.
    fill(store, lib_bua, {
        "Budget", "Genehmigung", "Auszahlung", "Korrektur", "Rückzahlung", "RZ_BA", "Altprojekt",
        "Kontentransfer", "Reservierung"});
    fill(store, lib_ktospa, {"Haushaltssperre", "Rücklage", "Zweckbindung"});
    // The text block itself goes into info. The two adjacent literals of "Baubeginn" form one
    // string, hence no comma between them.
    fill(store, lib_texte, {
        {"Baubeginn", "Mit den Arbeiten darf erst begonnen werden, wenn die Finanzierung "
                      "genehmigt ist.", true, true},
        {"Mehrkosten", "Mehrkosten sind der Bauabteilung unverzüglich anzuzeigen.", false, true},
        {"Denkmalschutz", "Die Maßnahme ist mit der Denkmalbehörde abzustimmen.", false, true}},
        lib_texte.info, lib_texte.standard, lib_texte.bm);
    // The view sorts by position; by title, "Dekanat" would precede "Kirchengemeinde".
    fill(store, lib_kfverteiler, {
        {"Kirchengemeinde", "Kirchengemeinde zur Kenntnis", 1, true},
        {"Dekanat", "Dekanat zur Kenntnis", 2, true},
        {"Kasse", "Kasse zur weiteren Veranlassung", 3, false},
        {"Rechnungsprüfung", "Rechnungsprüfungsamt zur Kenntnis", 4, false}},
        lib_kfverteiler.info, lib_kfverteiler.position, lib_kfverteiler.standard);
}

void addArchiveLibraries(Store& store)
{
    const QString pictures = "BMP;JPG;PNG;GIF;TIF";
    // The order yields the archive kinds 1 to 7, so "Scans" is kind 5.
    fill(store, lib_aart, {
        {"Dokumente", "Dokumente", "PDF;DOC;DOCX;ODT;TXT", true},
        {"Bilder", "Bilder", pictures, true},
        {"Pläne", "Plaene", "PDF;DWG;DXF;TIF;JPG;PNG", true},
        {"Tabellen", "Tabellen", "XLS;XLSX;ODS;CSV", true},
        {"Scans", "Scans", pictures, true},
        {"Schriftverkehr", "Schriftverkehr", "PDF;EML;MSG;DOC;DOCX", true},
        {"Sonstiges", "Sonstiges", "", true}},
        lib_aart.ordner, lib_aart.extensions, lib_aart.freigabe);
    fill(store, lib_plart, {"Lageplan", "Grundriss", "Schnitt", "Ansicht", "Detail"});
    fill(store, lib_ext, {"PDF", "DOCX", "XLSX", "JPG", "DWG"});
    // Here the key is given explicitly, so that a row is found by its theme code whatever its
    // place. The casts are needed because a scoped enum does not convert to int by itself.
    fill(store, lib_dmarten, {
        {"allgemein", int(DistributionTheme::General)},
        {"Finanzierung", int(DistributionTheme::FinancingPlan)},
        {"Kostenfeststellung", int(DistributionTheme::FinalCostStatement)}}, lib_dmarten.lfdnr);
    fill(store, lib_dmaufg, {"zur Kenntnis", "zur Prüfung", "zur Mitzeichnung", "zur Erledigung"});
    fill(store, lib_wvart, {"Kostenfeststellung"});
}
// clang-format on

} // namespace

void addLibraryRows(Store& store)
{
    fill(store, lib_sprache, {"Deutsch", "Englisch", "Französisch", "Italienisch", "Spanisch"});
    // The five groups fill different tables, and no entry in one refers to a row of another.
    addObjectLibraries(store);
    addInventoryLibraries(store);
    addProjectLibraries(store);
    addFinancingLibraries(store);
    addArchiveLibraries(store);
}

} // namespace fondara
