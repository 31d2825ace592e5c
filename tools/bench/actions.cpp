// The project list stays on all projects wherever an action does not say otherwise: that is how
// the program starts, and the dearest case.

#include "bench/actions.h"

#include "accounts/logic/account_tree.h"
#include "accounts/tables/account.h"
#include "base/clock.h"
#include "base/tree_key.h"
#include "bench/projects.h"
#include "costs/tables/statements.h"
#include "evaluations/logic/snapshots.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/reports.h"
#include "example/installation.h"
#include "financing/tables/bookings.h"
#include "financing/tables/positions.h"
#include "framework/desk.h"
#include "objects/tables/structure.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "projects/logic/project_tree.h"
#include "projects/tables/project_views.h"
#include "shell/logic/regional_tree.h"
#include "shell/tables/protocols.h"

namespace fondara::bench {

using namespace db;

namespace {

// Throws rather than returning, so an action that did not do its work yields no samples at all.
// `what` states the expected condition, since it completes the sentence in the message.
void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(std::string("It is not so that ") + what);
}

const Cursor& projectList(WindowDriver& ui)
{
    return ui.app().workspace().openUnread(projektev);
}

void chooseProject(WindowDriver& ui, int project)
{
    // The list's page has to be in front before its grid can be clicked. The key is turned into a
    // row position through the program's own cursor, so the click meets the project wherever it is
    // sorted.
    ui.turnTo("Page1");
    ui.clickCell("grdprojekte", projectList(ui).positionOfKey(project));
}

/// Each run gets a project of its own, which `add` makes, and starts on its details page.
std::vector<Sample> onNewProjects(WindowDriver& ui, const Job& job, int (*add)(Store&),
                                  Sample (*run)(WindowDriver&))
{
    std::vector<int> projects(job.runs);
    // The generator owns the store through a shared pointer, because std::ranges::generate takes
    // only copyable functions and a unique pointer would make the lambda move-only. The store goes
    // with the lambda at the end of this statement, before the program starts.
    std::ranges::generate(projects,
                          [add, data = std::shared_ptr(example::openData(job.workstation.home))] {
                              // Each project is added in a transaction of its own.
                              return data->transaction([&] { return add(*data); });
                          });
    startWorkstation(ui, job.workstation, true);
    std::vector<Sample> samples;
    for (const int project : projects) {
        // Choosing the project and opening its details stay outside the sample; `run` decides
        // itself which part it measures.
        chooseProject(ui, project);
        ui.turnTo("Page2");
        samples.push_back(run(ui));
        // The next round clicks in the project list again, so `run` has to leave the project form
        // in front, whatever it opened.
        require(ui.formName() == "frmProjVerw", "the form has closed");
    }
    return samples;
}

/// The installation's password hash is one that costs nothing.
std::vector<Sample> start(WindowDriver& ui, const Job& job)
{
    // One sample, whatever `job.runs` says, as the program is started just once per call.
    const Sample sample =
        measure([&] { startWorkstation(ui, job.workstation, true); }, job.processStart);
    require(!ui.cell("grdprojekte", 0, "Projekt").isEmpty(), "the list shows projects");
    return {sample};
}

std::vector<Sample> treeClick(WindowDriver& ui, const Job& job)
{
    startWorkstation(ui, job.workstation, true);
    // One parish more than there are runs: for 31 runs 32 are read, the first is clicked
    // unmeasured and the other 31 give a sample each. With fewer parishes there are fewer samples,
    // but there must be at least one for front().
    const std::vector<int> parishes = ui.app().data().values(
        from(ebene4).orderBy({ebene4.e3_id, ebene4.lfdnr}).limit(job.runs + 1), ebene4.lfdnr);
    const auto click = [&](int parish) {
        ui.clickNode("objtree", regionKey(RegionLevel::Kirchengemeinde, parish));
    };
    click(parishes.front());
    std::vector<Sample> samples;
    for (const int parish : std::span(parishes).subspan(1)) {
        samples.push_back(measure([&] { click(parish); }));
        // Looks at the first row only, so each parish read here needs at least one project. A list
        // still showing the parish before fails.
        require(projectList(ui).rowAt(0)[projektev.strue_id] == parish, "the list has followed");
    }
    return samples;
}

std::vector<Sample> openProject(WindowDriver& ui, const Job& job)
{
    startWorkstation(ui, job.workstation, true);
    std::vector<Sample> samples;
    for (int run = 0; run < job.runs; ++run) {
        // Only a project other than the last one is recomputed.
        chooseProject(ui, example::firstProject + 1);
        // Turning the page, not just choosing the row, opens the other project. Without it the
        // second round would find `firstProject` still the last one opened and measure a turn that
        // recomputes nothing.
        ui.turnTo("Page2");
        chooseProject(ui, example::firstProject);
        samples.push_back(measure([&] { ui.turnTo("Page2"); }));
        require(ui.isVisible("grdvfiplapos"), "the first plan shows");
    }
    return samples;
}

std::vector<Sample> approvePlan(WindowDriver& ui, const Job& job)
{
    return onNewProjects(ui, job, addProjectInPlanning, [](WindowDriver& ui) {
        // The plan's number is taken while its project is open, for the count after the form has
        // been left.
        const int plan = ui.app().nFpId;
        ui.click("cbAktFi");
        const Sample sample = measure([&] {
            ui.choose("Frmog1", "Genehmigung");
            // The expected box is named before the button that raises it, because the question
            // comes up while the click is still being handled.
            ui.expectBox("genehmigt werden?", Answer::Yes).toolbar("cmd_save");
            ui.toolbar("cmd_cancel");
        });
        // Counts only approvals of this plan. The project is new and used for one run, so the
        // bookings of other runs cannot make up the number.
        const Predicate isApproval =
            bpktoprofil.fp_id == plan && bpktoprofil.art_id == Buchungsart::Genehmigung;
        require(ui.app().data().count(bpktoprofil, isApproval) == positionsOfPlan,
                "all positions are approved");
        return sample;
    });
}

std::vector<Sample> saveBooking(WindowDriver& ui, const Job& job)
{
    return onNewProjects(ui, job, addPaidProject, [](WindowDriver& ui) {
        Store& data = ui.app().data();
        ui.clickCell("grdvfiplapos", 0);
        ui.click("cbBuNeu");
        // The highest number belongs to the booking that "cbBuNeu" has just created; it is read
        // before saving and identifies the booking in the check below.
        const int booking = data.value(from(bpba).orderBy({descending(bpba.lfdnr)}), bpba.lfdnr);
        const auto& accounts = ui.control<QComboBox>("cbTKTO");
        // Takes the next account in the box and wraps at the end: with four entries and the last
        // one chosen, (3 + 1) % 4 gives 0, the first. With nothing chosen the index is -1, which
        // gives the first as well. It takes two entries for the account to change.
        ui.choose("cbTKTO", accounts.itemText((accounts.currentIndex() + 1) % accounts.count()));
        ui.fill("txtBetrag", "100");
        const Sample sample = measure([&] {
            ui.toolbar("cmd_save");
            ui.toolbar("cmd_cancel");
        });
        require(data.count(bpktoprofil, bpktoprofil.buid == booking) == 3,
                "the repayment has reached the other account");
        return sample;
    });
}

/// The payable profile with the most bookings this year.
int busiestProfile(Store& data)
{
    // value() takes the first row, so the sorting decides. Profiles with equally many bookings are
    // ordered by number, so that the same data gives the same profile each time.
    return data.value(
        from(bpktoprofil)
            .join(ktoprofil, ktoprofil.lfdnr == bpktoprofil.kp_id)
            .where(ktoprofil.auszahlbar && bpktoprofil.hhj_id == Clock::today().year())
            .groupBy({bpktoprofil.kp_id})
            .orderBy({descending(countRows()), bpktoprofil.kp_id}),
        bpktoprofil.kp_id);
}

/// Three sections with twelve positions, one of them repaid in part.
std::vector<Sample> bookStatement(WindowDriver& ui, const Job& job)
{
    return onNewProjects(ui, job, addProjectToSettle, [](WindowDriver& ui) {
        Store& data = ui.app().data();
        const int statement =
            data.value(from(kf).where(kf.proj_id == ui.app().nProjektId), kf.lfdnr);
        // As the clerk opens it: from the project's tree, through the main window.
        ui.clickNode("projtree", projectKey(ProjectLevel::Kostenfeststellung, 0));
        ui.toolbar("cmd_edit");
        require(ui.formName() == "frmKF" && ui.app().nKfId == statement, "the statement is open");
        ui.turnTo("pgPositionen");
        ui.fillCell("grdProjFpp", 0, "tatsächliche Einnahmen", "900");
        // Leaves the cell, so that the amount is entered before the measured save begins.
        ui.press("Tab");
        // The highest booking number before the save. If it is 57, the check below looks only at
        // bookings from 58 on, and repayments that were there before do not count.
        const int booked = data.value(from(bpba), maximum(bpba.lfdnr));
        const Sample sample = measure([&] {
            ui.expectBox("gültig gebucht werden?", Answer::Yes).toolbar("cmd_save");
            ui.toolbar("cmd_cancel");
        });
        require(data.find(kf, statement).value()[kf.gueltig], "the statement is valid");
        // Three sections with four positions each, so twelve rows must carry this statement's
        // number.
        require(data.count(kf_positionen, kf_positionen.kf_id == statement) == 3 * 4,
                "every position is frozen");
        require(data.count(bpba, bpba.art_id == Buchungsart::Rueckzahlung && bpba.lfdnr > booked)
                    == 1,
                "the repayment is booked");
        return sample;
    });
}

std::vector<Sample> accountWindow(WindowDriver& ui, const Job& job)
{
    // The store opened here is a temporary and closes at the end of the statement, before the
    // program starts. The search for the profile is therefore in no sample.
    const int profile = busiestProfile(*example::openData(job.workstation.home));
    startWorkstation(ui, job.workstation, true);
    std::vector<Sample> samples;
    for (int run = 0; run < job.runs; ++run) {
        // The sample covers opening the window, finding the profile in the tree and showing its
        // bookings. The window is closed again outside it, so that each run opens it anew.
        samples.push_back(measure([&] {
            ui.open("ktoverw");
            ui.clickNode("oletree", accountKey(AccountLevel::Profile, profile));
            ui.turnTo("Page2");
        }));
        require(!ui.cell("Grdbpktoprofilv", 0, "Betrag").isEmpty(), "bookings show");
        ui.toolbar("cmd_cancel");
    }
    return samples;
}

/// The first start of a day, up to its log-in dialog.
std::vector<Sample> maintenance(WindowDriver& ui, const Job& job)
{
    // Sets the date of the last start back by a day, which makes the coming start the first one of
    // today. The empty predicate matches every row.
    example::openData(job.workstation.home)
        ->update(applstart, Predicate(), {{applstart.datum, Clock::today().addDays(-1)}});
    const Sample sample = measure([&] { launchWorkstation(ui, job.workstation); });
    // The date was yesterday's just before, so today's can only have been written by the start
    // that was measured.
    require(ui.app().data().any(applstart, applstart.datum == Clock::today()),
            "the reorganisation has run");
    return {sample};
}

/// From "Ausführen" on the project list's print form to the first page of the preview painted.
std::vector<Sample> printPreview(WindowDriver& ui, const Job& job)
{
    startWorkstation(ui, job.workstation, true);
    std::vector<Sample> samples;
    for (int run = 0; run < job.runs; ++run) {
        ui.toolbar("cmd_print");
        ui.click("Option1");
        samples.push_back(measure([&] {
            ui.click("cmdAusfuehren");
            // grab() renders the widget at once. Without it the sample could end before the page
            // has been painted, as Qt otherwise paints when the event loop gets to it.
            ui.widget("pageView").grab();
        }));
        require(ui.text("lblSeite").startsWith("Seite 1 von"), "the preview shows the first page");
        ui.press("Esc");
        ui.press("Esc");
    }
    return samples;
}

/// The standard definition of `type`, run as the print command runs it, up to the print form.
std::vector<Sample> runStandard(WindowDriver& ui, const Job& job, int type,
                                const Assignments& changed = {})
{
    // This row is read before `changed` is written, so it keeps the old values that are put back
    // at the end.
    const auto definition = ui.app().data().first(
        sysabfragen, sysabfragen.standard && sysabfragen.abfr_id == Auswertungstyp(type));
    require(definition.has_value(), "a standard definition is there");
    if (!changed.empty())
        ui.app().data().update(sysabfragen, definition->key(), changed);
    // Boxes that nobody announced must not stop the run: one that offers No gets No, and any other
    // gets Ok.
    ui.answerOtherBoxes([](const QString&, std::vector<Answer> answers) {
        return std::ranges::count(answers, Answer::No) > 0 ? Answer::No : Answer::Ok;
    });
    ui.open("auswverw");
    std::vector<Sample> samples;
    for (int run = 0; run < job.runs; ++run) {
        ui.clickNode("abfrgtv", treeKey(5, definition->key()));
        samples.push_back(measure([&] { ui.click("cmdDrucken"); }));
        require(ui.formName() == "sysreports", "the result is printed");
        // Closes the print form, so that the next round can click in the evaluation tree again.
        ui.press("Esc");
    }
    // The installation is kept for the other actions.
    if (!changed.empty()) {
        Assignments before;
        // Only the changed fields are put back, each with its value from the row read at the
        // start. They may differ in type, hence the untyped assignment.
        for (const Assignment& value : changed)
            before.push_back(Assignment::untyped(*value.field, definition->value(*value.field)));
        ui.app().data().update(sysabfragen, definition->key(), before);
    }
    return samples;
}

// The type is a template argument so that evaluate<1> to evaluate<7> have the same signature as
// the other actions and fit into the table below.
template<int type>
std::vector<Sample> evaluate(WindowDriver& ui, const Job& job)
{
    startWorkstation(ui, job.workstation, true);
    return runStandard(ui, job, type);
}

/// Type 1 over a period that ended yesterday, which reads yesterday's snapshot back.
std::vector<Sample> evaluatePast(WindowDriver& ui, const Job& job)
{
    startWorkstation(ui, job.workstation, true);
    const QDate yesterday = Clock::today().addDays(-1);
    // Writes the snapshot only when its file is missing, and outside the samples, which are to
    // show the reading and not the writing.
    if (!QFile::exists(snapshotFile(ui.app().pfad(Pfad::Archive), yesterday, 1)))
        ui.act([&] { ui.app().steps.saveAuswerteDats(ui.app(), yesterday); });
    // The period begins on 1 January of the year before yesterday's year. Run on 1 January,
    // yesterday is 31 December of the old year, so the period covers that year and the whole one
    // before it.
    return runStandard(
        ui, job, 1,
        {{sysabfragen.azrvon, QDate(yesterday.year() - 1, 1, 1)}, {sysabfragen.azrbis, yesterday}});
}

/// The standard definition of type 1 exported with the standard template, to a closed file.
std::vector<Sample> exportWorkbook(WindowDriver& ui, const Job& job)
{
    startWorkstation(ui, job.workstation, true);
    const auto definition = ui.app().data().first(
        sysabfragen, sysabfragen.standard && sysabfragen.abfr_id == Auswertungstyp(1));
    require(definition.has_value(), "a standard definition is there");
    ui.answerOtherBoxes([](const QString&, std::vector<Answer> answers) {
        return std::ranges::count(answers, Answer::No) > 0 ? Answer::No : Answer::Ok;
    });
    ui.open("auswverw");
    ui.clickNode("abfrgtv", treeKey(5, definition->key()));
    // The export form is opened once and serves all runs; the loop only presses its button.
    ui.press("Ctrl+E");
    require(ui.formName() == "export", "the export form is open");
    const QDir folder(ui.app().pfad(Pfad::Local) + "Excel-Auswertung");
    std::vector<Sample> samples;
    for (int run = 0; run < job.runs; ++run) {
        // Removes the file of the run before, so that each run writes a new one; in the first
        // round there may be none, which does no harm. A title "Alle Projekte" gives
        // "AWT1_Alle_Projekte.xlsx". Trimming comes first, or spaces at the ends would turn into
        // underscores.
        QFile::remove(folder.filePath(
            "AWT1_" + (*definition)[sysabfragen.titel].trimmed().replace(' ', '_') + ".xlsx"));
        samples.push_back(measure([&] { ui.click("cmdAusfuehren"); }));
        require(!folder.entryList({"AWT1_*.xlsx"}).isEmpty(), "the workbook is written");
    }
    return samples;
}

/// The project list's standard layout over all projects into a PDF file.
std::vector<Sample> printPdf(WindowDriver& ui, const Job& job)
{
    startWorkstation(ui, job.workstation, true);
    const std::optional<Row> standard =
        ui.app().data().first(applreps, applreps.rep_id == 20 && applreps.rep_sta == true);
    require(bool(standard), "the project list has a standard layout");
    const QString file = (*standard)[applreps.rep_file].trimmed();
    // The extension is added only where it is missing, in whatever case: "liste" becomes
    // "liste.FRX", while "liste.frx" stays as it is. The layout is read once, outside the samples.
    const Result<report::Layout> layout = report::readLayout(
        report::findLayoutFile(ui.app().pfad(Pfad::Reports),
                               file.endsWith(".FRX", Qt::CaseInsensitive) ? file : file + ".FRX"));
    require(bool(layout), "its layout can be read");
    const QString pdf = ui.app().pfad(Pfad::Local) + "projektliste.pdf";
    std::vector<Sample> samples;
    for (int run = 0; run < job.runs; ++run) {
        int pages = 0;
        samples.push_back(measure([&] {
            // The rows come from the cursor that the program has open under the layout's alias. No
            // node of the tree was clicked, so it still holds all projects.
            const report::CursorRows rows(*ui.app().workspace().find(layout->alias));
            report::PrintData data{.rows = &rows, .workspace = &ui.app().workspace()};
            data.set("pdDate", Clock::today());
            data.set("pcDruckInfo", QString());
            report::ReportRun printing(*layout, data);
            pages = *report::writePdf(printing, pdf);
        }));
        // The PDF keeps its name from run to run, so its size alone could be that of an earlier
        // one; the page count comes from this run.
        require(pages > 1 && QFileInfo(pdf).size() > 0, "the list is printed");
    }
    return samples;
}

/// Yesterday's snapshot, as the Extras menu writes it.
std::vector<Sample> snapshot(WindowDriver& ui, const Job& job)
{
    startWorkstation(ui, job.workstation, true);
    std::vector<Sample> samples;
    for (int run = 0; run < job.runs; ++run)
        samples.push_back(measure([&] {
            // Calls the step directly and, unlike evaluatePast, without looking whether the file
            // is already there, so that the writing itself is measured.
            ui.act([&] { ui.app().steps.saveAuswerteDats(ui.app(), Clock::today().addDays(-1)); });
        }));
    return samples;
}

} // namespace

// The table is built at the first call and then kept, so the reference stays valid until the
// program ends. Rows that stop after `mayGrow` leave `overLine` at its default.
const std::vector<Action>& actions()
{
    // clang-format off
    static const std::vector<Action> all{
        // name            play           runs  ms      statements  mayGrow  overLine
        {"start",          start,          5,    1'000, 300,        true},
        {"tree_click",     treeClick,     31,       50,  15,        false,   true},
        {"open_project",   openProject,   15,      100,  80,        false,   true},
        {"approve_plan",   approvePlan,   15,      150, 200,        false,   true},
        {"save_booking",   saveBooking,   15,      100, 100,        false,   true},
        {"book_statement", bookStatement,  9,      200, 150,        false,   true},
        {"account_window", accountWindow,  9,      200,  80,        true},
        {"maintenance",    maintenance,    3,   15'000, 500,        true},
        {"evaluate_1",     evaluate<1>,    3,    2'000, 300,        true},
        {"evaluate_2",     evaluate<2>,    3,    2'000, 300,        true},
        {"evaluate_3",     evaluate<3>,    3,    2'000, 300,        true},
        {"evaluate_4",     evaluate<4>,    3,    2'000, 300,        true},
        {"evaluate_5",     evaluate<5>,    3,    2'000, 300,        true},
        {"evaluate_6",     evaluate<6>,    3,    2'000, 300,        true},
        {"evaluate_7",     evaluate<7>,    3,    2'000, 300,        true},
        {"evaluate_past",  evaluatePast,   3,    2'000, 300,        true},
        {"export",         exportWorkbook, 3,    3'000, 100,        true},
        {"snapshot",       snapshot,       1,    5'000, 100,        true},
        {"print_preview",  printPreview,   5,    1'000, 100,        true},
        {"print_pdf",      printPdf,       3,   10'000, 100,        true},
    };
    // clang-format on
    return all;
}

} // namespace fondara::bench
