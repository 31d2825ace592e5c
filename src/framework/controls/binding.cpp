#include "framework/controls/binding.h"

namespace fondara {

Binding::Binding(Cursor* cursor, const Field& field)
    : m_type(field.type())
    , m_cursor(cursor)
    , m_field(&field)
{}

void Binding::resolve(Cursor* defaultCursor)
{
    if (!m_field || m_cursor)
        return;
    if (!defaultCursor)
        throw std::logic_error("the form has no table for " + m_field->name().toStdString());
    m_cursor = defaultCursor;
}

Value Binding::value() const
{
    if (!m_field)
        return m_get();
    return m_cursor ? m_cursor->row().value(*m_field) : Value::emptyOf(m_type);
}

bool Binding::isWritable() const
{
    return m_field ? m_cursor && m_cursor->hasRow() : m_set != nullptr;
}

void Binding::setValue(const Value& value) const
{
    if (m_field)
        m_cursor->setValueAt(m_cursor->position(), *m_field, value);
    else
        m_set(value);
}

} // namespace fondara
