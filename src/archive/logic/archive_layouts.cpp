/*
 * Builds the three list layouts shipped for the archive: entries, routing slip and resubmission
 * list. archiveLayouts gives the file name, title, alias and columns of each, and listOf makes a
 * layout of them on the basis of the default one. Nothing is cached, so each call returns fresh
 * layouts that the caller may change.
 */
#include "archive/logic/archive_layouts.h"

namespace fondara {

namespace {

report::Layout listOf(const QString& title, const QString& alias,
                      const std::vector<report::ColumnChoice>& columns)
{
    report::Layout layout = report::defaultLayout(title, columns);
    // defaultLayout receives only the title and the columns, so the alias is added here.
    layout.alias = alias;
    // Long texts take the lines they need.
    if (report::Band* detail = layout.band(report::BandKind::Detail)) {
        // This also switches growing off for elements of the detail band that are not fields.
        for (report::Element& element : detail->elements)
            element.grow = element.kind == report::ElementKind::Field;
    }
    return layout;
}

} // namespace

std::vector<ShippedLayout> archiveLayouts()
{
    // The widths add up to 177, 230 and 235 in this order; widening a column widens its list by as
    // much.
    return {
        {"ARCHIV", listOf("Archiveinträge", "archivv",
                          {{.name = "titel", .heading = "Titel", .width = 55},
                           {.name = "archivnr", .heading = "Archivnr", .width = 22},
                           {.name = "gruppe", .heading = "Gruppe", .width = 20},
                           {.name = "datei", .heading = "verknüpfte Datei", .width = 80}})},
        {"VERTEILER", listOf("Verteilerliste", "dm_verteilerv",
                             {{.name = "vertpos", .heading = "Pos.", .width = 10},
                              {.name = "sb", .heading = "Empfänger", .width = 35},
                              {.name = "aufgabe", .heading = "Aufgabe", .width = 35},
                              {.name = "eingang", .heading = "Eingang", .width = 30},
                              {.name = "angenommen", .heading = "bestätigt", .width = 30},
                              {.name = "ausgang", .heading = "Ausgang", .width = 30},
                              {.name = "info", .heading = "Info für Empfänger", .width = 60}})},
        {"WVLISTE", listOf("Wiedervorlagenliste", "wvl",
                           {{.name = "datum", .heading = "Datum", .width = 20},
                            {.name = "wvart", .heading = "Wiedervorlage zu", .width = 35},
                            {.name = "titel", .heading = "Bezeichnung", .width = 50},
                            {.name = "info", .heading = "Bezug", .width = 90},
                            {.name = "sb", .heading = "facht. Sachbearbeiter", .width = 40}})},
    };
}

} // namespace fondara
