/*
 * Adds to the plain grid what entering many rows needs: rearranging after edits, searching by
 * typing, and enlarging one cell. GrdDataEntry builds on this with a check before a row is left,
 * movement down a column, and its own adding and deleting. Keys reach these functions through
 * event while no cell editor is open, and through a KeyFilter on the editor while one is. The
 * handlers that a form assigns are looked up when they are called, so they may be set after
 * construction.
 */
#include "framework/grid/grd_base.h"

#include "framework/base_form.h"
#include "framework/controls/input_box.h"
#include "framework/standard_menus.h"
#include "framework/style.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace fondara {

namespace {

/// At the blank nearest to its middle.
QString broken(QString heading)
{
    // Looks outwards from the middle, left before right. "Artikel Nr" has its middle at 5 and its
    // blank at 7, so it breaks at distance 2. Since distance stays below middle, no index leaves
    // the text; a heading that already has a line break is returned as it is.
    const qsizetype middle = heading.size() / 2;
    for (qsizetype distance = 0; distance < middle && !heading.contains(u'\n'); ++distance) {
        for (const qsizetype at : {middle - distance, middle + distance}) {
            if (heading[at] == u' ')
                return heading.replace(at, 1, u'\n');
        }
    }
    return heading;
}

/// Sees the keys of its parent first, and keeps those that `takes` says yes to.
class KeyFilter : public QObject
{
public:
    // The watched object becomes the parent, so the filter goes when the editor does.
    KeyFilter(QObject& parent, std::function<bool(const QKeyEvent&)> takes)
        : QObject(&parent)
        , m_takes(std::move(takes))
    {
        parent.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && m_takes(*static_cast<QKeyEvent*>(event));
    }

    std::function<bool(const QKeyEvent&)> m_takes;
};

} // namespace

GrdBase::GrdBase(const QString& name, Cursor& rows, std::vector<GridColumn> columns,
                 Headers headers)
    : Grid(name, rows, {})
{
    // The columns are adjusted before bind takes them over, which is why the base class was
    // constructed with none.
    for (GridColumn& column : columns) {
        GridColumn::Settings& settings = column.settings;
        if (!settings.background) {
            settings.background = [&rows](const Row& row) {
                // The current row gets no colour here, so that white does not cover its highlight.
                return &row == &rows.row() ? QColor() : QColor(Qt::white);
            };
        }
        // The column's own handler runs first and sees the row before the rearrangement can move
        // it.
        settings.onEdited = [&rows, handler = settings.onEdited](const Value& before) {
            if (handler)
                handler(before);
            rows.setFilter(rows.filter()); // arranges the rows anew
        };
        // findColumn compares with this heading, so a search by heading has to include the line
        // break.
        if (headers != Headers::Plain)
            settings.heading = [designed = settings.heading] { return broken(designed()); };
    }
    // Gives the last column at least a share of the spare room.
    if (!columns.empty())
        columns.back().settings.weight = std::max(1, columns.back().settings.weight);
    bind(rows, std::move(columns));
    currentRowColour(colours::focus);

    if (headers == Headers::Big) {
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setMinimumHeight(2 * verticalHeader()->defaultSectionSize());
    }
    editableIf([this] { return app().getUserRight(Right::Delete); });
    onRightClick([this] { offerSizes(); });
}

void GrdBase::setOrder(const QString& tag)
{
    if (const Field* field = rows().relation().findField(tag)) {
        rows().setOrder({SortKey(Term(*field))});
        form().focus(*this);
    }
}

GrdBase& GrdBase::searchesIn(const QString& column)
{
    // An unknown name gives -1, which turns the search off.
    m_searchColumn = findColumn(column);
    return *this;
}

bool GrdBase::event(QEvent* event)
{
    // With an open editor the letters belong to the entry, not to the search.
    const bool searches = event->type() == QEvent::KeyPress && m_searchColumn >= 0
                          && currentIndex().column() == m_searchColumn && !hasInput();
    return (searches && search(*static_cast<QKeyEvent*>(event))) || Grid::event(event);
}

/// False for a key that is none of its business.
bool GrdBase::search(const QKeyEvent& key)
{
    const bool isLetter = !key.text().isEmpty() && key.text().front().isPrint();
    const bool isBackspace = key.key() == Qt::Key_Backspace;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Left before m_lastPress is touched, so that pressing Shift for a capital neither ends the
    // search nor extends its time.
    if (key.key() == Qt::Key_Shift)
        return false;
    // With 1500 ms, "M" at 0 and "e" at 1000 make "Me"; a "y" at 2600 comes after 2500 and starts
    // anew with "y". Any key that is neither printable nor Backspace also ends the search.
    if (std::exchange(m_lastPress, now).addDuration(searchTimeout) < now
        || (!isLetter && !isBackspace))
        m_searchString.clear();
    // Delete is kept from the grid; other such keys, like the arrows, go on to it.
    if (!isLetter && !isBackspace)
        return key.key() == Qt::Key_Delete;

    isBackspace ? m_searchString.chop(1) : void(m_searchString += key.text());
    // Goes through the rows in their present order and stops at the first match. Without a match
    // the current cell stays, and the typed letters are still kept for the next key.
    for (int row = 0; row < rows().count() && !m_searchString.isEmpty(); ++row) {
        if (cellText(row, m_searchColumn).startsWith(m_searchString, Qt::CaseInsensitive)) {
            setCurrentIndex(model()->index(row, m_searchColumn));
            break;
        }
    }
    return true;
}

void GrdBase::offerSizes()
{
    if (!currentIndex().isValid() || !columnAt(currentIndex().column()).isMultiLine)
        return;
    const EditBoxChoice choice = editBoxMenu(*this);
    if (choice == EditBoxChoice::Enlarge)
        expandGridCell();
    else if (choice == EditBoxChoice::Shrink)
        shrinkGridCell();
}

void GrdBase::expandGridCell()
{
    // A second call would overwrite the saved widths and row height with those of the enlarged
    // state.
    if (m_expandedColumn >= 0 || !currentIndex().isValid())
        return;
    m_widths.clear();
    for (int column = 0; column < columnCount(); ++column)
        m_widths.append(columnWidth(column));
    // Set before showValue, which reads it to decide what to hide.
    m_expandedColumn = currentIndex().column();
    m_rowHeight = verticalHeader()->defaultSectionSize();
    verticalHeader()->setDefaultSectionSize(viewport()->height());
    showValue();
    doItemsLayout(); // or the scroll bar would still have its old range
    scrollTo(currentIndex(), PositionAtTop);
}

void GrdBase::shrinkGridCell()
{
    // Reset first, so that showValue brings back the ordinary columns before their widths are
    // restored.
    if (std::exchange(m_expandedColumn, -1) < 0)
        return;
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    showValue();
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, m_widths.value(column));
}

void GrdBase::showValue()
{
    // The base shows columns again by their own conditions, so the hiding has to be repeated after
    // it on each refresh.
    Grid::showValue();
    if (m_expandedColumn < 0)
        return;
    for (int column = 0; column < columnCount(); ++column)
        setColumnHidden(column, column != m_expandedColumn);
    setColumnWidth(m_expandedColumn, viewport()->width());
}

GrdDataEntry::GrdDataEntry(const QString& name, Cursor& rows, std::vector<GridColumn> columns)
    : GrdBase(name, rows, std::move(columns))
{
    mayLeaveRow([this] { return acceptsRow(); });
    onRowChanged([this] {
        if (refreshControls)
            refreshControls();
    });
}

GrdDataEntry& GrdDataEntry::entersDownwards(const QString& column)
{
    m_downwardsColumn = findColumn(column);
    return *this;
}

bool GrdDataEntry::stepDown(const QKeyEvent& key)
{
    const bool isDown = key.key() == Qt::Key_Down;
    const bool goesOn =
        key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab;
    // False leaves the key to its usual handling.
    if (m_downwardsColumn < 0 || currentIndex().column() != m_downwardsColumn
        || !(isDown || goesOn))
        return false;
    form().command([&] {
        // With three rows, position 2 is the last: 2 + 1 < 3 fails. There Down adds a row if this
        // one is accepted, while Enter and Tab do nothing.
        if (rows().position() + 1 < rows().count())
            setCurrentIndex(model()->index(rows().position() + 1, m_downwardsColumn));
        else if (isDown && acceptsRow())
            addNewRecord();
    });
    // Kept even when nothing moved, so Tab does not leave the grid from the last row.
    return true;
}

bool GrdDataEntry::viewportEvent(QEvent* event)
{
    // The editor of a cell is being shown.
    if (event->type() == QEvent::ChildPolished) {
        // The open editor receives the keys itself, so stepDown would not see them without this
        // filter.
        new KeyFilter(*static_cast<QChildEvent*>(event)->child(),
                      [this](const QKeyEvent& key) { return stepDown(key); });
    }
    return GrdBase::viewportEvent(event);
}

bool GrdDataEntry::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !hasInput()
        && stepDown(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::FocusOut && isAttached() && !form().desk().isBusy()
        && leavesControl(*static_cast<QFocusEvent*>(event))) {
        // Later, since Qt is in the middle of moving the focus.
        QTimer::singleShot(0, this, [this] {
            // Everything is asked again, because by now an editor may have opened, the focus may
            // be back or the row may be gone. If the row is refused, the focus returns to the
            // grid.
            form().desk().run([this] {
                if (!hasInput() && !hasFocus() && rows().hasRow() && !acceptsRow())
                    form().focus(*this);
            });
        });
    }
    return GrdBase::event(event);
}

void GrdDataEntry::focusFirstColumn()
{
    focusColumn(columnAt(0).heading());
}

void GrdDataEntry::addNewRecord()
{
    if (!app().getUserRight(Right::New))
        return;
    rows().insert(wert);
    focusFirstColumn();
}

void GrdDataEntry::deleteRecord()
{
    if (!app().getUserRight(Right::Save) || !rows().hasRow())
        return;
    if (app().msgBox("Möchten Sie diesen Datensatz wirklich löschen?",
                     box::yesNo | box::exclamation | box::secondIsDefault, "Löschabfrage")
        != Answer::Yes)
        return form().focus(*this);

    // A row that was never stored is just removed; a stored one is erased by its key.
    const bool isUnsaved = rows().rowState() == EditState::Appended;
    const int position = isUnsaved ? 0 : rows().position();
    isUnsaved ? rows().remove() : rows().erase(rows().key());
    rows().requery();
    // Stays at the same place, or goes to the new last row. Deleting position 4 of five rows
    // leaves four, so it moves to min(4, 3) = 3; with no rows left it is 0.
    rows().moveTo(std::min(position, std::max(0, rows().count() - 1)));
    focusFirstColumn();
}

} // namespace fondara
