/*
 * Turns values into the text that a box or a cell shows, and typed text back into values. The type
 * and field given at construction choose the mask or the length; text, parse and sample then work
 * from these and from the unit and the time flag. Text that cannot be read comes back as a failed
 * result with its message.
 */
#include "framework/controls/value_format.h"

#include "base/german.h"

namespace fondara {

namespace {

Mask decimalMask(int places)
{
    constexpr std::array<Mask, 7> byPlaces{"9,999,999",     "9,999,999.9",  "9,999,999.99",
                                           "9,999,999.999", "999,999.9999", "999,999.99999",
                                           "999,999.999999"};
    // Clamped to the table: 8 places use the last mask, -1 the first. From four places on, the
    // masks have one digit less before the point.
    return byPlaces[std::clamp(places, 0, 6)];
}

template<class T>
Result<Value> orRefusal(const std::optional<T>& parsed, const char* message)
{
    return parsed ? Result<Value>(Value(*parsed)) : refuse(message);
}

} // namespace

ValueFormat::ValueFormat(Type type, const Field* field) : type(type)
{
    if (type == Type::Money)
        mask = masks::amount;
    else if (type == Type::Decimal)
        mask = decimalMask(field ? field->declaration().places : 2);
    else if (type == Type::Text && field)
        maxLength = field->width();
}

bool ValueFormat::isNumber() const
{
    return type == Type::Integer || type == Type::Money || type == Type::Decimal;
}

QString ValueFormat::text(const Value& value) const
{
    if (value.isNull())
        return {};
    const auto withUnit = [this](const QString& number) {
        return unit.isEmpty() || number.isEmpty() ? number : number + ' ' + unit;
    };
    // The value's own type picks the branch, not the type of this format.
    switch (value.type()) {
    case Type::Integer:
        return withUnit(mask.format(value.as<int>()));
    case Type::Money:
        return withUnit(mask.format(value.as<Money>()));
    case Type::Decimal:
        return withUnit(mask.format(value.as<Decimal>()));
    default:
        return value.toText();
    }
}

Result<Value> ValueFormat::parse(const QString& text) const
{
    if (type == Type::Date)
        return orRefusal(german::parseDate(text), "Bitte geben Sie ein gültiges Datum ein.");
    if (type == Type::DateTime)
        return orRefusal(german::parseDateTime(text), "Bitte geben Sie ein gültiges Datum ein.");
    if (isTime) {
        const auto time = german::parseTime(text);
        // The time is formatted again after parsing, so the value has one notation however it was
        // typed.
        return orRefusal(time ? std::optional(german::format(*time)) : std::nullopt,
                         "Bitte geben Sie eine gültige Uhrzeit ein.");
    }
    if (!isNumber())
        return Value(text);

    const QString typed = text.trimmed();
    // With the unit kg, "12 kg" is cut to "12". An empty unit matches any text and cuts nothing.
    const Result<Decimal> number =
        mask.parse(typed.endsWith(unit) ? typed.chopped(unit.size()).trimmed() : typed);
    if (!number)
        return number.failure();
    if (type == Type::Money)
        return Value(Money::roundedFrom(*number));
    if (type == Type::Decimal)
        return Value(*number);
    // Tested before the narrowing below, which would silently change a number beyond the range of
    // int.
    if (!std::in_range<int>(number->roundedUnits()))
        return refuse("Die Zahl ist für dieses Feld zu groß.");
    return Value(int(number->roundedUnits()));
}

QString ValueFormat::sample() const
{
    if (isNumber())
        return ('-' + mask.sample() + ' ' + unit).trimmed();
    if (type == Type::Date)
        return "99.99.9999";
    if (type == Type::DateTime)
        return "99.99.9999 99:99:99";
    if (type == Type::Flag)
        return "XX";
    // A maxLength of 10 gives ten zeros, 40 gives 24, and 0 also gives 24.
    return isTime ? QString("99:99:99")
                  : QString(maxLength > 0 ? std::min(maxLength, 24) : 24, u'0');
}

bool isNegative(const Value& value)
{
    // Null and integers give false, whatever the sign.
    return !value.isNull() && (value.type() == Type::Money || value.type() == Type::Decimal)
           && value.compare(Value::emptyOf(value.type())) < 0;
}

} // namespace fondara
