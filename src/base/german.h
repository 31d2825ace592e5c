#pragma once

#include <QCollatorSortKey>
#include <QDateTime>
#include <QString>

#include <optional>

class QCommandLineParser;

/// German order, letter case, dates and times, whatever the locale of the workstation.
namespace fondara::german {

/// Dictionary order: "Äbtissin" stands between "Abtei" and "Acker". Below, at or above 0.
int compare(const QString& left, const QString& right);
QCollatorSortKey sortKey(const QString& text);

/// Upper case letter by letter, so that "ß" stays and the length does not change.
QString upper(QString text);
QString trimmedRight(QString text);

/// "24.12.2026"; empty for no date.
QString format(QDate date);
/// "08:30:00"
QString format(QTime time);
/// "24.12.2026 08:30:00"
QString format(const QDateTime& moment);

// The parsers give nothing for bad input, and a null value for an empty text.

/// Takes "24.12.2026", "1.2.26", "24122026", "241226", and "24.12." for this year. A year of two
/// digits is the one nearest to today.
std::optional<QDate> parseDate(const QString& text);
/// Takes "8:30" and "08:30:15".
std::optional<QTime> parseTime(const QString& text);
/// A date, optionally followed by a time.
std::optional<QDateTime> parseDateTime(const QString& text);

/// Gives Qt's own texts in German, those of the command line and of the standard dialogs, once
/// the application exists. Where Qt's translations are not installed, they stay English.
void translateQt();

/// -h and --help, as QCommandLineParser::addHelpOption, and --help-all hidden beside them: Qt's
/// own would add Qt's options, untranslated. Add it first, and read with processCommandLine().
void addHelpOption(QCommandLineParser& parser);
/// QCommandLineParser::process, which also answers the help options.
void processCommandLine(QCommandLineParser& parser);

} // namespace fondara::german
