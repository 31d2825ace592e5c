/*
 * Writes scaled integers as German number texts and reads such texts back as Decimal. Both ways
 * work on integers and digits, so no floating-point error comes in. The mask's digit count limits
 * parse() but not formatScaled().
 */
#include "base/mask.h"

#include <QRegularExpression>

namespace fondara {

namespace {

// Works from the right, so an inserted point does not move the places still to come: "1234567"
// gets points at 4 and 1.
QString grouped(QString digits)
{
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits;
}

} // namespace

QString Mask::sample() const
{
    const QString units(m_digits, u'9');
    return (m_grouped ? grouped(units) : units) + (m_places ? u',' + QString(m_places, u'9') : "");
}

QString Mask::formatScaled(qint64 scaled, int scaledPlaces) const
{
    const int kept = std::min(m_places, scaledPlaces);
    const qint64 rounded =
        arithmetic::divideRounded(scaled, arithmetic::powerOfTen(scaledPlaces - kept));
    if (rounded == 0 && m_blankZero)
        return {};

    // Padding leaves a digit before the comma: 5 cents become "005" and then "0,05".
    const QString digits = QString::number(qAbs(rounded)).rightJustified(kept + 1, u'0');
    QString text = m_grouped ? grouped(digits.chopped(kept)) : digits.chopped(kept);
    if (m_places > 0)
        text += u',' + digits.right(kept).leftJustified(m_places, u'0');
    return rounded < 0 ? u'-' + text : text;
}

Result<Decimal> Mask::parse(const QString& text) const
{
    // A point counts only between groups of three, so that "12.5" cannot become 125 unnoticed.
    static const QRegularExpression form(
        R"(^([-+]?)(?=,?\d)0*(\d*|[1-9]\d{0,2}(?:\.\d{3})+)(?:,(\d*?)0*)?$)");
    const QString plain = text.trimmed();
    if (plain.isEmpty())
        return Decimal();
    const auto parts = form.match(plain);
    if (!parts.hasMatch())
        return refuse("Bitte geben Sie eine gültige Zahl ein.");

    // The pattern leaves leading zeros and trailing decimal zeros out of the groups, so "007,50"
    // counts as one digit and one place.
    const QString units = parts.captured(2).remove(u'.');
    const QString decimals = parts.captured(3);
    if (units.size() > std::min(m_digits, 12))
        return refuse("Die Zahl ist für dieses Feld zu groß.");
    if (decimals.size() > std::min(m_places, Decimal::places))
        return refuse("Die Zahl hat zu viele Nachkommastellen.");

    // At most 12 + 6 = 18 digits arrive here, which a qint64 holds. "1.234,5" becomes 1234500000.
    const qint64 scaled = (units + decimals.leftJustified(Decimal::places, u'0')).toLongLong();
    return Decimal::fromScaled(parts.captured(1) == u"-" ? -scaled : scaled);
}

} // namespace fondara
