/*
 * Builds up what a grid needs to know about one column. The constructor fills in the value, its
 * format, the heading and the name; the chained calls then store single settings and hand the
 * column on by move. They work on temporaries, so a column held in a variable must be moved to be
 * changed further. A later call for the same setting replaces the earlier one.
 */
#include "framework/grid/grid_column.h"

namespace fondara {

// Keeps a reference and a pointer to the field, not a copy, so the field must outlive the column.
CellValue::CellValue(const Field& field)
    : type(field.type())
    , of([&field](const Row& row) { return row.value(field); })
    , field(&field)
{}

GridColumn::GridColumn(QString heading, CellValue value)
    : settings{.value = value,
               .format = ValueFormat(value.type, value.field),
               .heading = [heading = std::move(heading)] { return heading; },
               .name = value.field ? value.field->name() : QString()}
{}

// For a drop-down cell that shows a name but stores the id 7 this gives 7, so that the entry is
// compared with the same kind of value.
Value GridColumn::Settings::editedValue(const Row& row) const
{
    return idField ? row.value(*idField) : value.of(row);
}

GridColumn GridColumn::choose(Choices choices, const Field* id) &&
{
    settings.idField = id;
    // A rule given earlier stays in force; one given later with editableIf replaces this one.
    if (!settings.editableIf)
        settings.editableIf = [](const Row&) { return true; };
    return with(settings.choices, std::move(choices));
}

GridColumn GridColumn::named(QString name) &&
{
    return with(settings.name, std::move(name));
}

GridColumn GridColumn::headingFrom(std::function<QString()> heading) &&
{
    return with(settings.heading, std::move(heading));
}

GridColumn GridColumn::wrapsHeading() &&
{
    return with(settings.isHeadingWrapped, true);
}

GridColumn GridColumn::visibleIf(std::function<bool()> rule) &&
{
    return with(settings.visibleIf, std::move(rule));
}

GridColumn GridColumn::chars(int count) &&
{
    return with(settings.chars, count);
}

GridColumn GridColumn::grows(int weight) &&
{
    return with(settings.weight, weight);
}

GridColumn GridColumn::mask(Mask mask) &&
{
    return with(settings.format.mask, mask);
}

GridColumn GridColumn::centred() &&
{
    return with(settings.isCentred, true);
}

GridColumn GridColumn::multiLine() &&
{
    return with(settings.isMultiLine, true);
}

GridColumn GridColumn::masked(int length) &&
{
    // The limit lives in the format, from where the editor takes it.
    settings.format.maxLength = length;
    return with(settings.isMasked, true);
}

GridColumn GridColumn::colour(RowColour rule) &&
{
    return with(settings.colour, std::move(rule));
}

GridColumn GridColumn::colour(QColor always) &&
{
    // Shares its setting with the rule by row, so whichever overload is called last wins.
    return with(settings.colour, [always](const Row&) { return always; });
}

GridColumn GridColumn::background(RowColour rule) &&
{
    return with(settings.background, std::move(rule));
}

GridColumn GridColumn::boldIf(RowRule rule) &&
{
    return with(settings.boldIf, std::move(rule));
}

GridColumn GridColumn::editable() &&
{
    return with(settings.editableIf, [](const Row&) { return true; });
}

GridColumn GridColumn::editableIf(RowRule rule) &&
{
    return with(settings.editableIf, std::move(rule));
}

GridColumn GridColumn::check(std::function<bool(const Value&)> accepts) &&
{
    // An entry equal to the old value never gets here, since the grid stops before the check.
    return with(settings.check, std::move(accepts));
}

GridColumn GridColumn::writeWith(std::function<void(const Value&)> write) &&
{
    // With this set the grid assigns no field itself, not even the text that goes with a chosen
    // id.
    return with(settings.write, std::move(write));
}

GridColumn GridColumn::onEdited(std::function<void(const Value&)> handler) &&
{
    return with(settings.onEdited, std::move(handler));
}

GridColumn GridColumn::onLeave(std::function<void()> handler) &&
{
    return with(settings.onLeave, std::move(handler));
}

GridColumn GridColumn::onDoubleClick(std::function<void()> handler) &&
{
    return with(settings.onDoubleClick, std::move(handler));
}

GridColumn GridColumn::runsNoCommand() &&
{
    return with(settings.runsNoCommand, true);
}

GridColumn GridColumn::onHeadingClick(std::function<void()> handler) &&
{
    return with(settings.onHeadingClick, std::move(handler));
}

GridColumn GridColumn::onHeadingDoubleClick(std::function<void()> handler) &&
{
    return with(settings.onHeadingDoubleClick, std::move(handler));
}

GridColumn GridColumn::unit(QString unit) &&
{
    return with(settings.format.unit, std::move(unit));
}

GridColumn GridColumn::tip(QString toolTip) &&
{
    return with(settings.toolTip, std::move(toolTip));
}

} // namespace fondara
