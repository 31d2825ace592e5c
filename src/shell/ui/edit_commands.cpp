/*
 * Builds the menu entries as Action values whose tests and commands look up the focused box anew
 * on each use, through editorOf(), so that no entry keeps a pointer to a box. Searching, searching
 * again and replacing share one Search object, which the dialog fills through its text boxes. The
 * desk is held by reference and has to outlive the entries.
 */
#include "shell/ui/edit_commands.h"

#include "framework/forms.h"
#include "shell/ui/text_editor.h"

namespace fondara {

namespace {

// The texts last asked for. They outlast the dialog, so that "Weitersuchen" can repeat a search
// without asking.
struct Search
{
    QString wanted;
    QString replacement;
};

// One dialog for both tasks: `replaces` adds the second row and changes the title and the button.
// It only gathers the texts and answers true or false, and askAndSearch() does the work. Its boxes
// write straight into `search`, which therefore must outlive the form.
class SearchForm : public BaseForm
{
public:
    static constexpr bool isAside = true;

    SearchForm(Desk& desk, Search& search, bool replaces)
        : BaseForm(desk, "textsuche", replaces ? "Ersetzen" : "Suchen")
    {
        lModal = isCentred = true;
        keepsLayout = isLogged = false;
        // Starts as a refusal, so that only the confirming button leads to a search.
        uRetVal = false;
        std::vector<std::vector<Item>> rows{
            {"Suchen nach", textBox("txtSuchen", &search.wanted).chars(30)}};
        if (replaces)
            rows.push_back(
                {"Ersetzen durch", textBox("txtErsetzen", &search.replacement).chars(30)});
        VBox{
            Fields(rows),
            HBox{stretch,
                 button("cmdOK", replaces ? "Alle ersetzen" : "Suchen", [this] { finish(true); })
                     .asDefault(),
                 button("cmdCancel", "Abbrechen", [this] { finish(false); }).cancels()},
        }
            .attachTo(this);
    }
};

/// Not the application's focus, which the menu bar has while it is used by keyboard.
TextEditor editorOf(const Desk& desk)
{
    // A widget's focusWidget() remembers which child last had the focus, even while the focus
    // itself is elsewhere, as in the menu bar.
    return TextEditor(desk.activeForm() ? desk.activeForm()->focusWidget() : nullptr);
}

void reportSearch(Desk& desk, bool isFound)
{
    if (!isFound)
        desk.app().notice("Der Text wurde nicht gefunden.");
}

void askAndSearch(Desk& desk, Search& search, bool replaces)
{
    // Taken before the dialog opens, because the dialog then becomes the active form and
    // editorOf() would look for the box there.
    const TextEditor editor = editorOf(desk);
    if (!editor || (replaces && !editor.isWritable()))
        return desk.app().notice("Bitte vorher ein Textfeld auswählen!");
    if (desk.doForm<SearchForm>(search, replaces).as<bool>()) {
        // replaceAll() returns a number, so zero replacements are reported in the same way as a
        // failed search.
        reportSearch(desk, replaces ? editor.replaceAll(search.wanted, search.replacement) > 0
                                    : editor.find(search.wanted));
    }
}

} // namespace

std::vector<Action> editCommands(Desk& desk)
{
    using Test = bool (*)(const TextEditor&);
    // Turns a test of an editor into a test without arguments that fetches the current editor
    // whenever it is asked. Only lambdas without captures fit, since `Test` is a plain function
    // pointer.
    const auto when = [&desk](Test test) { return [&desk, test] { return test(editorOf(desk)); }; };
    const auto call = [&desk](const char* slot) {
        return [&desk, slot] { editorOf(desk).call(slot); };
    };
    const auto canRemove =
        when([](const TextEditor& e) { return e.isWritable() && e.hasSelection(); });
    // Searching and replacing ask only for a form, not for a text box; if the box is missing,
    // askAndSearch() tells the user so.
    const auto hasForm = [&desk] { return desk.activeForm() != nullptr; };
    // Shared, because the entries live on after this function returns. What "Suchen" or "Ersetzen"
    // stores here is what "Weitersuchen" looks for and what enables it.
    const auto search = std::make_shared<Search>();

    // clang-format off
    return {
        {"rueckgaengig", "\\<Rückgängig", {},
         "Macht den letzten Befehl oder die letzte Aktion rückgängig.", {}, QKeySequence("Ctrl+Z"),
         when([](const TextEditor& e) { return e.isWritable() && e.canUndo(); }), call("undo")},
        {"wiederherstellen", "\\<Wiederherstellen", {},
         "Wiederholt den letzten Befehl oder die letzte Aktion.", {}, QKeySequence("Ctrl+Y"),
         when([](const TextEditor& e) { return e.isWritable() && e.canRedo(); }), call("redo")},
        {},
        {"ausschneiden", "A\\<usschneiden", {},
         "Entfernt die Markierung und überträgt sie in die Zwischenablage.", "edit-cut",
         QKeySequence("Ctrl+X"), canRemove, call("cut")},
        {"kopieren", "\\<Kopieren", {}, "Kopiert die Markierung in die Zwischenablage.",
         "edit-copy", QKeySequence("Ctrl+C"),
         when([](const TextEditor& e) { return e.hasSelection(); }), call("copy")},
        {"einfuegen", "E\\<infügen", {}, "Fügt den Inhalt der Zwischenablage ein.", "edit-paste",
         QKeySequence("Ctrl+V"), when([](const TextEditor& e) { return e.isWritable(); }),
         call("paste")},
        {"loeschen", "\\<Löschen", {},
         "Entfernt die Markierung und überträgt sie nicht in die Zwischenablage.", {}, {},
         canRemove, [&desk] { editorOf(desk).insert({}); }},
        {},
        {"alles_markieren", "\\<Alles markieren", {},
         "Markiert den gesamten Text oder alle Elemente im aktuellen Fenster.", {},
         QKeySequence("Ctrl+A"), when([](const TextEditor& e) { return bool(e); }),
         call("selectAll")},
        {},
        {"suchen", "\\<Suchen...", {}, "Sucht nach angegebenem Text.", {}, QKeySequence("Ctrl+F"),
         hasForm, [&desk, search] { askAndSearch(desk, *search, false); }},
        {"weitersuchen", "Wei\\<tersuchen", {}, "Wiederholt den letzten Suchvorgang.", {},
         QKeySequence("Shift+F3"), [=] { return hasForm() && !search->wanted.isEmpty(); },
         [&desk, search] { reportSearch(desk, editorOf(desk).find(search->wanted)); }},
        {"ersetzen", "\\<Ersetzen...", {}, "Ersetzt den angegebenen Text mit anderem Text.", {},
         QKeySequence("Ctrl+H"), hasForm, [&desk, search] { askAndSearch(desk, *search, true); }},
    };
    // clang-format on
}

} // namespace fondara
