/*
 * Takes the figures of a run and carries them between processes as text. measure() reads the
 * running totals of statistics() before and after the work and gives the difference, while
 * callgrind's counters are cut off by a dump at the same point. The dumps are read later by
 * countedInstructions(), in the process that started the measured one. Once traceStatements() has
 * set its hook, the statements gather in `traced`, which measure() empties at its start and prints
 * at its end.
 */
#include "bench/sample.h"

#include "store/statistics.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <valgrind/callgrind.h>

namespace fondara::bench {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// Not from getrusage(), which would count the peak of the process that started this one.
double peakMb()
{
    QFile status("/proc/self/status");
    if (!status.open(QFile::ReadOnly))
        throw std::runtime_error("The system does not tell the peak memory.");
    // VmHWM is the highest resident memory so far, in kB: 153,600 becomes 150 MB.
    const QRegularExpression kilobytes(R"(VmHWM:\s*(\d+))");
    return kilobytes.match(QString(status.readAll())).captured(1).toDouble() / 1024;
}

struct SentStatement
{
    QString text;
    // The total time of all statements up to this one, not a time of day.
    std::chrono::nanoseconds timeBefore;
};
std::vector<SentStatement> traced;

void printTrace()
{
    for (size_t index = 0; index < traced.size(); ++index) {
        // A statement lasted from its own total to that of the next, and the last one up to the
        // present total. With totals of 0, 2 and 5 ms before the statements and 9 ms now, they
        // took 2, 3 and 4 ms.
        const auto end =
            index + 1 < traced.size() ? traced[index + 1].timeBefore : statistics().time;
        qInfo("%8.2f ms  %s", Milliseconds(end - traced[index].timeBefore).count(),
              qPrintable(traced[index].text));
    }
}

} // namespace

QString Sample::toText() const
{
    return QString::asprintf("%.1f\t%.1f\t%.0f\t%.0f\t%.0f", ms, sqlMs, statements, peakMb,
                             instructions);
}

// Must read the figures in the order in which toText() writes them. They come back rounded, the
// times to a tenth of a millisecond and the rest to whole numbers.
Sample Sample::fromText(const QString& line)
{
    const QStringList cells = line.split('\t');
    if (cells.size() != 5)
        throw std::runtime_error("This is no measurement: " + line.toStdString());
    return {cells[0].toDouble(), cells[1].toDouble(), cells[2].toDouble(), cells[3].toDouble(),
            cells[4].toDouble()};
}

Sample measure(const std::function<void()>& work, std::optional<Moment> since)
{
    const Statistics before = statistics();
    traced.clear();
    // Without a moment of its own, the count starts here rather than with the process.
    if (!since)
        CALLGRIND_ZERO_STATS;
    const Moment started = since.value_or(Moment::clock::now());
    work();
    const Milliseconds time = Moment::clock::now() - started;
    // Comes after the clock is read, so that writing the dump adds nothing to the time, and before
    // the trace, so that printing adds nothing to the count. The dump also sets the counters back
    // to zero for the next measurement. Outside valgrind the request has no effect.
    CALLGRIND_DUMP_STATS;
    printTrace();
    return {.ms = time.count(),
            .sqlMs = Milliseconds(statistics().time - before.time).count(),
            .statements = double(statistics().statements - before.statements),
            .peakMb = peakMb()};
}

std::vector<double> countedInstructions(const QString& outFile)
{
    // Callgrind numbers the dumps that the program asks for; the one at the end has no number.
    const QFileInfo base(outFile);
    std::vector<std::pair<int, double>> dumps;
    const QRegularExpression total(R"(^(?:summary|totals):\s*(\d+))",
                                   QRegularExpression::MultilineOption);
    for (const QFileInfo& dump : base.dir().entryInfoList({base.fileName() + ".*"}, QDir::Files)) {
        QFile file(dump.filePath());
        // A file that cannot be opened gives an empty match, so it ends in the same exception as
        // one without a total.
        const QRegularExpressionMatch found =
            file.open(QFile::ReadOnly) ? total.match(file.readAll()) : QRegularExpressionMatch();
        if (!found.hasMatch())
            throw std::runtime_error("Callgrind's dump cannot be read: "
                                     + dump.filePath().toStdString());
        dumps.emplace_back(dump.suffix().toInt(), found.captured(1).toDouble());
    }
    // Sorts by number, not by name, which would put dump 10 before dump 2.
    std::ranges::sort(dumps);
    std::vector<double> counts;
    for (const auto& [number, count] : dumps)
        counts.push_back(count);
    return counts;
}

void traceStatements()
{
    statistics().beforeStatement = [](const QString& text) {
        traced.push_back({text, statistics().time});
    };
}

// Takes its own copy because each figure sorts the samples anew. The summary may therefore join
// the time of one run with the statements of another. At least one sample is needed, else at()
// throws.
Sample summarise(std::vector<Sample> samples)
{
    const auto ranked = [&](double Sample::*figure, size_t rank) {
        std::ranges::sort(samples, {}, figure);
        return samples.at(rank).*figure;
    };
    // Index 2 of five samples; of four it is the upper of the two in the middle.
    const size_t middle = samples.size() / 2;
    return {.ms = ranked(&Sample::ms, middle),
            .sqlMs = ranked(&Sample::sqlMs, middle),
            .statements = ranked(&Sample::statements, middle),
            .peakMb = ranked(&Sample::peakMb, samples.size() - 1),
            .instructions = ranked(&Sample::instructions, middle)};
}

} // namespace fondara::bench
