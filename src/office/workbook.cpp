/*
 * Gives sheets names that are legal and unique, and saves the workbook in two steps. The file is
 * first written to a scratch folder, then read back whole and handed to desktop::writeWholeFile,
 * so that a failure of the writer leaves the target path untouched.
 */
#include "office/workbook.h"

#include "desktop/files.h"
#include "office/xlsx_writer.h"
#include "office/xml_text.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace fondara {

namespace {

constexpr int longestSheetName = 31;

QString legalSheetName(QString name, qsizetype room)
{
    static const QRegularExpression forbidden(R"([:\\/?*\[\]\x00-\x1f])");
    static const QRegularExpression outerApostrophe("^'|'$");
    name = name.trimmed().left(room).trimmed();
    // The cut to `room` may split a surrogate pair, whose first half is then dropped.
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    // Each character is replaced by one other, so the name stays within `room`: "'a/b'" becomes
    // "_a_b_".
    name.replace(forbidden, "_").replace(outerApostrophe, "_");
    return name.isEmpty() ? "Tabelle" : xmlText(name);
}

Failure notSaved(const QString& path, const QString& reason)
{
    return refuse("Fehler beim Speichern der Datei: " + QDir::toNativeSeparators(path) + '\n'
                  + reason);
}

} // namespace

bool Workbook::hasSheet(const QString& name) const
{
    const auto isNamed = [&](const QString& other) {
        return other.compare(name, Qt::CaseInsensitive) == 0;
    };
    // Excel keeps "History" for itself.
    return isNamed("History") || std::ranges::any_of(m_sheets, isNamed, &Sheet::name);
}

Sheet& Workbook::addSheet(const QString& name)
{
    QString unique = legalSheetName(name, longestSheetName);
    for (int number = 2; hasSheet(unique); ++number) {
        // The suffix counts towards the limit: of a name of 31 characters, 27 stay in front of "
        // (2)".
        const QString suffix = QString(" (%1)").arg(number);
        unique = legalSheetName(name, longestSheetName - suffix.size()) + suffix;
    }
    // A list does not move its elements, so references returned earlier stay valid as sheets are
    // added.
    return m_sheets.emplace_front(unique);
}

Outcome Workbook::save(const QString& path) const
{
    // The writer works in a folder of its own.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return refuse(notStarted);

    QFile written(scratch.filePath("workbook.xlsx"));
    const std::list<Sheet> blank{Sheet("Tabelle1")};
    // `notStarted` is passed on bare; any other message gets the path put in front.
    if (const Outcome done = writeXlsx(m_sheets.empty() ? blank : m_sheets, written.fileName());
        !done)
        return done.message() == notStarted ? done : notSaved(path, done.message());
    if (!written.open(QIODevice::ReadOnly))
        return notSaved(path, written.errorString());

    if (const std::optional<QString> failure = desktop::writeWholeFile(path, written.readAll()))
        return notSaved(path, *failure);
    return {};
}

} // namespace fondara
