/*
 * Builds the record toolbar from a constant table and ties each row to whichever form is active
 * when the action is used, not when it is made. showNavToolbar() passes the rows through
 * actionFor(), whose `enabled` asks the row's predicate and whose `run` settles a pending entry,
 * calls the controller and refreshes the form. The lambdas refer to the desk and to the table
 * rows, so the desk must outlive its actions. Two actions for closing are added by hand after the
 * table.
 */
#include "framework/nav_toolbar.h"

#include "framework/dbf_steuer.h"

#include <QToolBar>

namespace fondara {

namespace {

/// What happens to a half-typed entry before the action runs.
enum class Input { Entered, Dropped };

// One row of the table. Without `allowed` an open form is enough to enable the action, and a row
// names `input` only when it drops what was typed.
struct RecordAction
{
    const char* name;
    const char* text;
    const char* toolTip;
    const char* statusTip;
    const char* icon;
    const char* key;
    void (*run)(DbfSteuer&);
    bool (*allowed)(BaseForm&) = nullptr;
    Input input = Input::Entered;
};

// Used alone by rows that need neither a right nor a hook, and as the first condition of
// mayChangeWith().
bool mayChange(BaseForm& form)
{
    return !form.viewModus;
}

/// A move needs rows to move in. While a row is new or changed, the move asks about it first.
bool hasRows(BaseForm& form)
{
    const auto* controller = dynamic_cast<const DbfSteuer*>(&form);
    // Where there is nothing to count, the move stays enabled: the form is no DbfSteuer, its row
    // is in some edit state, or it has no table. Only a table at rest with a count of 0 disables
    // it.
    if (!controller || controller->iSetState() != EditState::None || !controller->tabelle())
        return true;
    return controller->tabelle()->count() > 0;
}

// Right and hook are template arguments, so that each pairing is a plain function whose address
// fits `allowed`; a lambda that captures them would not convert. The conditions stop at the first
// refusal: in view mode neither the right nor the hook is asked.
template<Right right, bool (BaseForm::*hook)()>
bool mayChangeWith(BaseForm& form)
{
    return mayChange(form) && form.app().getUserRight(right) && (form.*hook)();
}

// clang-format off
constexpr RecordAction recordActions[] = {
    {"cmd_first", "Erster Satz", "Erster Datensatz (Strg+Pos1)",
     "Bewegt den Datenzeiger zum ersten Satz", "go-first", "Ctrl+Home",
     [](DbfSteuer& c) { c.first(); }, hasRows},
    {"cmd_prev", "Vorheriger Satz", "Vorheriger Datensatz (Strg+BildAuf)",
     "Bewegt den Datenzeiger zum vorherigen Satz", "go-previous", "Ctrl+PgUp",
     [](DbfSteuer& c) { c.prev(); }, hasRows},
    {"cmd_next", "Nächster Satz", "Nächster Datensatz (Strg+BildAb)",
     "Bewegt den Datenzeiger zum nächsten Satz", "go-next", "Ctrl+PgDown",
     [](DbfSteuer& c) { c.next(); }, hasRows},
    {"cmd_last", "Letzter Satz", "Letzter Datensatz (Strg+Ende)",
     "Bewegt den Datenzeiger zum letzten Satz", "go-last", "Ctrl+End",
     [](DbfSteuer& c) { c.last(); }, hasRows},
    {"cmd_edit", "Aktuellen Datensatz bearbeiten", "Datensatz bearbeiten(F4)",
     "Aktuellen Datensatz bearbeiten", "document-edit", "F4",
     [](DbfSteuer& c) { c.edit(); }, mayChangeWith<Right::None, &BaseForm::editRights>},
    {"cmd_new", "\\<Neu...", "Neuer Datensatz (Strg+N)", "Neuanlage", "document-new", "Ctrl+N",
     [](DbfSteuer& c) { c.newRecord(); }, mayChangeWith<Right::New, &BaseForm::newRights>},
    {"cmd_Copy", "Aktuellen Datensatz kopieren", "Aktuellen Datensatz kopieren (F6)",
     "Aktuellen Datensatz kopieren", "edit-copy", "F6",
     [](DbfSteuer& c) { c.copy(); }, mayChangeWith<Right::New, &BaseForm::newRights>},
    {"cmd_save", "\\<Speichern", "Änderungen speichern (Strg+S)",
     "Durchgeführte Änderungen speichern", "document-save", "Ctrl+S",
     [](DbfSteuer& c) { c.save(); }, mayChangeWith<Right::Save, &BaseForm::saveRights>},
    {"cmd_undo", "Änderungen verwerfen", "Änderungen verwerfen (F12)",
     "Durchgeführte Änderungen verwerfen", "edit-undo", "F12",
     [](DbfSteuer& c) { c.revert(false); }, mayChange, Input::Dropped},
    {"cmd_delete", "Datensatz löschen", "Datensatz löschen (F11)",
     "Aktuellen Datensatz löschen", "edit-delete", "F11",
     [](DbfSteuer& c) { c.deleteRecord(true); },
     mayChangeWith<Right::Delete, &BaseForm::delRights>},
    {"cmd_import", "\\<Importieren", "Daten zum aktuellen Thema importieren (Strg+I)",
     "Import zu aktuellem Thema", "document-import", "Ctrl+I",
     [](DbfSteuer& c) { c.importData(); }, mayChange},
    {"cmd_export", "\\<Exportieren", "Daten zum aktuellen Thema exportieren (Strg+E)",
     "Export zu aktuellem Thema", "document-export", "Ctrl+E",
     [](DbfSteuer& c) { c.exportData(); }, mayChange},
    {"cmd_locate", "Suchmodul zu aktuellem Thema", "Suchen (F2)", "Suchmodul aktivieren",
     "edit-find", "F2", [](DbfSteuer& c) { c.locate(); }},
    {"cmd_graph", "Grafikmodul", "Grafikmodul öffnen (Strg+G)", "Grafikmodul öffnen",
     "office-chart-bar", "Ctrl+G", [](DbfSteuer& c) { c.graph(); },
     [](BaseForm& form) { return form.vkid_grafik > 0 && form.app().getUserRight(Right::Chart); }},
    {"cmd_print", "\\<Drucken", "Drucken (Strg+P)", "Druckformular aktivieren", "document-print",
     "Ctrl+P", [](DbfSteuer& c) { c.print(); }, [](BaseForm& form) { return form.printRights(); }},
};
// clang-format on

Action actionFor(Desk& desk, const RecordAction& record)
{
    // The form is tested before the predicate, which takes it by reference.
    const auto enabled = [&desk, &record] {
        return desk.activeForm() && (!record.allowed || record.allowed(*desk.activeForm()));
    };
    // Needs an active form, which `enabled` asks for.
    const auto run = [&desk, &record] {
        BaseForm& form = *desk.activeForm();
        auto* controller = dynamic_cast<DbfSteuer*>(&form);
        // Dropping has to come before commitInput(), or the text that is to be thrown away would
        // still be there to be entered.
        if (record.input == Input::Dropped)
            form.discardInput();
        // When commitInput() gives false, the action ends here, before the record is touched.
        if (!controller || !form.commitInput(true))
            return;
        record.run(*controller);
        // The action may have closed the form, and then it is not refreshed. The form object
        // itself must still exist at this point, since it is asked.
        if (!form.isClosed())
            form.refresh();
    };
    return {.name = record.name,
            .text = record.text,
            .toolTip = record.toolTip,
            .statusTip = record.statusTip,
            .icon = record.icon,
            .key = QKeySequence(record.key),
            .enabled = enabled,
            .run = run,
            // Dropping what was typed stores nothing, and stays open to whoever has lost a right.
            .guardedBy = record.input == Input::Dropped ? std::function<const BaseForm*()>()
                                                        : [&desk] { return desk.activeForm(); }};
}

// Expects an active form: `cmd_cancel` tests for one in its `run`, and `schliessen` in its
// `enabled`. A form that is not closable stays open and the user is told so.
void closeActiveForm(Desk& desk)
{
    BaseForm& form = *desk.activeForm();
    if (form.closable)
        form.release();
    else
        desk.app().msgBox("Dieses Formular ist nicht schließbar!");
}

} // namespace

void showNavToolbar(Desk& desk, std::function<void()> shutDown)
{
    Actions& actions = desk.commands();
    // `cmd_cancel` stands for the whole set: once it exists, a further call adds nothing, and the
    // `shutDown` it brings is not used.
    if (actions.find("cmd_cancel"))
        return;
    QToolBar& bar = actions.addToolBar("navtool", "Steuerung");
    for (const RecordAction& record : recordActions) {
        // The string_view makes this a comparison of characters; two plain `const char*` would be
        // compared by address. The separator goes in before the button itself is added.
        if (record.name == std::string_view("cmd_graph"))
            bar.addSeparator();
        // The buttons stand in the order of the table's rows.
        bar.addAction(&actions.add(actionFor(desk, record)));
    }
    // Has no `enabled`, because the button has work with and without a form. `shutDown` is
    // captured by value, as it is called long after this function has returned.
    bar.addAction(&actions.add({
        .name = "cmd_cancel",
        .toolTip = "Maske verlassen - Strg + F4",
        .icon = "dialog-close",
        .run = [&desk, shutDown] { desk.activeForm() ? closeActiveForm(desk) : shutDown(); },
    }));
    // The menu's entry and its key close a form, but never end the program.
    actions.add({
        .name = "schliessen",
        .text = "S\\<chließen",
        .statusTip = "Aktuelles Formular schließen",
        .key = QKeySequence("Ctrl+F4"),
        .enabled = [&desk] { return desk.activeForm() != nullptr; },
        .run = [&desk] { closeActiveForm(desk); },
    });
    actions.update();
}

} // namespace fondara
