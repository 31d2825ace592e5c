#include "evaluations/logic/layouts/list_layout.h"

namespace fondara::layouts {

using namespace report;

namespace {

constexpr double lineHeight = 4.6;
/// Of a heading that may take two lines.
constexpr double headingLine = 3.8;
constexpr double gap = 2;
const Font bodyFont{.size = 8};
const Font headingFont{.size = 8, .bold = true};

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

Element line(double y, double width)
{
    return {.kind = ElementKind::Line, .y = y, .width = width, .height = 0};
}

/// The sums of the summed columns, under them, and `label` left of the first.
std::vector<Element> sumsOf(const std::vector<ListColumn>& columns, const QString& label)
{
    std::vector<Element> sums;
    double x = 0;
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
                            .content = "sum(" + column.expression + ")",
                            .font = headingFont,
                            .align = Align::Right,
                            .format = amountFormat});
        }
        x += column.width + gap;
    }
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

} // namespace

QString quoted(const QString& text)
{
    return '"' + text + '"';
}

Layout framedLayout(const QString& title, bool landscape, const QStringList& subtitles)
{
    Layout layout;
    layout.title = title;
    layout.page.landscape = landscape;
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

Layout listLayout(const ListLayout& list)
{
    Layout layout = framedLayout(list.title, list.landscape, list.subtitles);
    layout.alias = list.alias;
    double width = -gap;
    for (const ListColumn& column : list.columns)
        width += column.width + gap;

    // Adding a band may move the others, so they are taken once all are there.
    layout.ensureBand(BandKind::PageHeader);
    layout.ensureBand(BandKind::Detail);
    Band& header = *layout.band(BandKind::PageHeader);
    const bool twoLines = std::ranges::any_of(list.columns, &ListColumn::headingIsExpression);
    const double headingHeight = twoLines ? 2 * headingLine : lineHeight;
    header.height = headingHeight + 2.4;
    Band& detail = *layout.band(BandKind::Detail);
    detail.height = lineHeight + 0.4;
    double x = 0;
    for (const ListColumn& column : list.columns) {
        header.elements.push_back(
            {.kind = column.headingIsExpression ? ElementKind::Field : ElementKind::Text,
             .x = x,
             .y = 1,
             .width = column.width,
             .height = headingHeight,
             .content = column.heading,
             .font = headingFont,
             .align = alignOf(column.shown),
             .grow = column.headingIsExpression});
        detail.elements.push_back({.kind = ElementKind::Field,
                                   .x = x,
                                   .width = column.width,
                                   .height = lineHeight,
                                   .content = column.expression,
                                   .font = bodyFont,
                                   .align = alignOf(column.shown),
                                   .format = formatOf(column.shown),
                                   .grow = column.grows});
        x += column.width + gap;
    }
    header.elements.push_back(line(header.height - 0.8, width));
    if (!list.headText.isEmpty()) {
        Band& head = *layout.band(BandKind::Title);
        head.elements.push_back({.kind = ElementKind::Field,
                                 .y = head.height - 2,
                                 .width = layout.page.bodyWidth(),
                                 .height = 4.5,
                                 .content = list.headText,
                                 .font = bodyFont,
                                 .grow = true});
        head.height += 5.5;
    }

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
        if (bottom.elements.empty()) {
            bottom.height = 2;
        } else {
            bottom.elements.push_back(line(0.6, width));
            bottom.height = 8;
        }
    }

    if (list.total) {
        Band& summary = layout.ensureBand(BandKind::Summary);
        summary.elements = sumsOf(list.columns, quoted("Summe"));
        summary.elements.push_back(line(0.6, width));
        summary.elements.push_back({.kind = ElementKind::Field,
                                    .y = hasSums(list.columns) ? 6.5 : 1.2,
                                    .width = 60,
                                    .height = lineHeight,
                                    .content = "\"Anzahl: \" + count()",
                                    .font = bodyFont});
        summary.height = hasSums(list.columns) ? 12 : 7;
    }
    if (!list.footText.isEmpty()) {
        Band& summary = layout.ensureBand(BandKind::Summary);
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
