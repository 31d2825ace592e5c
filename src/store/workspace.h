#pragma once

#include "store/cursor.h"

namespace fondara {

/// The stores of one workstation and the cursors that are open on them. Aliases are compared in
/// any letter case. A Cursor& stays valid as long as the workspace, even after close().
class Workspace
{
public:
    /// `selection` gives views their parameters and new rows their defaults.
    explicit Workspace(const Selection& selection);
    ~Workspace();

    /// Puts `store`, or none, in its place, and closes the cursors on the one before.
    void attach(Place place, std::unique_ptr<Store> store);
    bool hasStore(Place place) const;
    /// Throws a StoreError when none is attached.
    Store& store(Place place) const;

    /// The cursor under `alias`, by default the relation's name. It is read when it was not open,
    /// and otherwise left as it is. A local table is created when it is missing.
    Cursor& open(const Relation& relation, const QString& alias = {});
    /// Likewise, but always read with the present parameters, once.
    Cursor& reopen(const Relation& relation, const QString& alias = {});
    /// Likewise, but not read: for a caller that sets a scope or assigns the rows itself.
    Cursor& openUnread(const Relation& relation, const QString& alias = {});

    /// Null unless it is open.
    Cursor* find(const QString& alias) const;
    Cursor* find(const Relation& relation) const { return find(relation.name()); }
    std::vector<Cursor*> openCursors() const;

    /// Frees its rows and discards its buffer.
    void close(const QString& alias);
    void close(const Relation& relation) { close(relation.name()); }

    /// The cursor that commands without an alias of their own act on.
    Cursor* selected() const { return m_selected; }
    void select(Cursor* cursor) { m_selected = cursor; }

private:
    struct Slot
    {
        std::unique_ptr<Cursor> cursor;
        bool isOpen = false;
    };

    Store* storeOf(const Relation& relation) const;

    const Selection& m_selection;
    std::map<Place, std::unique_ptr<Store>> m_stores;
    std::map<QString, Slot> m_slots;
    Cursor* m_selected = nullptr;
};

} // namespace fondara
