#pragma once

#include "framework/grid/grd_base.h"

namespace fondara {

/// A search box over a lookup list, which drops down as a grid, and the commands for the master
/// grid that it serves.
class ContGrid : public ControlOf<ContGrid, QWidget>
{
public:
    /// `cKeyField` is what the box shows and seeks, and `cColSource` names the columns of the list,
    /// with commas between them. The chosen text goes to `cControlSource`.
    ContGrid(const QString& name, Cursor& lookup, const Column<QString>& cKeyField,
             const QString& cColSource, const Binding& cControlSource, GrdDataEntry& stammgrid);

    /// A text that the list lacks can be added to it.
    bool lAddNewEntry = true;

    bool isDropped() const { return m_isDropped; }
    void doDrop();
    void doPop();
    /// Goes to the first entry that begins so, and takes its text.
    bool doSearch(const QString& soFar);
    /// Adds the search text to the list.
    void doAddNew();
    void editCurrentRow(bool startEdit) { m_isEditing = startEdit; }
    /// Stores what has been edited in the list; when that fails it is discarded.
    void doUpdate();

    // These work on the master grid.
    void processShortcutMenu();
    void setOrder(const QString& tag) { m_stammgrid.setOrder(tag); }
    void setFilter();
    void clearFilter();

    /// Item `number`, from 1, of a list with commas; nothing when it is missing or empty.
    static std::optional<QString> getItem(const QString& list, int number);

private:
    void attached() override;
    void takeText(const QString& text);
    void onNavigate();

    Cursor& m_lookup;
    const Column<QString>& m_keyField;
    Binding m_source;
    GrdDataEntry& m_stammgrid;
    QString m_textBeforeDrop;
    bool m_isDropped = false;
    bool m_isSelected = false;
    bool m_isEditing = true;
};

} // namespace fondara
