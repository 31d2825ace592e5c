#pragma once

#include "framework/grid/grid.h"

namespace fondara {

/// A list whose entries the clerk ticks. The tick is the list's column `marker`, which re-reading
/// clears: give the list an alias of its own where a drop-down list shows the same view.
class MarkGrid : public Grid
{
public:
    /// `texts` follow the check box, which stands before the text at `markAt`. By default the text
    /// is the entry's title, and there are no headings.
    MarkGrid(const QString& name, Cursor& list, std::vector<GridColumn> texts = {},
             const QString& markHeading = {}, size_t markAt = 0);

    /// Whether the clerk may change a tick.
    MarkGrid& marksIf(Rule rule);
    /// The colour of the check box's cell, in place of one for ticked and one for unticked entries.
    MarkGrid& markColour(std::function<QColor(const Row& entry)> colour);

    /// Of the current entry.
    void setMark(bool mark);
    /// Goes to the first entry.
    void setAllMarks(bool mark);
    /// Ticks these entries and no others, without telling marksSet.
    void showMarks(const std::vector<int>& keys);
    /// In the order of the list.
    std::vector<int> markedKeys() const;

protected:
    /// After setMark or setAllMarks.
    virtual void marksSet(const std::vector<int>& /*keys*/, bool /*mark*/) {}

    bool isMarked(const Row& entry) const { return entry.value(m_marker).as<bool>(); }
    std::vector<int> listKeys() const;

private:
    const Field& m_marker;
    Rule m_marksIf;
    std::function<QColor(const Row&)> m_markColour;
};

/// Keeps its ticks as rows of a link table, one for each ticked entry.
class GrdSelektion : public MarkGrid
{
public:
    using MarkGrid::MarkGrid;

    Cursor* zieltabelle = nullptr;
    /// Its column that holds the key of an entry.
    const Column<int>* cIdFeld = nullptr;
    /// What a new link row holds for that entry.
    std::function<Assignments(const Row& entry)> cWerte;
    /// Which link rows are this list's; by default all that the cursor has.
    std::function<Predicate()> linksWhere;

    // For a form that reads or stores the ticks in its own way.
    std::function<void()> ownGetMarks;
    std::function<void()> ownSaveMarks;

    /// Reads the list and its ticks anew. The grid does it when its form opens.
    void getMarks();
    /// Makes the link table match the ticks, all at once or not at all.
    void saveMarks();

private:
    void attached() override;
    bool hasLinkTable();
    std::vector<Row> readLinks();
    Outcome storeLinks();
};

/// Keeps its ticks as tokens in a text of the current row of another cursor, and follows that text.
class GrdAbfrSel : public MarkGrid
{
public:
    /// `cAbfrFeld` names the field that its clause tests.
    GrdAbfrSel(const QString& name, Cursor& list, Cursor& definitions,
               const Column<QString>& cMemoField, QString cAbfrFeld,
               std::vector<GridColumn> texts = {}, size_t markAt = 0);

    /// Reads the list anew and goes to the first ticked entry.
    void getMarks();
    /// See markClause in shell/logic/id_tokens.h, which also gives the clause as a Predicate.
    QString makeAbfrText(bool alle = false);

private:
    void attached() override;
    void showValue() override;
    void marksSet(const std::vector<int>& keys, bool mark) override;

    Cursor& m_definitions;
    const Column<QString>& m_memoField;
    QString m_abfrFeld;
};

/// A GrdSelektion with the buttons that work it. While its form holds an unconfirmed new row,
/// ticks can only be cleared.
class ContSelektion : public ControlOf<ContSelektion, QWidget>
{
public:
    ContSelektion(const QString& name, Cursor& list,
                  const QString& caption = "Stichwort- verknüpfungen");

    GrdSelektion& grdselektion;
    QString libform = "bibliothek";
    bool libary = true; ///< its button opens `libform`
    QString libcaption = "Bibliotheksbearbeitung";

    void editLibary();
    bool checkWhen() const;

private:
    bool isUsable() const override { return true; }
};

} // namespace fondara
