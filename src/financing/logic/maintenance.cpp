/*
 * Runs the maintenance as a list of titled steps, from orphaned projects down to the yearly
 * totals. `datenpflege` fetches the list from `steps`, announces a title and then runs that step
 * in its own transaction, so finished steps remain if a later one fails. The order in the list
 * carries meaning: deletions from parent to child, then repairs of the bookings, then sums over
 * the result.
 */
#include "financing/logic/maintenance.h"

#include "accounts/logic/account_sums.h"
#include "accounts/tables/year_rows.h"
#include "base/clock.h"
#include "costs/tables/statements.h"
#include "financing/logic/booking_repair.h"
#include "financing/tables/positions.h"
#include "objects/tables/objects.h"
#include "projects/tables/sections.h"

namespace fondara {

using namespace db;

namespace {

/// `link` names no row of `parent`.
Predicate lacks(const Table& parent, const Column<int>& link)
{
    // A link of zero or less counts as lost without a lookup.
    return link <= 0 || !exists(from(parent).where(parent.keyColumn() == link));
}

void trimTitles(Store& store, const Column<QString>& title, const Predicate& inYears)
{
    const Table& table = *title.relation().baseTable();
    store.update(table, inYears && startsWith(title, " "), {{title, trimmedStart(title)}});
}

void checkProjects(Store& store, Years years)
{
    const Predicate inYears = years.contain(bgprojekte.beginn);
    store.removeOnly(bgprojekte, inYears && lacks(objekte, bgprojekte.obj_id));
    trimTitles(store, bgprojekte.titel, inYears);
    // Fills an end that is still 0 from `fijende`. The test for a positive value keeps the update
    // from touching projects where both are empty.
    store.update(bgprojekte, inYears && bgprojekte.ende == 0 && bgprojekte.fijende > 0,
                 {{bgprojekte.ende, bgprojekte.fijende}});
}

void checkSections(Store& store, Years years)
{
    // The year is that of the section's own beginning, which can differ from its project's.
    const Predicate inYears = years.contain(bgabschnitte.beginn);
    store.removeOnly(bgabschnitte, inYears && lacks(bgprojekte, bgabschnitte.proj_id));
    // Raises a section to the status of its project where it lags behind. A section that is
    // already further on keeps its status.
    store.update(from(bgabschnitte)
                     .join(bgprojekte, bgprojekte.lfdnr == bgabschnitte.proj_id)
                     .where(inYears && bgabschnitte.status < bgprojekte.status),
                 {{bgabschnitte.status, bgprojekte.status}});
    trimTitles(store, bgabschnitte.titel, inYears);
}

void checkPlans(Store& store, Years years)
{
    store.removeOnly(fiplakopf,
                     years.contain(fiplakopf.fstart) && lacks(bgabschnitte, fiplakopf.ba_id));
}

void checkPositions(Store& store, Years years)
{
    // All four amounts must be zero. A position with a proposal alone, or with a correction alone,
    // is kept as long as its plan exists.
    const Predicate isEmpty = fiplapos.vorschlag == Money() && fiplapos.genehmigt == Money()
                              && fiplapos.gebucht == Money() && fiplapos.korrektur == Money();
    store.removeOnly(fiplapos, years.contain(yearOf(fiplapos.datum1))
                                   && (isEmpty || lacks(fiplakopf, fiplapos.fp_id)));
}

void checkYearRows(Store& store, Years years)
{
    // Runs first, so that the rows it adds go through the two checks below as well.
    addProfileYears(store, years.contain(hhj.jahr) && !hhj.geloescht);

    const Predicate inYears = years.contain(hhj_fmag.hhj_id);
    store.removeOnly(hhj_fmag, inYears && lacks(fmag, hhj_fmag.fmag_id));
    // Copies the flag from `fmag` where the two differ, so a second run finds nothing to update.
    store.update(from(hhj_fmag)
                     .join(fmag, fmag.lfdnr == hhj_fmag.fmag_id)
                     .where(inYears && hhj_fmag.auszahlbar != fmag.auszahlbar),
                 {{hhj_fmag.auszahlbar, fmag.auszahlbar}});
}

struct Step
{
    const char* title;
    std::function<void(Store&, Years)> work;
};

/// The rows of statements are checked whatever their year.
template<class Child>
Step statementStep(const char* title, const Child& child)
{
    // The lambda keeps a reference to `child`, so the table must outlive the returned step. The
    // global tables passed in `steps` do; a temporary would not.
    return {title, [&](Store& store, Years) { store.removeOnly(child, lacks(kf, child.kf_id)); }};
}

/// Parents come first, so that what one step deletes makes orphans for the next. A step deletes
/// only the rows that it names, never by ownership: a section of another year stays with its lost
/// project, and the section log keeps every booking, whatever became of its position.
std::vector<Step> steps()
{
    return {
        {"Prüfung Projektverknüpfungen", checkProjects},
        {"Prüfung Bauabschnittsverknüpfung", checkSections},
        {"Prüfung Finanzierungsverknüpfung", checkPlans},
        {"Prüfung Finanzierungspositionen", checkPositions},
        {"Prüfung Buchung Kontenprofil", repairAccountLog},
        {"Prüfung Buchung Bauabschnitt",
         [](Store& store, Years years) {
             // The links must be repaired before `cancelTwins`, which depends on them to find the
             // two halves.
             repairSectionLog(store, years);
             cancelTwins(store, years);
         }},
        {"Prüfung Finanzierungskopf", addMissingPlanBookings},
        statementStep("Prüfung Kostenfestellung Aktionen", kf_aktionen),
        statementStep("Prüfung Kostenfestellung Baumassnahmen", kf_bauma),
        statementStep("Prüfung Kostenfestellung Positionen", kf_positionen),
        statementStep("Prüfung Kostenfestellung Verteiler", kf_verteiler),
        {"Jahreskontencheck", checkYearRows},
        {"Summenbildung KP", sumFmaHhj},
        {"Summenbildung FMAG", sumFmagHhj},
        {"Jahressummenbildung",
         [](Store& store, Years years) { sumHhj(store, years, DeletedYears::Skip); }},
    };
}

} // namespace

void datenpflege(Store& store, Years years, const Progress& progress)
{
    const auto show = [&](const char* text) {
        // The callback is optional, and calling an empty one would throw.
        if (progress)
            progress(text);
    };
    for (const Step& step : steps()) {
        show(step.title);
        // The transaction covers one step, so a later step already sees the committed deletions
        // and repairs of the earlier ones.
        store.transaction([&] { step.work(store, years); });
    }
    show("Datenpflege wurde durchgeführt. Weiter mit bel. Taste...");
}

void dailyDatenpflege(Store& store, const Progress& progress)
{
    // In 2024 this covers 2023 to 2025.
    datenpflege(store, Years::around(Clock::today().year(), 1), progress);
}

} // namespace fondara
