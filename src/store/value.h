#pragma once

#include "base/fixed.h"

#include <QDateTime>
#include <QString>

#include <type_traits>
#include <variant>

namespace fondara {

enum class Type { Integer, Flag, Money, Decimal, Text, Date, DateTime };

template<class T>
consteval Type typeOf()
{
    if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>)
        return Type::Integer;
    else if constexpr (std::is_same_v<T, bool>)
        return Type::Flag;
    else if constexpr (std::is_same_v<T, Money>)
        return Type::Money;
    else if constexpr (std::is_same_v<T, Decimal>)
        return Type::Decimal;
    else if constexpr (std::is_same_v<T, QString>)
        return Type::Text;
    else if constexpr (std::is_same_v<T, QDate>)
        return Type::Date;
    else {
        static_assert(std::is_same_v<T, QDateTime>, "not a type that a column can hold");
        return Type::DateTime;
    }
}

/// The content of one field. An enum is held as its number, and an invalid date as null.
class Value
{
public:
    Value();
    Value(int number);
    Value(bool flag);
    Value(Money amount);
    Value(Decimal number);
    Value(QString text);
    Value(const char* text);
    Value(QDate date);
    Value(QDateTime moment);
    template<class Enum>
    requires std::is_enum_v<Enum> Value(Enum value) : Value(static_cast<int>(value)) {}
    Value(double) = delete;
    Value(const void*) = delete;

    // Out of line, because a variant's members are slow to compile and this header is everywhere.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    /// 0, false, "" or, for dates, null.
    static const Value& emptyOf(Type type);
    /// Holds what emptyOf(type) holds, a text that is null being the empty text.
    bool isEmptyOf(Type type) const;

    bool isNull() const;
    /// Null, 0, false or a blank text.
    bool isEmpty() const;
    /// Not to be asked of null.
    Type type() const;

    /// Null reads as the empty value of T; a value of another type is a fault.
    template<class T>
    T as() const
    {
        if constexpr (std::is_enum_v<T>)
            return static_cast<T>(plain<int>());
        else
            return plain<T>();
    }

    /// For people: German numbers and dates, "Ja" and "Nein"; empty for null.
    QString toText() const;

    /// Orders values of one type as SQL does: null first, texts by their code points.
    int compare(const Value& other) const;
    bool operator==(const Value& other) const;

private:
    template<class T>
    T plain() const;

    // In the order of Type.
    std::variant<std::monostate, int, bool, Money, Decimal, QString, QDate, QDateTime> m_content;
};

} // namespace fondara
