/*
 * Lays out a grid of amounts and buttons once, when the window is built, and leaves everything
 * that changes to small functions. These look at the current level, the current rows of the shared
 * cursors and the ids on the App whenever they are evaluated, so nothing has to be pushed into the
 * panel when the node changes. One table of totals gives the columns for the headings and for the
 * lines of project, section and plan. The buttons hand their work to the window, its list page or
 * its detail commands.
 */
#include "projects/ui/main_window/project_header.h"

#include "financing/panels/objektkopf.h"
#include "financing/tables/plans.h"
#include "framework/forms.h"
#include "projects/tables/sections.h"
#include "projects/ui/main_window/level_columns.h"
#include "projects/ui/main_window/projverw.h"

#include <QGridLayout>

namespace fondara {

using namespace db;
using enum ProjectLevel;

namespace {

// The values are the row numbers in the grid, so their order is the order on the screen.
enum Line { Headings, ProjectLine, SectionLine, PlanLine };

struct Total
{
    const char* heading;
    // The last part of a box's name: "txt", the line's prefix "Ba" and "Soll" give "txtBaSoll".
    const char* name;
    bool isAlwaysSigned; ///< red when negative also for a section or a plan
};
// The order must match that of amountsOf and amountsOfPlan, because heading and amount meet only
// through their index.
constexpr Total totals[] = {{"Sollkosten", "Soll", false},
                            {"Istkosten", "Ist", false},
                            {"res.+genehmigt", "Genehmigt", false},
                            {"korrigiert", "Korrigiert", true},
                            {"finanziert", "Finanziert", true},
                            {"gebucht", "Gebucht", false},
                            {"offen", "Offen", false}};
// With seven totals this is 8: column 0 has the buttons on the left, 1 to 7 the amounts, and 8
// what stands on the right.
constexpr int lastColumn = std::size(totals) + 1;

/// In the order of `totals`; one that is not set has no box.
using Amounts = std::array<Expr<Money>, std::size(totals)>;

Amounts amountsOf(const TotalsTable& t)
{
    // The correction is shown with its sign turned, so a stored 200 appears as -200. Only the open
    // amount is rounded to units.
    return {t.sollkosten,
            t.istkosten,
            t.genehmigt,
            -t.korrigiert,
            t.finanziert(),
            t.gebucht,
            roundedToUnits(t.offen())};
}

Amounts amountsOfPlan()
{
    const Fiplakopf& p = fiplakopf;
    // A plan has no costs, so the first two stay unset and their columns empty. A binding amount
    // of 1000 with a correction of 200 gives 1000, -200 and 800 in columns 3 to 5.
    return {Expr<Money>(),
            Expr<Money>(),
            bindingAmountOfPlan(),
            -p.korrektur,
            bindingAmountOfPlan() - p.korrektur,
            p.gebucht,
            p.finanziert() - p.gebucht};
}

// The functions given to the controls capture this panel, and through it the window, so both must
// outlive the controls.
class TotalsPanel : public QWidget
{
public:
    explicit TotalsPanel(ProjVerw& window);

private:
    void addHeadings();
    void addAmounts(Line line, const QString& prefix, const Cursor& rows, const Amounts& amounts,
                    const Rule& isShown);
    void addProjectLine();
    void addSectionLine();
    void addPlanLine();
    void addNeed();
    void place(Line line, int column, QWidget& control);
    void keepRoomFor(Line line, const QWidget& tallest);

    // Asked anew each time and not kept, so that the rules follow the node that is current now.
    ProjectLevel level() const { return m_window.details().level(); }
    Rule mayCreate() const;

    ProjVerw& m_window;
    App& m_app;
    ProjectCursors& m_cursors;
    QGridLayout& m_grid;
};

TotalsPanel::TotalsPanel(ProjVerw& window)
    : m_window(window)
    , m_app(window.app())
    , m_cursors(window.cursors())
    , m_grid(*new QGridLayout(this))
{
    m_grid.setContentsMargins({});
    m_grid.setHorizontalSpacing(6);
    m_grid.setVerticalSpacing(3);
    // The outer columns have a width of their own, so that the amounts stand still at any level.
    const int digit = fontMetrics().horizontalAdvance(u'0');
    m_grid.setColumnMinimumWidth(0, 28 * digit);
    m_grid.setColumnMinimumWidth(lastColumn, 32 * digit);

    addHeadings();
    addProjectLine();
    addNeed();
    addSectionLine();
    addPlanLine();
}

void TotalsPanel::place(Line line, int column, QWidget& control)
{
    // Ignoring the width hint keeps a long caption from widening its column; the widths come from
    // the column minimums and stretches alone.
    control.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_grid.addWidget(&control, line, column);
}

/// A hidden line keeps its room, or the tree would move under the pointer from node to node. Only
/// the project's node gives it up, which has three grids to show.
void TotalsPanel::keepRoomFor(Line line, const QWidget& tallest)
{
    // The strut is one pixel wide and shares column 1 with the first amount, behind which it is
    // lowered. Its height is taken once, when the panel is built. The condition relies on the
    // order of ProjectLevel: the levels after Projekt keep the room.
    Panel& strut = panel({}, VBox{}).visibleIf([this] { return level() > Projekt; });
    strut.setFixedSize(1, tallest.sizeHint().height());
    m_grid.addWidget(&strut, line, 1, Qt::AlignLeft);
    strut.lower();
}

void TotalsPanel::addHeadings()
{
    for (int column = 1; const Total& total : totals) {
        Label& heading = label(total.heading).colour([] { return colours::mutedText; });
        heading.setAlignment(Qt::AlignRight | Qt::AlignBottom);
        heading.setIndent(4);
        place(Headings, column, heading);
        // Wide enough for nine digits before the comma, whatever amount is shown.
        m_grid.setColumnMinimumWidth(column, fontMetrics().horizontalAdvance("000.000.000,00"));
        // The column number moves on here, so this has to remain its last use in the loop.
        m_grid.setColumnStretch(column++, 1);
    }
    place(Headings, lastColumn, label({})); // a column without anything would lose its spacing
}

void TotalsPanel::addAmounts(Line line, const QString& prefix, const Cursor& rows,
                             const Amounts& amounts, const Rule& isShown)
{
    for (size_t index = 0; index < amounts.size(); ++index) {
        // A copy, since the function below outlives the array it comes from. The cursor is
        // captured by reference instead, so that the box shows whichever row is current later.
        const Expr<Money> amount = amounts[index];
        if (!amount.isSet())
            continue;
        const auto value = [&rows, amount] { return amount.evaluate(rows.row()).as<Money>(); };
        InputBox& box = whgBox("txt" + prefix + totals[index].name, value, masks::amount);
        if (line != ProjectLine && !totals[index].isAlwaysSigned)
            box.colour([] { return colours::text; });
        box.setAccessibleName(totals[index].heading);
        place(line, int(index) + 1, box.visibleIf(isShown).evenInViewMode());
    }
}

Rule TotalsPanel::mayCreate() const
{
    // Both are needed: the user's right to create, and a page that allows it. The details page
    // allows it in any case, the list page decides for itself.
    return [this] { return m_app.getUserRight(Right::New) && m_window.newRights(); };
}

void TotalsPanel::addProjectLine()
{
    constexpr int withoutRecomputing = 2;
    // On the details page a current project is enough; on the list the user needs the right to
    // edit too, as in ProjVerw::edit.
    const auto mayEdit = [this] {
        return m_cursors.projects.hasRow()
               && (m_window.showsDetails() || m_app.getUserRight(Right::EditProject));
    };
    const auto edit = [this] { m_window.editProject(withoutRecomputing); };
    place(ProjectLine, 0, button("cbProjekt", "Projekt", edit).enabledIf(mayEdit));
    addAmounts(ProjectLine, "Proj", m_cursors.projects, amountsOf(bgprojekte), {});

    const auto showObject = [this] { m_window.list().posInObjTree(m_app.nObjId); };
    Button& locator = button("Cbbase2", {}, showObject)
                          .withIcon("crosshairs")
                          .tip("auf aktuelles Objekt in der Baumstruktur positionieren")
                          .visibleIf([this] { return !m_window.showsDetails(); });
    // Added without place(), so that the button keeps its own width at the right edge. It shares
    // this cell with the panel of addNeed.
    m_grid.addWidget(&locator, ProjectLine, lastColumn, Qt::AlignRight);
}

void TotalsPanel::addNeed()
{
    const auto caption = [this] {
        // The caption carries the sign and the box shows the bare amount: -300 reads
        // "Überdeckung:" with 300. Zero needs no caption of its own, because the panel is hidden
        // then.
        return m_app.nAktFinBedarf.isPositive() ? "Unterdeckung:" : "Überdeckung:";
    };
    InputBox& amount = whgBox(
        "txtFinBedarf", [this] { return m_app.nAktFinBedarf.abs(); },
        masks::amount.blankWhenZero());
    const HBox line{stretch, label("lblFinBedarf", {}).captionFrom(caption).bold(),
                    amount.evenInViewMode()};
    place(ProjectLine, lastColumn, panel("pnlFinBedarf", line).visibleIf([this] {
        return level() != None && level() != Kostenfeststellung && !m_app.nAktFinBedarf.isZero();
    }));
}

void TotalsPanel::addSectionLine()
{
    const auto isShown = [this] {
        return level() != None && level() != Projekt && level() != Kostenfeststellung;
    };
    const auto sectionCaption = [this]() -> QString {
        // For section number 2 the caption ends in " BA 2".
        return m_app.getCaption("Bauabschnitt") + " BA "
               + QString::number(m_cursors.sections[bgabschnitte.banr]);
    };
    Button& section =
        button("CbBa", "Bauabschnitt", [this] { m_window.detailCommands().editBa(); });
    place(SectionLine, 0, section.textFrom(sectionCaption).visibleIf(isShown));
    addAmounts(SectionLine, "Ba", m_cursors.sections, amountsOf(bgabschnitte), isShown);
    keepRoomFor(SectionLine, section);

    const auto planCaption = [this] {
        // The first plan of a section is the main financing; as soon as one exists, a further one
        // is a supplementary financing.
        return m_app.getCaption(m_cursors.plans.isEmpty() ? "Hauptfinanzierung erstellen"
                                                          : "Nachfinanzierung erstellen");
    };
    Button& newPlan = button("CbFiNeu", {}, [this] { m_window.detailCommands().fiPlanNeu(false); });
    newPlan.textFrom(planCaption).enabledIf(mayCreate());
    newPlan.visibleIf([this] { return m_window.details().offersPlan(); });
    place(SectionLine, lastColumn, newPlan);
}

void TotalsPanel::addPlanLine()
{
    const auto isPlan = [this] { return level() == Finanzierungsplan; };
    // One button for two kinds of node: green with the text of the plan, or orange with that of
    // the cost statement. The amounts beside it belong to plans only, so they follow the narrower
    // rule.
    Button& current = button("cbAktFi", {}, [this] { m_window.detailCommands().editFinancing(); });
    current.textFrom([this, isPlan] {
        return isPlan() ? planNodeText(m_app, m_cursors.plans.row())
                        : statementNodeText(m_app, m_cursors.statements.row());
    });
    current.background(
        [isPlan] { return isPlan() ? QColor(128, 255, 128) : QColor(255, 153, 51); });
    current.visibleIf([this, isPlan] { return isPlan() || level() == Kostenfeststellung; });
    place(PlanLine, 0, current);
    addAmounts(PlanLine, "Fp", m_cursors.plans, amountsOfPlan(), isPlan);
    keepRoomFor(PlanLine, current);

    Button& newBooking =
        button("cbBuNeu", "Buchung Neuanlage", [this] { m_window.detailCommands().buchungNeu(); });
    newBooking.enabledIf(mayCreate());
    newBooking.visibleIf([this] { return m_window.details().offersBooking(); });
    place(PlanLine, lastColumn, newBooking);
}

} // namespace

QWidget& projectHeader(ProjVerw& window)
{
    // Without an object the header's object button is off. The window is captured by reference and
    // must outlive the header.
    return objektkopf(window.app(), Objektkopf::Shows::Object)
        .objectButtonIf([&window] { return window.app().nObjId != 0; })
        .below(*new TotalsPanel(window));
}

} // namespace fondara
