/*
 * Lets the clerk tick the columns for a new report and returns them in the order in which they
 * were offered. The first ticks come from a simple fit to the width of a portrait page. From then
 * on the check boxes work on one list of flags, from which both the width shown and the final
 * choice are read. The caller's list is written only when the choice is taken, so leaving by
 * Abbrechen does not alter it.
 */
#include "evaluations/ui/designer/column_choice.h"

#include "framework/forms.h"

#include <QGridLayout>
#include <QScrollArea>

namespace fondara {

using namespace report;

namespace {

/// Texts first, then amounts, as many as a portrait page holds.
std::deque<bool> preselected(const std::vector<ColumnChoice>& offered)
{
    std::deque<bool> chosen(offered.size(), false);
    double room = PageSetup{}.bodyWidth();
    // A ticked column uses up its width and 2 mm more, though only the width itself has to fit:
    // with 30 mm left, a 24 mm amount leaves 4. A column that is too wide is passed over, and a
    // narrower one after it can still get in.
    for (const bool amounts : {false, true}) {
        for (size_t index = 0; index < offered.size(); ++index) {
            const ColumnChoice& column = offered[index];
            // Whatever is no amount and at least 15 mm wide counts as text, so with the widths
            // from columnsFor a date at 18 mm is ticked and an integer at 12 mm is not.
            const bool isText = column.width >= 15 && !column.isAmount;
            if ((amounts ? column.isAmount : isText) && column.width <= room) {
                chosen[index] = true;
                room -= column.width + 2;
            }
        }
    }
    return chosen;
}

} // namespace

ColumnChoiceForm::ColumnChoiceForm(Desk& desk, std::vector<ColumnChoice> offered,
                                   std::vector<ColumnChoice>& chosen)
    : BaseForm(desk, "reportcolumns", "Spalten des neuen Berichts")
    , m_offered(std::move(offered))
    , m_chosen(chosen)
    , m_isChosen(preselected(m_offered))
{
    lModal = isCentred = true;
    isLogged = false;
    uRetVal = false;
    designedSize = {640, 480};

    // The columns top to bottom, in three rows side by side.
    auto* boxes = new QWidget;
    boxes->setObjectName("spalten");
    auto* grid = new QGridLayout(boxes);
    // Rounds up: 7 columns give 9 / 3 = 3 rows, filled with 3, 3 and 1.
    const int perColumn = int(m_offered.size() + 2) / 3;
    for (size_t index = 0; index < m_offered.size(); ++index) {
        // The box is given the address of its flag, so m_isChosen must keep its size from here on.
        CheckBox& box =
            checkBox("chk_" + m_offered[index].name, m_offered[index].heading, &m_isChosen[index]);
        grid->addWidget(&box, int(index) % std::max(1, perColumn),
                        int(index) / std::max(1, perColumn));
    }
    grid->setRowStretch(std::max(1, perColumn), 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("spaltenliste");
    scroll->setWidgetResizable(true);
    scroll->setWidget(boxes);

    VBox{
        label("lblFrage", "Welche Spalten soll der neue Bericht zeigen?"),
        weighted(1, *scroll),
        HBox{
            label("lblBreite", {}).textFrom([this] {
                const double width = chosenWidth();
                const bool fits = width <= PageSetup{}.bodyWidth();
                return QString("Breite %1 mm: %2")
                    .arg(qRound(width))
                    .arg(fits ? "Hochformat" : "Querformat");
            }),
            stretch,
            button("cmdAlle", "A\\<lle", [this] { chooseAll(true); }),
            button("cmdKeine", "\\<Keine", [this] { chooseAll(false); }),
            button("cmdOK", "\\<Übernehmen", [this] { take(); }).asDefault(),
            button("cmdAbbrechen", "Abbrechen", [this] { release(); }).cancels(),
        },
    }
        .attachTo(this);
}

double ColumnChoiceForm::chosenWidth() const
{
    double width = 0;
    for (size_t index = 0; index < m_offered.size(); ++index) {
        if (m_isChosen[index])
            width += m_offered[index].width + 2;
    }
    return width;
}

void ColumnChoiceForm::chooseAll(bool all)
{
    std::ranges::fill(m_isChosen, all);
}

void ColumnChoiceForm::take()
{
    // With nothing ticked the form still returns true, and the caller gets an empty list.
    m_chosen.clear();
    for (size_t index = 0; index < m_offered.size(); ++index) {
        if (m_isChosen[index])
            m_chosen.push_back(m_offered[index]);
    }
    finish(true);
}

} // namespace fondara
