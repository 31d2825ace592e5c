/*
 * Turns the description of a list, its columns, groups and optional closing block, into a report
 * layout of bands and elements. framedLayout makes the title band and the page footer, and
 * listLayout fills in the headings, rows, groups and summary between them. Headings, cells and
 * sums step through the columns with the same widths and gap, which keeps them aligned. Rows of
 * the closing block share the page header and detail band with the other rows, and opposite print
 * conditions decide which set shows. Groups are numbered in the order they are added, so the
 * block's come first and the continuation group last.
 */
#include "evaluations/logic/layouts/list_layout.h"

namespace fondara::layouts {

using namespace report;

namespace {

// The box of one line in the 8 point fonts below; the heights of the detail band, the sums and the
// continued names are built on it.
constexpr double lineHeight = 4.6;
/// Of a heading that may take two lines: a box of twice this holds two lines of its font.
constexpr double headingLine = 3.9;
// Used alike by widthOf, addColumns and sumsOf; a different step in one of them would move sums or
// rules away from their columns.
constexpr double gap = 2;
const Font bodyFont{.size = 8};
const Font headingFont{.size = 8, .bold = true};

// Applies to a heading as well as to its cells, so both sit on the same edge of the column.
Align alignOf(Shown shown)
{
    switch (shown) {
    case Shown::Amount:
        return Align::Right;
    case Shown::Number:
        return Align::Center;
    default:
        return Align::Left;
    }
}

// An empty format leaves the value as the expression gives it, which includes Shown::Number.
QString formatOf(Shown shown)
{
    switch (shown) {
    case Shown::Amount:
        return amountFormat;
    case Shown::Date:
        return "date";
    default:
        return {};
    }
}

Element line(double y, double width, const QString& when = {})
{
    return {.kind = ElementKind::Line, .y = y, .width = width, .height = 0, .printWhen = when};
}

// Starts one gap below zero because each column adds a gap after itself and the last has none:
// widths of 20 and 30 give -2 + 22 + 32 = 52.
double widthOf(const std::vector<ListColumn>& columns)
{
    double width = -gap;
    for (const ListColumn& column : columns)
        width += column.width + gap;
    return width;
}

/// Both conditions, either of which may be empty for always.
QString bothOf(const QString& first, const QString& second)
{
    // With one side empty, joining them yields the other, and two empty sides stay empty.
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    // The brackets keep an "or" inside either condition from binding across the "and".
    return "(" + first + ") and (" + second + ")";
}

/// One element for each column, side by side from the left, printed where the column and `when`
/// both allow.
template<typename ElementOf>
void addColumns(Band& band, const std::vector<ListColumn>& columns, const QString& when,
                ElementOf elementOf)
{
    double x = 0;
    for (const ListColumn& column : columns) {
        // elementOf supplies kind, content, font and height; the position, width, alignment and
        // condition it may set are overwritten below.
        Element element = elementOf(column);
        element.x = x;
        element.width = column.width;
        element.align = alignOf(column.shown);
        element.printWhen = bothOf(column.shownWhen, when);
        band.elements.push_back(std::move(element));
        // Moves on even past a column whose condition hides it, so the others keep their places.
        // Widths of 20 and 30 put the columns at 0 and 22, and a third at 54.
        x += column.width + gap;
    }
}

// A plain heading is printed as written, while an expression is evaluated and may grow beyond the
// given height.
void addHeadings(Band& band, const std::vector<ListColumn>& columns, double y, double height,
                 const QString& when)
{
    addColumns(band, columns, when, [&](const ListColumn& column) {
        return Element{.kind = column.headingIsExpression ? ElementKind::Field : ElementKind::Text,
                       .y = y,
                       .height = height,
                       .content = column.heading,
                       .font = headingFont,
                       .grow = column.headingIsExpression};
    });
}

void addCells(Band& band, const std::vector<ListColumn>& columns, const QString& when)
{
    addColumns(band, columns, when, [](const ListColumn& column) {
        return Element{.kind = ElementKind::Field,
                       .height = lineHeight,
                       .content = column.expression,
                       .font = bodyFont,
                       .format = formatOf(column.shown),
                       .grow = column.grows};
    });
}

/// The sums of the summed columns, under them, and `label` left of the first. A list without
/// rows has no sum, which prints as 0.
std::vector<Element> sumsOf(const std::vector<ListColumn>& columns, const QString& label)
{
    std::vector<Element> sums;
    double x = 0;
    // Negative means that no summed column was found yet, since 0 is the valid position of the
    // first column.
    double firstSum = -1;
    for (const ListColumn& column : columns) {
        if (column.summed) {
            if (firstSum < 0)
                firstSum = x;
            sums.push_back({.kind = ElementKind::Field,
                            .x = x,
                            .y = 1.2,
                            .width = column.width,
                            .height = lineHeight,
                            .content = "nvl(sum(" + column.expression + "), 0)",
                            .font = headingFont,
                            .align = Align::Right,
                            .format = amountFormat,
                            // A column without a heading, such as a group account that is not
                            // there, has nothing to sum.
                            .printWhen = column.shownWhen});
        }
        x += column.width + gap;
    }
    // A sum in the first column stands at 0 and leaves no room for a label. With the first sum at
    // 54 the label is 52 wide and ends one gap before it. The label is an expression, so fixed
    // words have to come through quoted.
    if (firstSum > 0)
        sums.push_back({.kind = ElementKind::Field,
                        .y = 1.2,
                        .width = firstSum - gap,
                        .height = lineHeight,
                        .content = label,
                        .font = headingFont});
    return sums;
}

bool hasSums(const std::vector<ListColumn>& columns)
{
    return std::ranges::any_of(columns, &ListColumn::summed);
}

/// A group of the rows that belong together, whose header prints only where a page goes on with
/// them: the names of their first row, in its columns, in italics.
void addContinuedTexts(Layout& layout, const ListLayout& list, const QString& others)
{
    // Needs list.continued to be set, and has to run after the list's own groups are added, so
    // that this group lies inside them.
    layout.addGroup(list.continued->expression);
    const int number = int(layout.groups.size()) - 1;
    layout.groups.back().reprintHeader = true;
    Band& top = *layout.band(BandKind::GroupHeader, number);
    top.height = lineHeight + 0.4;
    // A copy, as the conditions are changed for this header alone. With namingColumns at 2 the
    // first two columns keep their own condition and the rest get "false"; a number beyond the
    // last column leaves all of them showing.
    std::vector<ListColumn> texts = list.columns;
    for (size_t at = list.continued->namingColumns; at < texts.size(); ++at)
        texts[at].shownWhen = "false";
    addCells(top, texts, bothOf("isRepeated", others));
    for (Element& cell : top.elements)
        cell.font.italic = true;
    layout.band(BandKind::GroupFooter, number)->height = 0;
}

} // namespace

// Makes a string literal of the expression language. Nothing is escaped, so the text must not
// contain a double quote itself.
QString quoted(const QString& text)
{
    return '"' + text + '"';
}

Layout framedLayout(const QString& title, bool landscape, const QStringList& subtitles)
{
    Layout layout;
    layout.title = title;
    layout.page.landscape = landscape;
    // Read after landscape is set, so that it is the width of the chosen orientation.
    const double body = layout.page.bodyWidth();

    Band head{.kind = BandKind::Title};
    head.elements = {
        {.kind = ElementKind::Text,
         .width = body - 45,
         .height = 7,
         .content = title,
         .font = {.size = 14, .bold = true}},
        {.kind = ElementKind::Text,
         .x = body - 45,
         .y = 0.5,
         .width = 20,
         .height = 4.5,
         .content = "Druckdatum:",
         .font = bodyFont,
         .align = Align::Right},
        {.kind = ElementKind::Field,
         .x = body - 24,
         .y = 0.5,
         .width = 24,
         .height = 4.5,
         .content = "pdDate",
         .font = bodyFont,
         .align = Align::Right,
         .format = "date"},
    };
    // Each subtitle is an expression and takes 5.5. Two of them move the additional info from 8 to
    // 19 and make the band 26 high; with none it is 15.
    double y = 8;
    for (const QString& subtitle : subtitles) {
        head.elements.push_back({.kind = ElementKind::Field,
                                 .y = y,
                                 .width = body,
                                 .height = 5,
                                 .content = subtitle,
                                 .font = {.size = 10, .bold = true}});
        y += 5.5;
    }
    // The label needs a condition because its text is fixed, while the field beside it simply
    // comes out blank. The band keeps the room for both either way.
    head.elements.push_back({.kind = ElementKind::Text,
                             .y = y,
                             .width = 22,
                             .height = 4.5,
                             .content = "Zusatzinfo:",
                             .font = bodyFont,
                             .printWhen = "not empty(pcDruckInfo)"});
    head.elements.push_back({.kind = ElementKind::Field,
                             .x = 22,
                             .y = y,
                             .width = body - 22,
                             .height = 4.5,
                             .content = "pcDruckInfo",
                             .font = bodyFont,
                             .grow = true});
    head.height = y + 7;

    Band foot{.kind = BandKind::PageFooter, .height = 8};
    foot.elements = {
        line(1, body),
        {.kind = ElementKind::Field,
         .y = 2.5,
         .width = body - 40,
         .height = 4.5,
         .content = quoted("Fondara - " + title + ", gedruckt am ") + " + pdDate",
         .font = {.size = 7}},
        {.kind = ElementKind::Field,
         .x = body - 40,
         .y = 2.5,
         .width = 40,
         .height = 4.5,
         .content = "\"Seite \" + pageNumber + \" von \" + pageCount",
         .font = {.size = 7},
         .align = Align::Right},
    };
    layout.bands = {head, foot};
    layout.sortBands();
    return layout;
}

// The conditions, group expressions, subtitles and texts in the list are passed on as report
// expressions and are not checked here. The order of the steps matters, since groups are numbered
// as they are added and later texts are placed by the height reached so far.
Layout listLayout(const ListLayout& list)
{
    Layout layout = framedLayout(list.title, list.landscape, list.subtitles);
    layout.alias = list.alias;
    const double width = widthOf(list.columns);
    const ListBlock* const block = list.closingBlock ? &*list.closingBlock : nullptr;
    // The opposite of the block's condition, so that a row prints in one set of columns and not
    // over itself in both. Without a block it is empty, which means always.
    const QString others = block ? "not (" + block->rows + ")" : QString();

    // Adding a band may move the others, so they are taken once all are there.
    layout.ensureBand(BandKind::PageHeader);
    layout.ensureBand(BandKind::Detail);
    Band& header = *layout.band(BandKind::PageHeader);
    const auto expressionHeaded = [](const std::vector<ListColumn>& columns) {
        return std::ranges::any_of(columns, &ListColumn::headingIsExpression);
    };
    // Both sets of headings lie in the same band, so an expression in either gives two lines to
    // both. The headings then take 7.8 instead of 4.6, and the band 10.2 instead of 7.
    const bool twoLines =
        expressionHeaded(list.columns) || (block && expressionHeaded(block->columns));
    const double headingHeight = twoLines ? 2 * headingLine : lineHeight;
    header.height = headingHeight + 2.4;
    Band& detail = *layout.band(BandKind::Detail);
    detail.height = lineHeight + 0.4;
    addHeadings(header, list.columns, 1, headingHeight, others);
    addCells(detail, list.columns, others);
    header.elements.push_back(line(header.height - 0.8, width, others));
    if (block) {
        // The block's rows print under its own headings, and where it begins it names them.
        addHeadings(header, block->columns, 1, headingHeight, block->rows);
        addCells(detail, block->columns, block->rows);
        // The last use of header and detail: the groups added next bring new bands, which may move
        // these two.
        header.elements.push_back(line(header.height - 0.8, widthOf(block->columns), block->rows));
        // Its title and its headings come where the block begins, each in a header that takes
        // room only where it prints: its boxes have no height, and its texts grow to their
        // lines, with the rule under them. A result without such rows ends as if it had no
        // block. The title leaves room above itself, under the other rows.
        layout.addGroup(block->rows);
        // The same expression twice, so both groups begin at the same row and their headers stack:
        // group 0 holds the title, group 1 the headings. One shared header could not push the
        // headings down when the title grows.
        layout.addGroup(block->rows);
        Band& top = *layout.band(BandKind::GroupHeader, 0);
        top.height = 6;
        top.elements = {{.kind = ElementKind::Field,
                         .y = 6,
                         .width = layout.page.bodyWidth(),
                         .height = 0,
                         .content = quoted(block->title),
                         .font = {.size = 9, .bold = true},
                         .grow = true,
                         .printWhen = block->rows}};
        Band& headings = *layout.band(BandKind::GroupHeader, 1);
        headings.height = 0;
        // Plain headings are quoted here to become fields, since these boxes start without height
        // and have to grow.
        addColumns(headings, block->columns, block->rows, [&](const ListColumn& column) {
            return Element{.kind = ElementKind::Field,
                           .y = 0,
                           .height = 0,
                           .content =
                               column.headingIsExpression ? column.heading : quoted(column.heading),
                           .font = headingFont,
                           .grow = true};
        });
        headings.elements.push_back(line(0, widthOf(block->columns), block->rows));
        layout.band(BandKind::GroupFooter, 1)->height = 0;
        Band& bottom = *layout.band(BandKind::GroupFooter, 0);
        for (Element& sum : sumsOf(block->columns, quoted("Summe"))) {
            // This footer also closes the group of the other rows, where the block's sums must
            // stay hidden.
            sum.printWhen = bothOf(sum.printWhen, block->rows);
            bottom.elements.push_back(sum);
        }
        bottom.elements.push_back(line(0.6, widthOf(block->columns), block->rows));
        bottom.height = 1.2 + lineHeight + 1.4;
    }
    // A text across the page under the head, which takes the lines it needs.
    const auto underHead = [&](double above, double height, const QString& content,
                               const QString& when) {
        // Looked up at each call, as bands added in between may have moved it.
        Band& head = *layout.band(BandKind::Title);
        head.elements.push_back({.kind = ElementKind::Field,
                                 .y = head.height - above,
                                 .width = layout.page.bodyWidth(),
                                 .height = height,
                                 .content = content,
                                 .font = bodyFont,
                                 .grow = true,
                                 .printWhen = when});
        return &head;
    };
    // The text comes before the note because each is placed from the bottom of the band. At a
    // height of 15 the text starts at 13 and the band grows to 20.5, so the note starts at 19.
    if (!list.headText.isEmpty())
        underHead(2, 4.5, list.headText, {})->height += 5.5;
    // Its box is the least there is, so that only a printed note adds to the band.
    if (!list.headNote.isEmpty())
        underHead(1.5, 0, list.headNote, list.headNoteWhen);

    // Listed from the outermost to the innermost. The title is an expression too: it heads the
    // group and is joined to "Summe " in the footer.
    for (const ListGroup& group : list.groups) {
        layout.addGroup(group.expression);
        const int number = int(layout.groups.size()) - 1;
        layout.groups.back().reprintHeader = true;
        Band& top = *layout.band(BandKind::GroupHeader, number);
        top.height = 7;
        top.elements = {{.kind = ElementKind::Field,
                         .y = 1.5,
                         .width = width,
                         .height = 5,
                         .content = group.title,
                         .font = {.size = 9, .bold = true}}};
        Band& bottom = *layout.band(BandKind::GroupFooter, number);
        bottom.elements = sumsOf(list.columns, "\"Summe \" + " + group.title);
        // Has to be asked before the rule is added, or a group without sums would get a rule and
        // the full height.
        if (bottom.elements.empty()) {
            bottom.height = 2;
        } else {
            bottom.elements.push_back(line(0.6, width));
            bottom.height = 8;
        }
    }

    if (list.continued)
        addContinuedTexts(layout, list, others);

    if (list.total) {
        Band& summary = layout.ensureBand(BandKind::Summary);
        summary.elements = sumsOf(list.columns, quoted("Summe"));
        summary.elements.push_back(line(0.6, width));
        // The count goes below the sums, which end at 1.2 + 4.6 = 5.8, or takes their place when
        // no column is summed.
        summary.elements.push_back({.kind = ElementKind::Field,
                                    .y = hasSums(list.columns) ? 6.5 : 1.2,
                                    .width = 60,
                                    .height = lineHeight,
                                    .content = "\"Anzahl: \" + nvl(count(), 0)",
                                    .font = bodyFont});
        summary.height = hasSums(list.columns) ? 12 : 7;
    }
    if (!list.footText.isEmpty()) {
        Band& summary = layout.ensureBand(BandKind::Summary);
        // An empty band was only just made, so the text starts near its top. Otherwise it follows
        // the totals: after a summary of 12 it stands at 12 and the band becomes 18 high.
        const double y = summary.elements.empty() ? 1 : summary.height;
        summary.elements.push_back({.kind = ElementKind::Field,
                                    .y = y,
                                    .width = layout.page.bodyWidth(),
                                    .height = 4.5,
                                    .content = list.footText,
                                    .font = bodyFont,
                                    .grow = true});
        summary.height = y + 6;
    }
    return layout;
}

} // namespace fondara::layouts
