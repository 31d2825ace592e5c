#pragma once

#include "framework/forms.h"

namespace fondara {

/// What the window that chooses from the catalogue lets it know: which nodes can be chosen and
/// whether they are, and what a choice does.
class CatalogueHost
{
public:
    virtual ~CatalogueHost() = default;
    /// The deepest level that the tree shows.
    virtual int maxLevel() const = 0;
    /// Whether the entry has a row of the host; none for an entry that cannot be chosen.
    virtual std::optional<bool> isChosen(int level, int id) const = 0;
    /// Adds the entry's row or deletes it, as `wanted` says. False when it was refused.
    virtual bool choose(int level, int id, bool wanted) = 0;
    /// Puts the host's list on the entry's row.
    virtual void showRowOf(int level, int id) = 0;
};

/// The catalogue by DIN 276: cost groups of three levels, plant classes and plant kinds, as a tree
/// beside the fields of the entry chosen. In the mode "Auswahl" a click chooses the entry for the
/// host; in "Datenpflege" it only shows the entry, which can then be kept.
class Din276 : public FormLu
{
public:
    enum class Modus { Auswahl = 1, Datenpflege = 2 };

    Din276(Desk& desk, CatalogueHost& host);

    Modus modus() const { return m_modus; }
    /// Builds the tree anew, up to the host's level.
    void fillTree();
    /// Positions the three views on the current node.
    void refreshForm();

    bool newRecord() override;
    void copy() override;
    bool save() override;
    bool deleteRecord(bool mitMeldung = true) override;

private:
    bool queryUnload() override;
    void unload() override;
    Assignments newValues() override;

    int level() const { return m_tree->nEbene(); }
    Cursor& viewOf(int level) const;
    void click();
    void toggled(const QString& key, bool checked);
    QString iconOf(const QString& key) const;
    void showState(const QString& key);

    void layOut();
    Item entryFields();

    CatalogueHost& m_host;
    Cursor& m_groups;
    Cursor& m_classes;
    Cursor& m_kinds;
    Modus m_modus = Modus::Auswahl;
    MyTree* m_tree = nullptr;
    std::vector<std::function<void()>> m_rebindings;
};

} // namespace fondara
