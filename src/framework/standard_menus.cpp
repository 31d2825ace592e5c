/*
 * Builds the shortcut menus that forms share from rows of number, prompt and permission, and casts
 * the number shortcutMenu returns back to an enum. Nothing is carried out here, so the caller must
 * act on the answer.
 */
#include "framework/standard_menus.h"

#include "framework/shortcut_menu.h"

namespace fondara {

namespace {

// Used by addDelMenu and scutMenu alike, so the wording stays the same in both. The mark stands
// before the access key: N here, l in deletePrompt.
constexpr auto newPrompt = "\\<Neuer Datensatz";
constexpr auto deletePrompt = "Datensatz \\<löschen";

} // namespace

AddDelChoice addDelMenu(QWidget& parent, bool mayAdd, bool mayDelete)
{
    using enum AddDelChoice;
    return AddDelChoice(shortcutMenu(
        parent, {{int(New), newPrompt, mayAdd}, {int(Delete), deletePrompt, mayDelete}}));
}

RecordChoice scutMenu(QWidget& parent, bool mayEdit)
{
    using enum RecordChoice;
    // Rows carry their enumerator's number, not their place, and 2 is not in use.
    return RecordChoice(shortcutMenu(parent, {{int(Edit), "\\<Datensatz ändern", mayEdit},
                                              {},
                                              {int(SetFilter), "\\<Filter setzen"},
                                              {int(ResetFilter), "Filter \\<zurücksetzen"},
                                              {},
                                              {int(New), newPrompt},
                                              {int(Delete), deletePrompt}}));
}

Dating datierungMenu(QWidget& parent, Dating present)
{
    using enum Dating;
    // With `present` Exact the second row alone is enabled; with None both are.
    return Dating(
        shortcutMenu(parent, {{int(Exact), "Baujahr \\<genau", present != Exact},
                              {int(Approximate), "Baujahr \\<ca.", present != Approximate}}));
}

EditBoxChoice editBoxMenu(QWidget& parent)
{
    using enum EditBoxChoice;
    return EditBoxChoice(
        shortcutMenu(parent, {{int(Enlarge), "\\<Erweitern"}, {int(Shrink), "\\<Verkleinern"}}));
}

} // namespace fondara
