/*
 * Collects the summarised samples, prints each as a row of a table and judges it against the
 * limits of its action. add() stores a line first and then has missesOf() compare it with its
 * limits and with the lines stored earlier, so the order of the calls decides which comparisons
 * are possible. The same tab-separated text serves the console, where print() sets it in columns,
 * and the file of writeTsv(), which leaves out the remarks.
 */
#include "bench/report.h"

#include "desktop/files.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <iostream>

namespace fondara::bench {

namespace {

// The first four columns come from Line::toText(), the last five from Sample::toText(). A new
// figure needs its place in both the header and the text, and a width in print().
constexpr auto header = "engine\tsize\taction\truns\tms\tsql_ms\tstatements\tpeak_mb\tinstructions";
constexpr int mostMegabytes = 300;
constexpr double mostGrowth = 1.5;

void print(const QString& line, const QString& remark = {})
{
    // A negative width aligns to the left, a positive one to the right. There must be one for each
    // column, as at() throws beyond the ninth.
    constexpr std::array widths{-10, -8, -15, 5, 9, 9, 12, 9, 15};
    QString text;
    for (size_t column = 0; const QString& cell : line.split('\t'))
        text += QString("%1").arg(cell, widths.at(column++));
    // Flushes after each line, so that a finished action shows while the next one still runs.
    std::cout << qPrintable((text + "  " + remark).trimmed()) << std::endl;
}

/// The first match of `pattern` in a file of /proc.
QString fromProc(const QString& file, const QString& pattern)
{
    QFile proc(file);
    if (!proc.open(QFile::ReadOnly))
        return "?";
    // Multiline lets ^ and $ match at each line of the file. For a processor with many cores the
    // first entry is enough. Without a match the text is empty.
    return QRegularExpression(pattern, QRegularExpression::MultilineOption)
        .match(proc.readAll())
        .captured(1)
        .trimmed();
}

QString machine()
{
    const qint64 kilobytes = fromProc("/proc/meminfo", "^MemTotal:\\s*(\\d+)").toLongLong();
    // Adding half a gigabyte rounds to the nearest: 16,300,000 kB gives 16, where plain division
    // would give 15.
    return QString("%1, %2 cores, %3 GB, %4")
        .arg(fromProc("/proc/cpuinfo", "^model name\\s*:(.*)$"))
        .arg(QThread::idealThreadCount())
        .arg((kilobytes + 512 * 1024) / (1024 * 1024))
        .arg(QSysInfo::prettyProductName());
}

} // namespace

QString Report::Line::toText() const
{
    return QStringList{engine, size, action->name, QString::number(runs), sample.toText()}.join(
        '\t');
}

Report::Report(const QString& commit)
    : m_about{
        "machine\t" + machine(),
        "date\t" + QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm 'UTC'"),
        "commit\t" + (commit.isEmpty() ? QString("?") : commit),
    }
{
    for (const QString& about : m_about)
        std::cout << qPrintable(about.section('\t', 0, 0) + ": " + about.section('\t', 1)) << '\n';
    print(header);
}

void Report::add(const QString& engine, const QString& size, const Action& action, int runs,
                 Sample sample)
{
    // The line is already in the list when missesOf() walks through it, and is skipped there as
    // its own partner. Only the pointer to the action is kept, so the action must outlive the
    // report.
    const Line& line = m_lines.emplace_back(Line{engine, size, &action, runs, sample});
    print(line.toText(), missesOf(line).join(", "));
}

QStringList Report::missesOf(const Line& line) const
{
    QStringList misses;
    const auto check = [&](double figure, double limit, const char* unit) {
        if (figure > limit)
            misses.append(QString("over %1 %2").arg(limit).arg(unit));
    };
    check(line.sample.ms, line.action->ms * (line.engine == "sqlite" ? 1 : 2), "ms");
    check(line.sample.statements, line.action->statements, "statements");
    check(line.sample.peakMb, mostMegabytes, "MB");
    // Adds the round trips that a local store does not have: 30 ms with 80 statements become 110
    // ms, which is over the 100 of `clickMs`.
    if (line.action->overLine && line.engine == "sqlite") {
        const double overLine = line.sample.ms + line.sample.statements * roundTripMs;
        if (overLine > clickMs)
            misses.append(QString("%1 ms over a line").arg(overLine, 0, 'f', 0));
    }
    // Looks for the medium line of the same engine and action. If only large was measured there is
    // none, and growth is not judged.
    for (const Line& other : m_lines) {
        if (other.engine != line.engine || other.action != line.action || other.size != "medium"
            || line.size == "medium" || line.action->mayGrow)
            continue;
        // 40 ms on medium and 70 on large give 1.75, which is over 1.5.
        check(line.sample.ms / other.sample.ms, mostGrowth, "times the medium");
        // A count of 0 means that callgrind did not run, so there is nothing to divide.
        if (line.sample.instructions > 0 && other.sample.instructions > 0)
            check(line.sample.instructions / other.sample.instructions, mostGrowth,
                  "times the medium's instructions");
    }
    return misses;
}

void Report::writeTsv(const QString& file) const
{
    QStringList lines;
    for (const QString& about : m_about)
        lines.append("# " + about);
    lines.append(header);
    for (const Line& line : m_lines)
        lines.append(line.toText());
    // writeWholeFile() gives something that counts as true when it has failed.
    if (desktop::writeWholeFile(file, (lines.join('\n') + '\n').toUtf8()))
        throw std::runtime_error("Cannot write " + file.toStdString());
}

} // namespace fondara::bench
