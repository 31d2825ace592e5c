/*
 * Orders, formats and parses texts by German rules. compare() and sortKey() draw on one shared
 * collator. parseDateTime() splits its text and leaves the halves to parseDate() and parseTime(),
 * whose null values for blank text it has to tell apart from refusals. For German help texts,
 * translateQt() has to run before addHelpOption(), which looks up its text at once.
 */
#include "base/german.h"

#include "base/clock.h"

#include <QCollator>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace fondara::german {

namespace {

const QCollator& collator()
{
    static const QCollator instance{QLocale(QLocale::German, QLocale::Germany)};
    return instance;
}

// Two digits fall into the hundred years that begin 50 years ago. In 2026 that is 1976 to 2075:
// "76" gives 1976 + 0, "75" gives 1976 + 99. Adding 100 keeps the left side of % from going
// negative.
int fullYear(const QString& digits)
{
    const int thisYear = Clock::today().year();
    if (digits.isEmpty())
        return thisYear;
    if (digits.size() == 4)
        return digits.toInt();
    const int earliest = thisYear - 50;
    return earliest + (digits.toInt() - earliest % 100 + 100) % 100;
}

} // namespace

int compare(const QString& left, const QString& right)
{
    return collator().compare(left, right);
}

QCollatorSortKey sortKey(const QString& text)
{
    // The collator gives no usable key for an empty text; a tab sorts before all that is printed.
    return collator().sortKey(text.isEmpty() ? QStringLiteral("\t") : text);
}

QString upper(QString text)
{
    for (QChar& letter : text)
        letter = letter.toUpper();
    return text;
}

// Takes off blanks only; tabs and line breaks at the end stay.
QString trimmedRight(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString format(QDate date)
{
    return date.toString(u"dd.MM.yyyy");
}

QString format(QTime time)
{
    return time.toString(u"HH:mm:ss");
}

QString format(const QDateTime& moment)
{
    return moment.toString(u"dd.MM.yyyy HH:mm:ss");
}

std::optional<QDate> parseDate(const QString& text)
{
    // Points without digits count as empty too, as in "  .  .  ".
    static const QRegularExpression blank(R"(^[\s.]*$)");
    // The branch reset (?| numbers the groups alike in both forms, so day, month and year are 1, 2
    // and 3 with or without points. Without points, day and month need two digits each.
    static const QRegularExpression forms(
        R"(^(?|(\d\d?)\.(\d\d?)(?:\.(\d{4}|\d\d)?)?|(\d\d)(\d\d)(\d{4}|\d\d))$)");
    if (blank.match(text).hasMatch())
        return QDate();
    const auto parts = forms.match(text.trimmed());
    if (!parts.hasMatch())
        return {};
    const QDate date(fullYear(parts.captured(3)), parts.captured(2).toInt(),
                     parts.captured(1).toInt());
    // The pattern lets "31.02.2026" through; QDate rejects it here.
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QTime> parseTime(const QString& text)
{
    static const QRegularExpression form(R"(^(\d\d?):(\d\d)(?::(\d\d))?$)");
    if (text.trimmed().isEmpty())
        return QTime();
    const auto parts = form.match(text.trimmed());
    // Missing seconds become 0. Without a match all three parts would be 0 and make a valid
    // midnight, so hasMatch() has to be tested as well.
    const QTime time(parts.captured(1).toInt(), parts.captured(2).toInt(),
                     parts.captured(3).toInt());
    return parts.hasMatch() && time.isValid() ? std::optional(time) : std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    // Runs of white space shrink to one blank, so the first blank parts date from time. A date
    // alone means midnight; a time alone is refused.
    const QString plain = text.simplified();
    const auto date = parseDate(plain.section(u' ', 0, 0));
    const auto time = parseTime(plain.section(u' ', 1));
    if (!date || !time || (date->isNull() && !time->isNull()))
        return {};
    return date->isNull() ? QDateTime() : QDateTime(*date, time->isNull() ? QTime(0, 0) : *time);
}

void translateQt()
{
    QCoreApplication* const application = QCoreApplication::instance();
    constexpr auto name = "qtbase_de";
    // The object name marks the translator, so a second call adds none, even if loading failed the
    // first time.
    if (!application || application->findChild<QTranslator*>(name))
        return;
    auto* translator = new QTranslator(application);
    translator->setObjectName(name);
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void addHelpOption(QCommandLineParser& parser)
{
    parser.addOption({{"h", "help"},
                      QCoreApplication::translate("QCommandLineParser",
                                                  "Displays help on commandline options.")});
    QCommandLineOption all("help-all");
    all.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(all);
}

void processCommandLine(QCommandLineParser& parser)
{
    // process() shows help by itself only for Qt's own help option, so it is asked for here;
    // showHelp() ends the program.
    parser.process(*QCoreApplication::instance());
    if (parser.isSet("help") || parser.isSet("help-all"))
        parser.showHelp(EXIT_SUCCESS);
}

} // namespace fondara::german
