/*
 * Lays out a help page from three constant tables, one for each toolbar. section() turns a table
 * into a heading, a line and one row per entry, and the constructor sets the results side by side,
 * with a vertical line between them. The tables are plain data, so a new button needs just one
 * more entry.
 */
#include "framework/dialogs/toolbar_help.h"

#include "framework/controls/decoration.h"
#include "framework/controls/label.h"
#include "framework/layout.h"
#include "framework/style.h"

namespace fondara {

namespace {

// One explained button. The rows appear in the order in which the entries stand in their table.
struct Entry
{
    const char* picture; ///< the action whose icon it is, or else the icon's name
    const char* text;
    // Null for a button without a shortcut, which leaves the third column of its row empty.
    const char* key = nullptr;
};

// clang-format off
const std::vector<Entry> steuerung{
    {"cmd_first", "Bewegt den Datenzeiger zum ersten Datensatz der aktuellen Tabelle.  ", "Strg + Pos 1"},
    {"cmd_prev", "Bewegt den Datenzeiger zum vorherigen Datensatz der aktuellen Tabelle.  ", "Strg + BildAuf"},
    {"cmd_next", "Bewegt den Datenzeiger zum nächsten Datensatz der aktuellen Tabelle.  ", "Strg + BildAb"},
    {"cmd_last", "Bewegt den Datenzeiger zum letzten Datensatz der aktuellen Tabelle.  ", "Strg + Ende"},
    {"cmd_edit", "Öffnet das Bearbeitungsformular zum aktuellen Thema", "F4"},
    {"cmd_new", "Neuanlage zum aktuellen Thema durchführen", "Strg + N"},
    {"cmd_Copy", "Neuanlage durch Kopie des aktuellen Datensatzes zum aktuellen Thema durchführen", "F6"},
    {"cmd_save", "Durchgeführte Änderungen speichern", "Strg + S"},
    {"cmd_undo", "Durchgeführte Änderungen wieder rückgängig machen", "F12"},
    {"cmd_delete", "Aktuellen Datensatz löschen", "F11 "},
    {"cmd_locate", "Suchmodul zum aktuellen Thema aktivieren", "F2"},
    {"view-filter", "Filtermodul zum aktuellen Thema aktivieren", "F3"},
    {"cmd_import", "Daten zum aktuellen Thema importieren", "Strg + I"},
    {"cmd_export", "Daten zum aktuellen Thema exportieren", "Strg + E"},
    {"cmd_graph", "Grafikmodul öffnen", "Strg + G"},
    {"cmd_print", "Druckmodul öffnen", "Strg + P"},
    {"cmd_cancel", "Aktives Formular schließen", "Strg+ F4"},
};
// No entry here or in the next table has a key, so these sections get no heading for shortcuts.
const std::vector<Entry> zusatz{
    {"cb_ausw", "Thematische Auswertungen"},
    {"cb_dmm", "Dokumentenmanagement"},
    {"cb_archiv", "Dokumentenarchiv"},
};
const std::vector<Entry> archive{
    {"document-open", "Verknüpftes Archivdokument mit dem entsprechend Programm öffnen"},
    {"archive-insert", "Datei  ins Archiv holen"},
    {"insert-image", "Bildatei ins Archiv holen"},
};
// clang-format on

Item section(Desk& desk, const char* heading, const std::vector<Entry>& entries)
{
    // The first entry decides for the whole section whether the shortcut heading appears. A table
    // must therefore not be empty, and one with shortcuts needs one in its first entry.
    const Item keys = entries.front().key ? HBox{label("Tastenkombination").bold()} : Item();
    Label& title = label(heading).bold();
    // Every row has three cells: picture, text and shortcut. The heading leaves the picture cell
    // empty so that it stands above the texts.
    std::vector<std::vector<Item>> rows{{{}, HBox{title}, keys}, {line()}};
    for (const Entry& entry : entries) {
        // Looked up when the help is built, so the page shows the same icon as the action itself.
        // A name that no action bears goes to icon() instead.
        const QAction* action = desk.commands().find(entry.picture);
        Label& text = label(entry.text);
        // The text takes the spare width, while pictures and shortcuts keep to their own.
        text.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        rows.push_back({picture(action ? action->icon() : icon(entry.picture)), HBox{text},
                        entry.key ? HBox{entry.key} : Item()});
    }
    return Fields(rows);
}

} // namespace

ToolbarHelp::ToolbarHelp(Desk& desk)
    : BaseForm(desk, "frmTBHelp", "Hilfe zu den Progamm - Bedienleisten")
{
    isCentred = true;
    // The stretch at the end of each column keeps its sections at the top when the other column is
    // taller.
    HBox{
        VBox{section(desk, "Bedienleiste: Steuerung", steuerung), stretch},
        line(Qt::Vertical),
        VBox{section(desk, "Bedienleiste: Zusatz", zusatz), " ",
             section(desk, "Bedienleiste: Dokumentenarchiv", archive), stretch},
    }
        .attachTo(this);
}

} // namespace fondara
