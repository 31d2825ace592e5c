/*
 * Fills a menu with entries, most of them made by opening() and then passed through small helpers
 * that narrow the test, set a key or replace the command. Each helper takes an Action and returns
 * it, so they can be nested. The tests run when they are asked, against the desk as it is then,
 * which is held by reference and must outlive the menu. addExtras() adds the log-on and password
 * entries and then calls one function for each further group.
 */
#include "shell/ui/extras_menu.h"

#include "archive/tables/distribution.h"
#include "base/clock.h"
#include "framework/base_form.h"
#include "shell/logic/local_folder.h"
#include "shell/logic/start_check.h"
#include "shell/ui/session.h"

namespace fondara {

namespace {

// The arguments of an edit form, and of the distribution form.
constexpr bool newRecord = true;
constexpr int editable = 1;
constexpr int inbox = 0;

// Narrows an entry without losing the test it already has; an entry without one counts as enabled.
// The new condition is asked first, and if it fails the old one is not asked at all.
Action onlyIf(std::function<bool()> condition, Action action)
{
    // The old test is copied into the lambda before the assignment replaces it. Reading
    // `action.enabled` inside the lambda by reference would make it call itself.
    action.enabled = [=, enabled = action.enabled] {
        return condition() && (!enabled || enabled());
    };
    return action;
}

Action withoutForms(Desk& desk, Action action)
{
    return onlyIf([&desk] { return desk.forms().empty(); }, std::move(action));
}

Action withForm(Desk& desk, Action action)
{
    return onlyIf([&desk] { return desk.activeForm() != nullptr; }, std::move(action));
}

Action withKey(const char* key, Action action)
{
    action.key = QKeySequence(key);
    return action;
}

// Replaces only the command, so an entry made by opening() keeps its name, its texts and its test
// for the window and the right.
Action running(std::function<void()> run, Action action)
{
    action.run = std::move(run);
    return action;
}

void showResubmissions(Desk& desk)
{
    // Two characters of kind, and then the linked record.
    const QString chosen = desk.doForm("wvliste", {QString()}).as<QString>();
    // An answer such as "03125" splits into kind 3 and record 125. Any other kind than this one
    // ends here, without touching the project list.
    if (ResubmissionKind(chosen.left(2).toInt()) != ResubmissionKind::RepaymentRequest)
        return;
    // Set before the project list is activated or opened, so that the record is already known when
    // the list comes to the front.
    desk.app().nWVLId = chosen.mid(2).toInt();
    if (BaseForm* projects = desk.findForm("projverw"))
        return desk.activate(*projects);
    desk.app().msgBox("Zur Positionierung wird die Projektliste geöffnet!");
    desk.doForm("projverw");
}

void saveYesterday(App& app)
{
    // The step is optional, and while none is set a notice appears instead. The date crosses the
    // ends of months and years: on 1 January it is 31 December.
    if (app.steps.saveAuswerteDats)
        app.steps.saveAuswerteDats(app, Clock::today().addDays(-1));
    else
        app.msgBox("Die Archivdatenerstellung gibt es in dieser Version noch nicht.",
                   box::information);
}

void showOptions(Desk& desk)
{
    App& app = desk.app();
    // Cleared first, because the flag is read after the form as its outcome, and a value left from
    // earlier would shut the program down.
    app.lAppStop = false;
    desk.doForm("optionen");
    desk.setWindowTitle(mainWindowCaption(app));
    if (app.lAppStop)
        onShutdown(desk, Ask::No);
}

void addDocumentEntries(Desk& desk, MenuBuilder& menu)
{
    // Looked up at each use, as the command may not exist. The test below checks for null before
    // it asks isEnabled(), and the command itself relies on that test.
    const auto addresses = [&desk] { return desk.commands().find("cb_adressen"); };
    menu.add(
        onlyIf([=] { return addresses() && addresses()->isEnabled(); },
               running([=] { addresses()->trigger(); },
                       opening(desk, "objektadressen", "Adressverwaltung", Right::Addresses))));
    menu.add(opening(desk, "auswverw", "Auswertungen", Right::Evaluations));
    // The command uses the active form directly; withForm() keeps the entry disabled while there
    // is none. The same holds for the next entry.
    menu.add(withForm(desk, running([&desk] { desk.activeForm()->archiv(); },
                                    opening(desk, "archivverw", "Dokumentenarchiv", Right::None))));
    menu.add(withForm(desk, running([&desk] { desk.activeForm()->dmm(); },
                                    opening(desk, "dmm", "Dokumentenmanagement", Right::None))));
    Action inboxEntry = opening(desk, "dmm", "Posteingang", Right::None, {inbox});
    // Both entries open "dmm" and are disabled while that window is open, so this one needs a name
    // of its own. The test and the command keep the window they were made with and are not
    // affected by the new name.
    inboxEntry.name = "posteingang";
    menu.add(inboxEntry);
    menu.add(running([&desk] { showResubmissions(desk); },
                     opening(desk, "wvliste", "Wiedervorlagenliste", Right::None)));
    menu.separator();
    menu.add({.name = "archivdaten", .text = "Archivdatenerstellung vom Vortag", .run = [&desk] {
                  saveYesterday(desk.app());
              }});
}

void addObjectEntries(Desk& desk, MenuBuilder& menu)
{
    const auto hasProjects = [&desk] { return desk.findForm("projverw") != nullptr; };
    menu.add(withoutForms(desk, opening(desk, "objlist", "Objektpflegeliste", Right::Options,
                                        {QString("objektev")})));
    menu.add(onlyIf(hasProjects, opening(desk, "objekt", "Aktuelles Objekt bearbeiten", Right::None,
                                         {!newRecord, editable})));
    menu.separator();

    // Serves as a pattern: the head of the submenu takes its texts and test, and the two entries
    // below reuse the test with commands of their own. All three are disabled while the project
    // list is open.
    const Action editor =
        onlyIf(std::not_fn(hasProjects),
               opening(desk, "makestru", "Regionalstruktur", Right::RegionalStructure, {},
                       "Strukturverknüpfungen bearbeiten"));
    // The empty command makes this a mere head, which opens the submenu and no window.
    MenuBuilder structure = menu.submenu(running({}, editor));
    for (const bool isPlanning : {false, true}) {
        structure.add(
            {.name = isPlanning ? "struktur_planung" : "struktur_aktuell",
             .text = isPlanning ? "Strukturpflege-Vorbereitung" : "aktuelle Struktur bearbeiten",
             .enabled = editor.enabled,
             .run = [&desk, isPlanning] {
                 // Both entries open the same window without arguments, so this flag is what tells
                 // the modes apart and must be set first.
                 desk.app().lRsPlanung = isPlanning;
                 desk.doForm("makestru");
             }});
    }
}

void addAccountEntries(Desk& desk, MenuBuilder& menu)
{
    const auto accountsInFront = [&desk] {
        // The first check is needed: with no active form and no open account list, both pointers
        // would be null and compare equal.
        return desk.activeForm() && desk.activeForm() == desk.findForm("ktoverw");
    };
    menu.add(onlyIf(accountsInFront,
                    opening(desk, "buchungfma", "Buchung zwischen auszahlbaren Finanzierungskonten",
                            Right::TransferBooking, {newRecord, editable})));
    menu.add(opening(desk, "buchungap", "Buchung aus Altprojekten", Right::OldProjectBooking,
                     {newRecord, editable}));
    menu.add(opening(desk, "ktoprofil", "Kontenprofile bearbeiten", Right::AccountProfiles,
                     {!newRecord, editable}));
    menu.add(opening(desk, "ktoview", "Kontenübersicht", Right::AccountViewer));
}

void addSystemEntries(Desk& desk, MenuBuilder& menu)
{
    // These status texts are messages.
    const auto add = [&](Action action) {
        // Marked here for the whole group, so that each entry added through this lambda is treated
        // alike and is also disabled while a form is open.
        action.statusTipIsMessage = true;
        menu.add(withoutForms(desk, std::move(action)));
    };
    add(withKey("Alt+O", running([&desk] { showOptions(desk); },
                                 opening(desk, "optionen", "\\<Optionen", Right::Options, {},
                                         "Systemeinstellungen"))));
    add(withKey("Alt+L", opening(desk, "cleanap",
                                 "\\<Lokales Verzeichnis von einem bestimmten Benutzer aufräumen",
                                 Right::None, {},
                                 "lokales Verzeichnis von einem bestimmten Benutzer aufräumen")));
    add({.name = "clearlokdir",
         .text = "\\<Lokales Verzeichnis vom angemeldeten Benutzer aufräumen",
         .statusTip = "lokales Verzeichnis von angemeldetem Benutzer aufräumen",
         .run = [&desk] {
             // Zero stands for the own workstation, as in the form "cleanap". Only if the clearing
             // reports success does the program shut down, and then without asking.
             if (clearLokDir(desk.app(), 0))
                 onShutdown(desk, Ask::No);
         }});
    menu.separator();
    // Goes past `add`, since it has no status text that could be marked as a message.
    menu.add(withoutForms(desk, opening(desk, "systempfade", "Systempfade", Right::None)));
}

} // namespace

Action opening(Desk& desk, const QString& window, const QString& text, Right right,
               const Arguments& arguments, const QString& statusTip)
{
    // Window, right and arguments are copied into the lambdas, which run long after this call. The
    // right is asked anew each time, so the entry follows a change of user without the menu being
    // rebuilt.
    return {
        .name = window,
        .text = text,
        .statusTip = statusTip,
        .enabled = [=, &desk] { return !desk.findForm(window) && desk.app().getUserRight(right); },
        .run = [=, &desk] { desk.doForm(window, arguments); }};
}

void addExtras(Desk& desk, MenuBuilder menu)
{
    menu.add(withoutForms(desk, {.name = "anmelden",
                                 .text = "An\\<melden",
                                 .statusTip = "Sich als Benutzer anmelden...",
                                 .key = QKeySequence("Alt+M"),
                                 .run = [&desk] { changeUser(desk); }}));
    menu.add(withoutForms(
        desk, withKey("Alt+W", opening(desk, "chngpswd", "Kenn\\<wort ändern", Right::None, {},
                                       "Ändert das Kennwort des aktuellen Benutzers."))));
    // The order of this list is the order of the groups in the menu. A new function needs the same
    // signature, because the list takes a single type.
    for (const auto addEntries :
         {addDocumentEntries, addObjectEntries, addAccountEntries, addSystemEntries}) {
        menu.separator();
        addEntries(desk, menu);
    }
}

} // namespace fondara
