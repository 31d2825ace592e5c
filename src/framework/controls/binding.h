#pragma once

#include "store/cursor.h"

namespace fondara {

/// What a control shows, and where its input goes.
class Binding
{
public:
    /// A field of the current row of the table that the form has when it opens.
    template<class T>
    Binding(const Column<T>& column) : Binding(nullptr, column)
    {}
    /// A field of the current row of `cursor`.
    Binding(Cursor& cursor, const Field& field) : Binding(&cursor, field) {}
    /// A variable, which must outlive the control.
    template<class T>
    Binding(T* variable)
        : Binding([variable] { return *variable; }, [variable](const T& v) { *variable = v; })
    {}
    /// Computed, and so read-only.
    template<std::invocable Get>
    Binding(Get get)
        : m_type(typeOf<Shown<Get>>())
        , m_get([get] { return Value(Shown<Get>(get())); })
    {}
    template<std::invocable Get, class Set>
    Binding(Get get, Set set) : Binding(get)
    {
        m_set = [set](const Value& value) { set(value.as<Shown<Get>>()); };
    }

    /// Gives a bare column its cursor.
    void resolve(Cursor* defaultCursor);

    Type type() const { return m_type; }
    const Field* field() const { return m_field; }
    Cursor* cursor() const { return m_cursor; }

    Value value() const;
    /// Not when it is computed, nor while its cursor has no current row.
    bool isWritable() const;
    void setValue(const Value& value) const;

private:
    template<class Get, class R = std::decay_t<std::invoke_result_t<Get>>>
    using Shown = std::conditional_t<std::is_convertible_v<R, QString>, QString, R>;

    Binding(Cursor* cursor, const Field& field);

    Type m_type;
    Cursor* m_cursor = nullptr;
    const Field* m_field = nullptr;
    std::function<Value()> m_get;
    std::function<void(const Value&)> m_set;
};

} // namespace fondara
