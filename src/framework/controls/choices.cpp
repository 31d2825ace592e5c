/*
 * Gathers the text and value pairs of a drop-down list from a fixed list, a function or the rows
 * of a lookup. A lookup is read through the workspace's cursor for that relation and alias, and
 * nothing is kept between calls, so the entries follow that cursor's present rows. Rereading it,
 * moving it to a chosen row and opening the library editor all act on the same cursor.
 */
#include "framework/controls/choices.h"

#include "framework/desk.h"

namespace fondara {

Choices::Choices(std::initializer_list<Choice> fixed) : m_fixed(fixed) {}

Choices::Choices(std::function<std::vector<Choice>()> computed) : m_computed(std::move(computed)) {}

// Keeps only the addresses of the relation and its key field, so both must outlive this object and
// its copies.
Choices::Choices(const Relation& lookup, const QString& alias)
    : m_lookup(&lookup)
    , m_alias(alias)
    , m_value(&lookup.keyField())
{
    const Field* title = lookup.findField("titel");
    if (!title)
        title = lookup.findField("bezeich_sb");
    m_text = title ? *title : *m_value;
}

Choices Choices::showing(const Term& text) &&
{
    m_text = text;
    // The setters run on temporaries; without the move, returning the object by value would copy
    // all its lists.
    return std::move(*this);
}

Choices Choices::giving(const Field& value) &&
{
    m_value = &value;
    return std::move(*this);
}

Choices Choices::where(const Predicate& condition) &&
{
    m_where = condition;
    return std::move(*this);
}

Choices Choices::orNone(const QString& text) &&
{
    m_none = text;
    return std::move(*this);
}

Choices Choices::library(const QString& caption) &&
{
    m_libraryCaption = caption;
    return std::move(*this);
}

Cursor* Choices::cursor(App& app) const
{
    return m_lookup ? &app.workspace().open(*m_lookup, m_alias) : nullptr;
}

std::vector<Choice> Choices::entries(App& app) const
{
    std::vector<Choice> all = m_computed ? m_computed() : m_fixed;
    if (const Cursor* rows = cursor(app)) {
        for (int position = 0; position < rows->count(); ++position) {
            if (const Row& row = rows->rowAt(position); holds(m_where, row))
                all.push_back({m_text.evaluate(row).toText(), row.value(*m_value)});
        }
    } else if (!m_computed) {
        // Only fixed texts are translated; those from a function or from rows are data and stay as
        // they are.
        for (Choice& choice : all)
            choice.text = app.getCaption(choice.text);
    }
    // The empty value has the type of the field the list gives, or Integer where there is none.
    if (m_none)
        all.insert(all.begin(), {app.getCaption(*m_none),
                                 Value::emptyOf(m_value ? m_value->type() : Type::Integer)});
    return all;
}

QString Choices::textOf(App& app, const Value& value) const
{
    const std::vector<Choice> all = entries(app);
    // Where two entries share a value, the first one supplies the text.
    const auto found = std::ranges::find(all, value, &Choice::value);
    return found == all.end() ? QString() : found->text;
}

void Choices::reread(App& app) const
{
    if (Cursor* rows = cursor(app))
        rows->requeryInPlace();
}

void Choices::follow(App& app, const Value& value) const
{
    if (Cursor* rows = cursor(app))
        rows->locate(isOneOf(*m_value, {value}));
}

void Choices::openLibrary(Desk& desk, const Value& value) const
{
    // Needs a lookup, so ask hasLibrary() first. The editor gets 0 when the list gives a field
    // other than the key.
    const bool givesKey = m_value == &m_lookup->keyField();
    desk.doForm("bibliothek",
                {cursor(desk.app())->alias(), m_libraryCaption, givesKey ? value : Value(0)});
    reread(desk.app());
}

} // namespace fondara
