/*
 * Couples a text box to a lookup cursor and a drop-down list, and writes the chosen key text to a
 * bound source. While the list is open, each row reached is written to the source at once; doPop
 * puts the earlier text back unless an entry was selected by double click. Filtering, ordering,
 * adding and deleting through the menu act on the master grid instead, not on the lookup.
 */
#include "framework/grid/cont_grid.h"

#include "framework/forms.h"
#include "framework/standard_menus.h"
#include "store/saved_predicate.h"

namespace fondara {

ContGrid::ContGrid(const QString& name, Cursor& lookup, const Column<QString>& cKeyField,
                   const QString& cColSource, const Binding& cControlSource,
                   GrdDataEntry& stammgrid)
    : ControlOf(name)
    , m_lookup(lookup)
    , m_keyField(cKeyField)
    , m_source(cControlSource)
    , m_stammgrid(stammgrid)
{
    std::vector<GridColumn> columns;
    // One comma more than none means two items, so the count runs to commas + 1. Names that the
    // relation does not know are left out.
    for (int number = 1; number <= cColSource.count(u',') + 1; ++number) {
        if (const Field* field =
                lookup.relation().findField(getItem(cColSource, number).value_or("")))
            columns.push_back(column(field->name(), *field).editableIf([this](const Row&) {
                // Asked when needed, so editCurrentRow can switch editing without building the
                // columns again.
                return m_isEditing;
            }));
    }
    // onNavigate must run before doPop, which clears the m_isDropped that it depends on.
    // m_isSelected must be set by then too, or doPop would restore the old text.
    const auto select = [this] {
        onNavigate();
        m_isSelected = true;
        doPop();
    };
    const auto searchOrAdd = [this] {
        if (!doSearch(m_source.value().toText()) && lAddNewEntry)
            doAddNew();
    };
    Button& drop = button("cmdDrop", {}, [this] { m_isDropped ? doPop() : doDrop(); });
    drop.textFrom([this] { return QString(m_isDropped ? "▲" : "▼"); }).setFixedWidth(28);
    VBox{
        HBox{textBox("txtSch", cControlSource).onChange(searchOrAdd), drop},
        panel("dropped", VBox{label("lblPrompt", "Eintrag mit Doppelklick übernehmen"),
                              grid("grdItms", lookup, std::move(columns))
                                  .passive()
                                  .onRowChanged([this] { onNavigate(); })
                                  .onDoubleClick(select)})
            .visibleIf([this] { return m_isDropped; }),
    }
        .fill(this);
    setFocusProxy(&stammgrid);
    editCurrentRow(false);
}

void ContGrid::attached()
{
    // Resolved first, since the search below reads the source's value, and only here because the
    // form's cursor is needed.
    m_source.resolve(form().defaultCursor());
    m_lookup.setOrder({m_keyField});
    m_lookup.locate(matches(m_keyField, m_source.value().toText().trimmed(), TextMatch::Whole));
}

std::optional<QString> ContGrid::getItem(const QString& list, int number)
{
    // Numbers below 1 count as 1. Of "a,,c", item 2 is nothing, item 3 is "c" and item 4, past the
    // end, is nothing.
    const QString item = list.split(u',').value(std::max(1, number) - 1).trimmed();
    return item.isEmpty() ? std::nullopt : std::optional(item);
}

void ContGrid::takeText(const QString& text)
{
    if (!m_source.isWritable())
        return;
    m_source.setValue(text);
    if (m_source.cursor())
        form().noteEdited(*m_source.cursor());
}

void ContGrid::onNavigate()
{
    // While the list is closed, a move of the lookup must not overwrite the text.
    if (m_isDropped && m_lookup.hasRow())
        takeText(m_lookup[m_keyField]);
}

void ContGrid::doDrop()
{
    if (m_lookup.isEmpty())
        return app().notice("No Lookup Data Found");
    m_isDropped = true;
    m_isSelected = false;
    // Kept before the first move in the list can overwrite it; doPop needs it to undo the
    // browsing.
    m_textBeforeDrop = m_source.value().toText();
    form().refresh();
    form().focus(*findChild<QWidget*>("grdItms"));
}

// Expects an earlier doDrop, whose saved text it restores. A pending edit is stored first, while
// the list is still marked as open.
void ContGrid::doPop()
{
    if (m_isEditing)
        doUpdate();
    m_isDropped = false;
    if (!m_isSelected)
        takeText(m_textBeforeDrop);
    form().focus(*findChild<QWidget*>("txtSch"));
}

bool ContGrid::doSearch(const QString& soFar)
{
    // An empty text begins every entry and would pick an arbitrary one.
    if (soFar.isEmpty() || !m_lookup.locate(matches(m_keyField, soFar, TextMatch::Prefix)))
        return false;
    takeText(m_lookup[m_keyField]);
    return true;
}

void ContGrid::doAddNew()
{
    if (const QString text = m_source.value().toText().trimmed(); !text.isEmpty()) {
        m_lookup.insert({{m_keyField, text}});
        form().focus(m_stammgrid);
    }
}

void ContGrid::doUpdate()
{
    if (const Outcome stored = m_lookup.store(); !stored) {
        app().msgBox(stored.message(), box::stop);
        m_lookup.revert();
    }
    // Editing ends whether the row was stored or reverted.
    editCurrentRow(false);
}

void ContGrid::processShortcutMenu()
{
    const AddDelChoice choice =
        addDelMenu(*this, app().getUserRight(Right::New), app().getUserRight(Right::Save));
    if (choice == AddDelChoice::New)
        m_stammgrid.addNewRecord();
    else if (choice == AddDelChoice::Delete)
        m_stammgrid.deleteRecord();
}

void ContGrid::setFilter()
{
    // The fields offered are the master's, since it is the master that they filter.
    Cursor& rows = m_stammgrid.rows();
    const QString chosen = form().desk().doForm("frmfiltr", {rows.alias()}).as<QString>();
    const Result<Predicate> filter = loadPredicate(chosen, rows.relation());
    // An empty choice is tested first, so that a cancelled dialog reports no error.
    if (chosen.isEmpty() || !app().report(filter))
        return;
    const int before = rows.key();
    rows.setFilter(*filter);
    if (!rows.isEmpty())
        return onNavigate();
    // A filter that leaves no rows is taken off again, and the row that was current before is
    // sought by its key.
    rows.setFilter({});
    rows.locateKey(before);
    app().msgBox("Es gibt keine Datensätze, die dem Filter entsprechen", box::exclamation,
                 "UUUUUPS!");
}

void ContGrid::clearFilter()
{
    m_stammgrid.rows().setFilter({});
    m_stammgrid.rows().first();
    onNavigate();
}

} // namespace fondara
