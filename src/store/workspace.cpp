/*
 * Keeps one cursor per alias over the stores attached by place. A slot is keyed by the lower-case
 * alias and outlives closing: close() marks it and resets the cursor, and the next opening reuses
 * the same object, which is what keeps references valid. open() and reopen() both go through
 * openUnread(), which binds the cursor to its store; they differ in when they query. attach() has
 * to close the affected cursors before it replaces a store.
 */
#include "store/workspace.h"

namespace fondara {

namespace {

std::optional<Place> placeOf(const Relation& relation)
{
    if (const auto* view = dynamic_cast<const View*>(&relation))
        return view->place();
    return relation.baseTable() ? std::optional(relation.baseTable()->place()) : std::nullopt;
}

const QString& aliasOr(const QString& alias, const Relation& relation)
{
    return alias.isEmpty() ? relation.name() : alias;
}

} // namespace

Workspace::Workspace(const Selection& selection) : m_selection(selection) {}

Workspace::~Workspace() = default;

void Workspace::attach(Place place, std::unique_ptr<Store> store)
{
    // Runs before the old store is destroyed, so that no open cursor on this place is left
    // pointing to it.
    for (const Cursor* cursor : openCursors()) {
        if (placeOf(cursor->relation()) == place)
            close(cursor->alias());
    }
    m_stores.erase(place);
    if (store) {
        store->follow(m_selection);
        m_stores[place] = std::move(store);
    }
}

bool Workspace::hasStore(Place place) const
{
    return m_stores.contains(place);
}

Store& Workspace::store(Place place) const
{
    if (!hasStore(place))
        throw StoreError(StoreError::Kind::Missing, {});
    return *m_stores.at(place);
}

Store* Workspace::storeOf(const Relation& relation) const
{
    const std::optional<Place> place = placeOf(relation);
    return place ? &store(*place) : nullptr;
}

Cursor& Workspace::open(const Relation& relation, const QString& alias)
{
    // An open cursor also passes through openUnread(), which leaves its rows alone but still
    // refuses another relation.
    return find(aliasOr(alias, relation)) ? openUnread(relation, alias) : reopen(relation, alias);
}

Cursor& Workspace::reopen(const Relation& relation, const QString& alias)
{
    const bool wasOpen = find(aliasOr(alias, relation));
    Cursor& cursor = openUnread(relation, alias);
    try {
        cursor.requery();
    } catch (...) {
        if (!wasOpen) // or it would pass for an open cursor without rows
            close(cursor.alias());
        throw;
    }
    return cursor;
}

Cursor& Workspace::openUnread(const Relation& relation, const QString& alias)
{
    const QString& name = aliasOr(alias, relation);
    Slot& slot = m_slots[name.toLower()];
    if (!slot.cursor)
        slot.cursor = std::make_unique<Cursor>(relation, name, nullptr, m_selection);
    // A closed slot keeps its cursor too, so an alias stays bound to its first relation for the
    // life of the workspace.
    if (&slot.cursor->relation() != &relation)
        throw std::logic_error("the alias " + name.toStdString() + " stands for other rows");
    if (!slot.isOpen) {
        // storeOf() throws when the store is missing; isOpen is then still false, and find() goes
        // on returning null.
        Store* store = storeOf(relation);
        if (placeOf(relation) == Place::Local)
            store->createTable(*relation.baseTable());
        slot.cursor->reset(store);
        slot.isOpen = true;
    }
    return *slot.cursor;
}

Cursor* Workspace::find(const QString& alias) const
{
    const auto slot = m_slots.find(alias.toLower());
    return slot != m_slots.end() && slot->second.isOpen ? slot->second.cursor.get() : nullptr;
}

std::vector<Cursor*> Workspace::openCursors() const
{
    std::vector<Cursor*> cursors;
    for (const auto& [alias, slot] : m_slots) {
        if (slot.isOpen)
            cursors.push_back(slot.cursor.get());
    }
    return cursors;
}

void Workspace::close(const QString& alias)
{
    Cursor* cursor = find(alias);
    if (!cursor)
        return;
    if (m_selected == cursor)
        m_selected = nullptr;
    m_slots[alias.toLower()].isOpen = false;
    cursor->reset(nullptr);
}

} // namespace fondara
