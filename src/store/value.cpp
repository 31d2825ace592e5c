/*
 * Holds one database value, or null, in a variant and offers tests for emptiness, conversion to
 * German text, and ordering. The alternatives of the variant follow the order of Type, moved up by
 * one because null has index 0. type() and emptyOf() rely on that order, so a new type needs the
 * same place in the enumeration, the variant and the list of empty values.
 */
#include "store/value.h"

#include "base/german.h"
#include "base/mask.h"

namespace fondara {

namespace {

/// UTF-16 puts surrogates before U+E000, code points (and so UTF-8 in the database) after.
int compareCodePoints(const QString& left, const QString& right)
{
    const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
    // One text is the start of the other, and the shorter comes first: "ab" against "abc" gives 0
    // - 1 = -1, equal texts give 0.
    if (l == left.end() || r == right.end())
        return int(l != left.end()) - int(r != right.end());
    const auto rank = [](QChar unit) {
        // The surrogate 0xD83D becomes 0x1D83D and so ranks after 0xFF01, as its code point does.
        // Two surrogates keep their order.
        return unit.unicode() + (unit.isSurrogate() ? 0x10000 : 0);
    };
    return rank(*l) - rank(*r);
}

QString shortest(Decimal number)
{
    QString text = Mask("9,999.999999").format(number);
    // The zeros stop at the comma, so whole tens survive: "1,500000" becomes "1,5", and
    // "10,000000" becomes "10," and then "10".
    while (text.endsWith(u'0'))
        text.chop(1);
    return text.endsWith(u',') ? text.chopped(1) : text;
}

} // namespace

Value::Value() = default;
Value::Value(int number) : m_content(number) {}
Value::Value(bool flag) : m_content(flag) {}
Value::Value(Money amount) : m_content(amount) {}
Value::Value(Decimal number) : m_content(number) {}
Value::Value(QString text) : m_content(std::move(text)) {}
Value::Value(const char* text) : m_content(QString(text)) {}

Value::Value(QDate date)
{
    // An invalid date leaves the value null.
    if (date.isValid())
        m_content = date;
}

Value::Value(QDateTime moment)
{
    // Moments are kept to the whole second: 12:30:05.750 becomes 12:30:05. An invalid one leaves
    // the value null.
    if (moment.isValid())
        m_content = moment.addMSecs(-moment.time().msec());
}

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

const Value& Value::emptyOf(Type type)
{
    // Dates and moments have null as their empty value.
    static const std::array<Value, 7> empties{0, false, Money(), Decimal(), "", {}, {}};
    return empties[static_cast<size_t>(type)];
}

// Null counts as empty only for dates and moments. In a number, flag or text column it differs
// from the empty value, so filledFields() still names that column.
bool Value::isEmptyOf(Type type) const
{
    // As comparing with emptyOf(type), without building the variant to compare with.
    switch (type) {
    case Type::Integer: {
        const int* number = std::get_if<int>(&m_content);
        return number && *number == 0;
    }
    case Type::Flag: {
        const bool* flag = std::get_if<bool>(&m_content);
        return flag && !*flag;
    }
    case Type::Money: {
        const Money* amount = std::get_if<Money>(&m_content);
        return amount && *amount == Money();
    }
    case Type::Decimal: {
        const Decimal* number = std::get_if<Decimal>(&m_content);
        return number && *number == Decimal();
    }
    case Type::Text: {
        const QString* text = std::get_if<QString>(&m_content);
        return text && text->isEmpty();
    }
    case Type::Date:
    case Type::DateTime:
        return isNull();
    }
    return false;
}

bool Value::isNull() const
{
    return m_content.index() == 0;
}

bool Value::isEmpty() const
{
    if (isNull())
        return true;
    // Text made of spaces counts as empty here, though not in isEmptyOf().
    return type() == Type::Text ? as<QString>().trimmed().isEmpty() : *this == emptyOf(type());
}

Type Value::type() const
{
    if (isNull())
        throw std::logic_error("null has no type");
    return static_cast<Type>(m_content.index() - 1);
}

template<class T>
T Value::plain() const
{
    // Null reads as T{}, such as 0 or an empty text, while a value of another type throws.
    if (const T* content = std::get_if<T>(&m_content))
        return *content;
    if (!isNull())
        throw std::logic_error("a value was read as another type than it has");
    return T{};
}

// The template's body is visible only in this file, so other files can link just the types
// instantiated here.
template int Value::plain() const;
template bool Value::plain() const;
template Money Value::plain() const;
template Decimal Value::plain() const;
template QString Value::plain() const;
template QDate Value::plain() const;
template QDateTime Value::plain() const;

QString Value::toText() const
{
    if (isNull())
        return {};
    switch (type()) {
    case Type::Integer:
        return QString::number(as<int>());
    case Type::Flag:
        return as<bool>() ? "Ja" : "Nein";
    case Type::Money:
        return masks::amount.format(as<Money>());
    case Type::Decimal:
        return shortest(as<Decimal>());
    case Type::Date:
        return german::format(as<QDate>());
    case Type::DateTime:
        return german::format(as<QDateTime>());
    case Type::Text:
        break;
    }
    return as<QString>();
}

int Value::compare(const Value& other) const
{
    // Null sorts before any value, and two nulls are equal.
    if (isNull() || other.isNull())
        return int(!isNull()) - int(!other.isNull());
    return std::visit(
        [&]<class T>(const T& mine) {
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else if constexpr (std::is_same_v<T, QString>)
                return compareCodePoints(mine, other.plain<T>());
            else
                return int(other.plain<T>() < mine) - int(mine < other.plain<T>());
        },
        m_content);
}

bool Value::operator==(const Value& other) const
{
    // Values of different types are unequal, even 0 and false, and unlike compare() this does not
    // throw for them.
    return m_content == other.m_content;
}

} // namespace fondara
