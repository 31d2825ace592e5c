/*
 * Fills the menu bar from named actions in the desk's command table. The add functions make a pad
 * each, then add entries of their own or show actions that must already be in the table, such as
 * cmd_print, so the toolbars have to be built before doMenu runs. MenuBuilder::add puts a log-on
 * test in front of an entry's own condition, while headings and actions added straight to the
 * table carry only their own. The list of open windows is rebuilt whenever its menu opens.
 */
#include "shell/ui/main_menu.h"

#include "base/clock.h"
#include "desktop/launch.h"
#include "framework/base_form.h"
#include "framework/extra_toolbars.h"
#include "framework/printer.h"
#include "shell/ui/calculator.h"
#include "shell/ui/edit_commands.h"
#include "shell/ui/extras_menu.h"
#include "shell/ui/session.h"

#include <QMenuBar>

namespace fondara {

namespace {

MenuBuilder pad(Desk& desk, const char* name, const char* text, const char* statusTip,
                std::function<bool()> enabled = {})
{
    return {desk,
            *desk.menuBar(),
            {.name = name, .text = text, .statusTip = statusTip, .enabled = std::move(enabled)}};
}

void addFileMenu(Desk& desk)
{
    MenuBuilder menu = pad(desk, "datei", "\\<Datei",
                           "Dient zum Öffnen, Speichern und Drucken und beendet das Programm.");
    menu.show({"cmd_new"});
    MenuBuilder open =
        menu.submenu({.name = "oeffnen", .text = "Ö\\<ffnen", .statusTip = "Öffnen"});
    open.add(opening(desk, "ktoverw", "\\<Kontenverwaltung", Right::AccountManagement, {},
                     "Kontenvewaltung öffnen"));
    open.add(opening(desk, "projverw", "\\<Projektverwaltung", Right::ProjectManagement, {},
                     "Projektvewaltung öffnen"));
    // An entry that leads to a menu cannot open it by a key of its own.
    desk.commands().add({.name = "oeffnen_taste",
                         .key = QKeySequence("Ctrl+O"),
                         .enabled = [&desk] { return desk.app().nUserID > 0; },
                         .run =
                             [&desk] {
                                 // This action bypasses MenuBuilder, which is why it has a log-on
                                 // test of its own. The zero point maps to the top left corner of
                                 // the central widget, where the submenu appears.
                                 desk.commands()["oeffnen"].menu()->popup(
                                     desk.centralWidget()->mapToGlobal(QPoint()));
                             }});
    menu.show({"schliessen", "", "cmd_save", "", "cmd_export", "cmd_import", ""});

    menu.add({.name = "seite_einrichten",
              .text = "Seite ein\\<richten...",
              .statusTip = "Ändert das Seitenlayout und die Druckereinstellungen.",
              .run = [&desk] { showPageSetup(desk); }});
    // The lambdas below refer to the action itself, not to this local name, so they stay valid
    // after the function returns as long as the action lives. The preview is offered only while
    // printing is.
    QAction& print = desk.commands()["cmd_print"]; // the print form has the preview
    menu.add({.name = "seitenansicht",
              .text = "Sei\\<tenansicht",
              .statusTip = "Zeigt ganze Seiten entsprechend der Druckausgabe an.",
              .icon = "document-print-preview",
              .enabled = [&print] { return print.isEnabled(); },
              .run = [&print] { print.trigger(); }});
    menu.show({"cmd_print"});
    menu.add({.name = "senden",
              .text = "Se\\<nden...",
              .statusTip = "Zeigt das Mail-Fenster zum Senden von E-Mail an.",
              .icon = "mail-send",
              .run = [&desk] { desk.app().report(desktop::openAddress("mailto:")); }});
    menu.separator();
    // Ask::No skips the question, but onShutdown still refuses while a form is open.
    menu.add({.name = "beenden",
              .text = "\\<Beenden",
              .statusTip = "Beendet Fondara.",
              .icon = "application-exit",
              .key = QKeySequence("Alt+F4"),
              .run = [&desk] { onShutdown(desk, Ask::No); }});
}

void addEditMenu(Desk& desk)
{
    MenuBuilder menu = pad(desk, "bearbeiten", "\\<Bearbeiten",
                           "Dient zum Bearbeiten von Text oder der aktuellen Auswahl.");
    // Boxes and lists act on the clipboard keys themselves; the menu only names them.
    bool isClipboardPart = true;
    // The flag stays true up to the entry named suchen and is false from there on, so the order
    // given by editCommands decides. With Qt::WidgetShortcut the menu shows the key but leaves the
    // keystroke to the focused box; suchen and what follows react anywhere in the window. The name
    // has to be read before the action is moved away.
    for (Action& action : editCommands(desk)) {
        isClipboardPart &= action.name != "suchen";
        menu.add(std::move(action))
            .setShortcutContext(isClipboardPart ? Qt::WidgetShortcut : Qt::WindowShortcut);
    }
}

void addViewMenu(Desk& desk)
{
    MenuBuilder menu = pad(desk, "ansicht", "\\<Ansicht", "Dient zum Ändern von Anzeigeoptionen.",
                           [&desk] { return desk.activeForm() != nullptr; });
    menu.show({"cmd_first", "cmd_prev", "cmd_next", "cmd_last", "", "cmd_locate"});
    menu.add({.name = "filterkriterien",
              .text = "Filterkriterien bearbeiten",
              .statusTip = "Filterkriterien bearbeiten",
              .icon = "view-filter",
              .key = QKeySequence("F3"),
              .enabled = [&desk] { return desk.activeForm() && desk.activeForm()->lFilter; },
              .run = [&desk] { editFilterSets(desk); }});
    menu.show({"cmd_edit", "cmd_Copy", "cmd_delete", "cmd_undo", "", "cmd_graph"});
}

void showCalculator(Desk& desk)
{
    // One calculator serves the whole desk: a direct child dialog of that name is used again, and
    // activateWindow brings it forward if it was already showing.
    QWidget* calculator = desk.findChild<QDialog*>("calculator", Qt::FindDirectChildrenOnly);
    if (!calculator)
        calculator = new Calculator(desk);
    calculator->setWindowTitle(desk.app().getCaption("Taschenrechner"));
    calculator->show();
    calculator->activateWindow();
}

/// Below its own entries the menu lists the open windows.
void listWindows(Desk& desk, QMenu& menu)
{
    // What is added below, the separator included, carries the object name window, so the previous
    // list can be found and deleted without touching the fixed entries. Otherwise each opening
    // would add another list.
    qDeleteAll(menu.findChildren<QAction*>("window", Qt::FindDirectChildrenOnly));
    menu.addSeparator()->setObjectName("window");
    for (BaseForm* form : desk.forms()) {
        if (!form->isVisible())
            continue;
        // Qt takes a single & in a menu text as the mark of a mnemonic, so "Soll & Haben" becomes
        // "Soll && Haben". With the form as context, the connection goes when the form is
        // destroyed.
        QAction* entry = menu.addAction(form->windowTitle().replace(u'&', "&&"), form,
                                        [&desk, form] { desk.run([&] { desk.activate(*form); }); });
        entry->setObjectName("window");
        entry->setCheckable(true);
        entry->setChecked(form == desk.activeForm());
        entry->setEnabled(form->isEnabled());
    }
}

void addWindowMenu(Desk& desk)
{
    MenuBuilder menu =
        pad(desk, "fenster", "\\<Fenster",
            "Dient zum Ändern von Fenstern und zeigt  Befehls- und Datensitzungsfenster an.");
    menu.add({.name = "naechstes_fenster",
              .text = "\\<Nächstes Fenster",
              .statusTip = "Aktiviert alle geöffneten Fenster nacheinander.",
              .key = QKeySequence("Ctrl+F1"),
              .run = [&desk] { desk.activateNext(); }});
    menu.separator();
    menu.add({.name = "taschenrechner",
              .text = "Taschenrechner",
              .icon = "accessories-calculator",
              .run = [&desk] { showCalculator(desk); }});
    menu.add({.name = "kalender", .text = "Kalender", .icon = "view-calendar", .run = [&desk] {
                  desk.doForm("getdate", {Clock::today(), false});
              }});
    QMenu* list = desk.commands()["fenster"].menu();
    // MenuBuilder connected to the same signal earlier, and Qt calls slots in the order of
    // connection, so its refresh runs before the list is built.
    QObject::connect(list, &QMenu::aboutToShow, list, [&desk, list] { listWindows(desk, *list); });
}

void addHelpMenu(Desk& desk)
{
    MenuBuilder menu = pad(desk, "hilfe", "\\<Hilfe", "Zeigt Hilfe und Angaben zum Programm an.");
    menu.add(opening(desk, "hilfetb", "Bedienleisten", Right::None, {},
                     "Beschreibt die Funktionen der einzelnen Toolbarbuttons"));
    menu.separator();
    menu.add(opening(desk, "aboutbox", "Inf\\<o...", Right::None, {},
                     "Zeigt die Version von Fondara und den Arbeitsplatz an."));
}

} // namespace

void doMenu(Desk& desk)
{
    // addFileMenu registers datei before anything else, so finding it means the menu exists and a
    // second call adds nothing.
    if (desk.commands().find("datei"))
        return;
    addFileMenu(desk);
    addEditMenu(desk);
    addViewMenu(desk);
    addExtras(desk, pad(desk, "extras", "\\<Extras", "Zusätzliche Sonderfunktionen"));
    addWindowMenu(desk);
    addHelpMenu(desk);
    desk.updateState();
}

} // namespace fondara
