// fondara-bench: makes example installations, and starts itself anew for each action on them, so
// that no measurement inherits memory or caches from the generator or from another action.

#include "bench/report.h"
#include "example/installation.h"
#include "shell/logic/password.h"
#include "shell/ui/session.h"
#include "support/offscreen.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

namespace fondara::bench {

namespace {

// Shared by generate(), which installs with it, and play(), which opens the workstation with it.
// Changing it leaves the installations in a --keep folder with the old one.
constexpr auto passwordOfData = "messen";

void parse(QCommandLineParser& parser)
{
    parser.setApplicationDescription("Times what clerks do all day, in the real windows.");
    parser.addHelpOption();
    parser.addOptions({
        {"engine", "Only sqlite or postgres.", "ENGINE"},
        {"size", "Only medium or large.", "SIZE"},
        {"action", "Only this action.", "NAME"},
        {"runs", "How often each action runs.", "N"},
        {"tsv", "Also writes the table to this file.", "FILE"},
        {"commit", "The commit that is measured, for the report.", "NAME"},
        {"keep",
         "Keeps the installations in this folder and uses those it finds there. One on "
         "PostgreSQL lasts only as long as its server.",
         "DIR"},
        {"play", "Plays the action in this process on a kept installation, as for a profiler.",
         "HOME"},
        {"trace", "With --play: prints each timed statement, and how long it took."},
        {"started", "With --play: the steady clock when the process was started.", "TICKS"},
        {"instructions",
         "Also counts the instructions of each action under valgrind's callgrind, which counts "
         "the same in every run, however busy the machine is."},
    });
    // Needs the QApplication to exist already. On --help or an unknown option process() ends the
    // program by itself, so main() does not get as far as its try block.
    parser.process(*QCoreApplication::instance());
}

/// All of `known`, unless the option names some.
QStringList chosen(const QCommandLineParser& parser, const QString& option, QStringList known)
{
    // An option may be given several times, and each value is checked before anything is removed.
    // A mistyped name thus stops the program instead of silently measuring nothing.
    for (const QString& value : parser.values(option)) {
        if (!known.contains(value))
            throw std::runtime_error(qPrintable("--" + option + " takes " + known.join(", ")));
    }
    // Removing from `known`, rather than collecting the values, keeps the order of `known` and
    // drops duplicates: "--size large --size medium" still gives medium, then large.
    if (parser.isSet(option))
        known.removeIf([&](const QString& one) { return !parser.values(option).contains(one); });
    return known;
}

// The pointers lead into the list behind actions(), and Report keeps them too, so that list must
// not change while a report lives. `names` has the same order as the list, which lets an index in
// one serve for the other.
std::vector<const Action*> chosenActions(const QCommandLineParser& parser)
{
    QStringList names;
    for (const Action& action : actions())
        names.append(action.name);
    std::vector<const Action*> found;
    for (const QString& name : chosen(parser, "action", names))
        found.push_back(&actions()[names.indexOf(name)]);
    return found;
}

// Text that is no number reads as 0 and is raised to 1, so the loops that collect samples are
// asked for at least one run.
int runsOf(const QCommandLineParser& parser, const Action& action)
{
    return parser.isSet("runs") ? std::max(1, parser.value("runs").toInt()) : action.runs;
}

// The other end of playOnce(): it writes one line for each sample to the standard output, which
// the parent reads back with Sample::fromText(). Without --action it plays the first of the known
// actions.
void play(const QCommandLineParser& parser)
{
    if (parser.isSet("trace"))
        traceStatements();
    const Action& action = *chosenActions(parser).front();
    // The ticks are those that playOnce() wrote from the same clock, so the time to load the
    // process counts as well. Started by hand without them, the count begins here.
    const Moment started = parser.isSet("started")
                               ? Moment(Moment::duration(parser.value("started").toLongLong()))
                               : Moment::clock::now();
    const Job job{{parser.value("play"), passwordOfData}, runsOf(parser, action), started};
    WindowDriver ui;
    for (const Sample& sample : action.play(ui, job))
        std::cout << qPrintable(sample.toText()) << '\n';
    // A start that finds a user still logged on reorganises the data.
    if (ui.app().nApplPhase == StartPhase::Running)
        ui.run([&] { endProgram(ui.desk()); });
}

/// The samples of one process that plays `action`, started by `program` with `arguments` before
/// its own.
std::vector<Sample> playOnce(const Action& action, const QString& home, int runs,
                             const QString& program = QCoreApplication::applicationFilePath(),
                             QStringList arguments = {})
{
    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With arguments, `program` is a wrapper such as valgrind: its own options come first, then
    // the path of this program, then what this program is to read. Without them `program` is this
    // one, and its path must not appear among the arguments.
    if (!arguments.isEmpty())
        arguments.append(QCoreApplication::applicationFilePath());
    arguments.append({"--play", home, "--action", action.name, "--runs", QString::number(runs),
                      "--started",
                      QString::number(Moment::clock::now().time_since_epoch().count())});
    player.start(program, arguments);
    // Waits without a time limit, as a run on large data or under callgrind may take long. A
    // player that did not start, crashed or caught an exception ends up here; its own message has
    // already gone to the forwarded error channel.
    if (!player.waitForFinished(-1) || player.exitStatus() != QProcess::NormalExit
        || player.exitCode() != 0)
        throw std::runtime_error(action.name.toStdString() + " has failed.");
    std::vector<Sample> samples;
    // Trimming drops the last line break, which would otherwise give an empty line that fromText()
    // refuses. A player that printed no sample fails there too.
    for (const QString& line : QString(player.readAll()).trimmed().split('\n'))
        samples.push_back(Sample::fromText(line));
    return samples;
}

/// How many runs are counted: the count is the same in each, so three suffice.
constexpr int countedRuns = 3;

/// The median count of instructions per run, played under callgrind.
double countInstructions(const Action& action, const QString& home, int runs)
{
    runs = std::min(runs, countedRuns);
    std::vector<double> counts;
    // One process may give all the runs or only one of them. With three runs wanted, an action
    // that takes a process for each goes round three times, the others once.
    while (std::ssize(counts) < runs) {
        // A new folder in each round, since countedInstructions() reads every numbered dump beside
        // `outFile` and would otherwise count those of earlier processes again.
        const QTemporaryDir dumps;
        const QString outFile = dumps.filePath("callgrind.out");
        const std::vector<Sample> samples =
            playOnce(action, home, runs, "valgrind",
                     {"--tool=callgrind", "--quiet", "--callgrind-out-file=" + outFile});
        const std::vector<double> counted = countedInstructions(outFile);
        // Each measure() leaves one sample and asks for one dump, so the two numbers must agree
        // before the counts can stand for the runs.
        if (counted.size() != samples.size())
            throw std::runtime_error(action.name.toStdString()
                                     + ": callgrind has not counted each run.");
        counts.insert(counts.end(), counted.begin(), counted.end());
    }
    std::ranges::sort(counts);
    // Of three sorted counts this is the one at index 1; of two it is the higher.
    return counts.at(counts.size() / 2);
}

// Starts processes until there are enough samples: for five runs, one process if the action
// repeats itself within it, five if each gives a single sample. The instructions come from
// processes of their own, because callgrind slows a program down far too much for its times to be
// of use.
Sample timeAction(const Action& action, const QString& home, int runs, bool countToo = false)
{
    std::vector<Sample> samples;
    while (std::ssize(samples) < runs)
        std::ranges::move(playOnce(action, home, runs), std::back_inserter(samples));
    Sample summary = summarise(samples);
    if (countToo)
        summary.instructions = countInstructions(action, home, runs);
    return summary;
}

/// Ends with the first start of a day, which compacts the store and gathers its statistics.
void generate(const QString& home, const QString& engine, const QString& size)
{
    setup::Target target{.programFolder = home};
    if (engine == "postgres") {
        const QString host = qEnvironmentVariable("FONDARA_TEST_SERVER");
        if (host.isEmpty())
            throw std::runtime_error("There is no PostgreSQL server: use scripts/bench.");
        // The size names the schema, so the medium and the large installation lie side by side in
        // one database.
        target.server = {
            .host = host, .database = "postgres", .user = "fondara", .programSchema = size};
    }
    const Sample cost = measure([&] {
        *example::install(target, passwordOfData,
                          size == "large" ? example::Size::Large : example::Size::Medium);
    });
    // Goes to the error channel, so the standard output keeps to the report's table.
    std::cerr << qPrintable(QString("(%1 %2 was generated in %3 s)\n")
                                .arg(engine, size)
                                .arg(cost.ms / 1000, 0, 'f', 1));
    // Played for its effect on the data, and the sample is dropped. It relies on actions() holding
    // an action of this name.
    timeAction(*std::ranges::find(actions(), "maintenance", &Action::name), home, 1);
}

void timeAll(const QCommandLineParser& parser)
{
    const QStringList engines = chosen(parser, "engine", {"sqlite", "postgres"});
    // Medium comes before large whatever the order on the command line. Report::missesOf() needs
    // that, as it compares a line only with those added before it.
    const QStringList sizes = chosen(parser, "size", {"medium", "large"});
    const std::vector<const Action*> wanted = chosenActions(parser);
    // Deletes its folder, with the installations in it, when this function ends. With --keep they
    // lie elsewhere and stay.
    const QTemporaryDir temporary;
    const QDir folder(parser.isSet("keep") ? parser.value("keep") : temporary.path());

    Report report(parser.value("commit"));
    for (const QString& engine : engines) {
        for (const QString& size : sizes) {
            const QString home = folder.absoluteFilePath(engine + '-' + size);
            // The folder's existence alone decides, so a kept installation is measured as earlier
            // actions have left it.
            if (!QFileInfo::exists(home))
                generate(home, engine, size);
            for (const Action* action : wanted) {
                const int runs = runsOf(parser, *action);
                report.add(engine, size, *action, runs,
                           timeAction(*action, home, runs, parser.isSet("instructions")));
            }
        }
    }
    // Written once all actions are through. If one throws, there is no file, but the lines printed
    // until then remain.
    if (parser.isSet("tsv"))
        report.writeTsv(parser.value("tsv"));
}

} // namespace

} // namespace fondara::bench

int main(int argc, char** argv)
{
    using namespace fondara;
    paintOffscreen();
    // Set before the application exists, because Qt reads these rules when it starts up. Only
    // warnings of the default category are muted; the trace uses qInfo() and still appears.
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QApplication application(argc, argv);
    QCommandLineParser parser;
    bench::parse(parser);
    // Stands ahead of both branches, since the process that generates and the one that plays each
    // come through here.
    password::setCost(password::Cost::Minimal);
    try {
        parser.isSet("play") ? bench::play(parser) : bench::timeAll(parser);
        return EXIT_SUCCESS;
    } catch (const std::exception& fault) {
        std::cerr << fault.what() << '\n';
        // playOnce() in the parent process takes any exit code but 0 as a failed action.
        return EXIT_FAILURE;
    }
}
