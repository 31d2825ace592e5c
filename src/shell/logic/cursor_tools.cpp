#include "shell/logic/cursor_tools.h"

#include "base/german.h"

#include <QRegularExpression>

namespace fondara {

namespace {

/// The number that the text begins with; 0 when there is none.
Decimal leadingNumber(const QString& text)
{
    static const QRegularExpression number(R"(^([-+]?)(\d{0,12})(?!\d)(?:\.(\d{0,6}))?)");
    const auto parts = number.match(text);
    return Decimal::fromScaled((parts.captured(1) + parts.captured(2)
                                + parts.captured(3).leftJustified(Decimal::places, u'0'))
                                   .toLongLong());
}

} // namespace

bool isTag(const QString& name, const Cursor& rows)
{
    return rows.relation().findField(name.trimmed()) != nullptr;
}

QString getPKFieldName(const Cursor& rows)
{
    return rows.relation().baseTable() ? rows.relation().keyField().name() : QString();
}

QString getFieldList(const Cursor& rows, int first, int last)
{
    const std::vector<const Field*> fields = rows.relation().fields();
    QStringList names;
    for (int number = std::max(1, first); number <= std::min(last, int(fields.size())); ++number)
        names.append(fields[number - 1]->name());
    return names.join(u',');
}

Value getSatzID(const Cursor& rows)
{
    return rows.row().value(*rows.relation().fields().front());
}

bool isTabEmpty(Workspace& workspace, const QString& alias)
{
    Cursor* rows = alias.isEmpty() ? workspace.selected() : workspace.find(alias);
    if (!rows)
        return false;
    workspace.select(rows);
    return !rows->hasRow() && !rows->first();
}

int xRecno(const Cursor& rows)
{
    return rows.hasRow() ? rows.key() : -1;
}

void xGoto(Cursor& rows, int mark)
{
    if (mark > 0 && rows.positionOfKey(mark) >= 0)
        rows.locateKey(mark);
}

Value str2Exp(const QString& text, const QString& type)
{
    const QString plain = QString(text).remove(u'"').trimmed();
    const QString letter = type.trimmed().toUpper();
    const Decimal number = leadingNumber(plain);
    const bool isWhole = number == number.rounded() && std::in_range<int>(number.roundedUnits());

    if (isWhole && (letter == "I" || letter == "N"))
        return int(number.roundedUnits());
    if (letter == "N")
        return number;
    if (letter == "Y")
        return Money::roundedFrom(number);
    if (letter == "C" || letter == "M")
        return plain;
    if (letter == "L")
        return !plain.isEmpty();
    if (letter == "D")
        return german::parseDate(plain).value_or(QDate());
    if (letter == "T")
        return german::parseDateTime(plain).value_or(QDateTime());
    return {};
}

} // namespace fondara
