/*
 * Builds the grid of plan entries, with a rule for each amount column on when it is editable, how
 * it is highlighted and what a double click fills in. Typed and filled amounts alike go through
 * the enter methods of PlanEntries, never straight into the row. The rules follow the plan's
 * status in the draft, so the grid changes its behaviour as soon as another status is chosen,
 * before the plan is saved. Double clicks lead the clerk on from proposal to approved amount to
 * locked amount.
 */
#include "financing/ui/plan_form/entry_grid.h"

#include "financing/tables/financing_views.h"
#include "financing/ui/plan_form/captions.h"

namespace fondara {

using namespace db;
using enum Planstatus;

namespace {

constexpr Mask amountMask = masks::amount.blankWhenZero();
constexpr Decimal usualLockedShare = 0.1_dec;

constexpr QColor entryColour{255, 255, 205};
constexpr QColor evenYearColour{229, 239, 250};
constexpr QColor oddYearColour{233, 245, 229};

/// Builds the columns. It is copied into their rules, and so holds only references.
struct EntryColumns
{
    // The rules outlive this object but share these three references, so the form, the entries and
    // the plans must live as long as the grid.
    FormLu& form;
    PlanEntries& entries;
    const Cursor& plans;

    // The chosen status may be ahead of the stored one until the plan is saved. Each rule below
    // picks deliberately between them.
    Planstatus chosen() const { return entries.draft().status; }
    Planstatus stored() const { return entries.draft().storedStatus; }
    Money need() const { return form.app().nAktFinBedarf; }

    bool takesApproved() const { return chosen() == Planung || chosen() == Genehmigt; }
    bool hasLockable(const Row& row) const
    {
        // Any amount other than zero counts, a negative one included.
        return takesApproved() && !row[ve2fma.planGenehmigt].isZero();
    }

    /// The current row keeps its highlight.
    RowColour yearColour() const
    {
        return [*this](const Row& row) {
            if (row.key() == entries.rows().key())
                return QColor();
            // Rows of neighbouring years stand apart by parity: 2024 takes the even colour, 2025
            // the odd one.
            return row[hhj_fma.hhj_id] % 2 == 0 ? evenYearColour : oddYearColour;
        };
    }

    std::function<void()> opensAccounts() const
    {
        return [*this] {
            if (!form.viewModus)
                form.edit();
        };
    }

    /// A double click that fills in an amount works only where the clerk could also type it.
    std::function<void()> fillsIn(const QString& column, std::function<bool()> fill,
                                  const QString& nextColumn) const
    {
        // The names and the fill function are captured by value, because the parameters are gone
        // by the time of the click.
        return [*this, column, fill, nextColumn] {
            // The grid is looked up at the click, since it does not exist yet while its columns
            // are built. The cast holds only as long as the name belongs to the grid made in
            // entryGrid.
            auto& grid = static_cast<Grid&>(*form.findChild<QWidget*>("grdfma"));
            // The check comes first, so nothing is entered in a closed cell. A fill that returns
            // false leaves the focus where it is.
            if (grid.isEditable(entries.rows().position(), grid.findColumn(column)) && fill())
                grid.focusColumn(nextColumn);
        };
    }

    GridColumn amount(const QString& heading, const Column<Money>& field,
                      void (PlanEntries::*enter)(Money), RowRule isHighlighted) const
    {
        // The heading doubles as the column's name, by which fillsIn finds and focuses it. A
        // caption that varies must therefore come from headingFrom, as in approved(), and leave
        // the name alone.
        return column(heading, field)
            .named(heading)
            .mask(amountMask)
            .background([=](const Row& row) { return isHighlighted(row) ? entryColour : QColor(); })
            .writeWith([*this, enter](const Value& typed) { (entries.*enter)(typed.as<Money>()); });
    }

    GridColumn account() const
    {
        const auto title = [](const Row& row) -> QString {
            return row[ve2fma.fmag].trimmed() + ": " + row[ve2fma.fma].trimmed();
        };
        return column("Finanzierungskonto", title)
            .colour([](const Row& row) { return accountColour(row[ve2fma.auszahlbar]); })
            .background(yearColour())
            .onDoubleClick(opensAccounts());
    }

    GridColumn marker() const
    {
        return column("S", ve2fma.marker)
            .background([](const Row& row) { return row[ve2fma.marker] ? markedColour : QColor(); })
            .editableIf([*this](const Row&) { return stored() == Vorschlag; })
            .writeWith([*this](const Value& mark) { entries.enterMarker(mark.as<bool>()); });
    }

    GridColumn proposal() const
    {
        const auto isOpen = [*this](const Row&) { return chosen() == Vorschlag; };
        // The open need is added to what is already proposed: 500 with a need of 200 becomes 700,
        // and a need of -200 makes it 300.
        const auto fill = [*this] {
            if (need().isZero())
                return false;
            entries.enterVorschlag(entries.current().vorschlag + need());
            return true;
        };
        return amount("Vorschlag", ve2fma.planVorschlag, &PlanEntries::enterVorschlag, isOpen)
            .editableIf(isOpen)
            .onDoubleClick(fillsIn("Vorschlag", fill, "genehmigt"));
    }

    GridColumn approved() const
    {
        // A positive proposal is taken over as it is and replaces the approved amount. Without
        // one, the need is added to the approved amount, so 500 and a need of 200 give 700. It
        // returns true even when both are missing, so that the focus still moves on to the locked
        // amount.
        const auto fill = [*this] {
            const PlanEntry entry = entries.current();
            if (entry.vorschlag.isPositive())
                entries.enterGenehmigt(entry.vorschlag);
            else if (!need().isZero())
                entries.enterGenehmigt(entry.genehmigt + need());
            return true;
        };
        return amount("genehmigt", ve2fma.planGenehmigt, &PlanEntries::enterGenehmigt,
                      [*this](const Row&) { return chosen() >= Planung; })
            .headingFrom([*this] { return approvedHeading(chosen(), plans[fiplakopf.reserviert]); })
            .editableIf([*this](const Row&) { return takesApproved(); })
            .onDoubleClick(fillsIn("genehmigt", fill, "gesperrt"));
    }

    GridColumn locked() const
    {
        // Only a payable account with a positive approved amount gets the usual share: 1000
        // approved locks 100.
        const auto fill = [*this] {
            const Money approved = entries.current().genehmigt;
            if (!entries.rows()[ve2fma.auszahlbar] || !approved.isPositive())
                return false;
            entries.enterGesperrt(approved.timesRounded(usualLockedShare));
            return true;
        };
        // The highlight stays on once the approval is stored, although the cell is then closed to
        // input.
        return amount("gesperrt", ve2fma.planGesperrt, &PlanEntries::enterGesperrt,
                      [*this](const Row& row) { return hasLockable(row); })
            .editableIf(
                [*this](const Row& row) { return hasLockable(row) && stored() != Genehmigt; })
            .onDoubleClick(fillsIn("gesperrt", fill, "genehmigt"));
    }

    std::vector<GridColumn> all() const
    {
        return {
            column("HHJ", hhj_fma.hhj_id).mask(masks::year).background(yearColour()),
            account(),
            column("Kontostand", kontostand).mask(amountMask).onDoubleClick(opensAccounts()),
            marker(),
            proposal(),
            approved(),
            locked(),
        };
    }
};

} // namespace

Grid& entryGrid(FormLu& form, PlanEntries& entries, const Cursor& plans)
{
    // The temporary EntryColumns ends with this statement, which is fine because the rules carry
    // copies of it. The save right applies to the whole grid, on top of the rules of the single
    // columns.
    return grid("grdfma", entries.rows(), EntryColumns{form, entries, plans}.all())
        .editableIf([&form] { return form.app().getUserRight(Right::Save); })
        .onDoubleClick([] {}); // only the two account columns open the editor
}

Money kontostand(const Row& entryRow)
{
    // The expression is built once, on the first call, and then evaluated for each row. The zero
    // returned for an account that is not payable shows as an empty cell under the column's mask.
    static const Expr<Money> balance = hhj_fma.saldo();
    return entryRow[ve2fma.auszahlbar] ? balance.evaluate(entryRow).as<Money>() : Money();
}

} // namespace fondara
