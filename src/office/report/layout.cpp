/*
 * Keeps the bands of a report layout in order and builds a layout to start from. Bands are found
 * by kind and, for group headers and footers, by the index of their group in `groups`, so adding
 * or removing a group has to keep the two lists in step. Insertion through ensureBand() sorts the
 * bands again by rank(). defaultLayout() fills a fresh layout from the chosen columns.
 */
#include "office/report/layout.h"

#include <algorithm>

namespace fondara::report {

namespace {

/// Where a band stands among the others: headers of outer groups first, footers of inner ones.
std::pair<int, int> rank(const Band& band)
{
    // The kind decides first, by the order in which BandKind declares its values. With groups 0
    // and 1 the footers rank 0 and -1, so that of group 1 comes first.
    const int group = band.kind == BandKind::GroupFooter ? -band.group : band.group;
    return {static_cast<int>(band.kind), group};
}

bool isGrouped(BandKind kind)
{
    return kind == BandKind::GroupHeader || kind == BandKind::GroupFooter;
}

} // namespace

// For a kind without groups the `group` argument is ignored. The pointer leads into `bands` and no
// longer holds once bands are added, removed or sorted.
const Band* Layout::band(BandKind kind, int group) const
{
    const auto found = std::ranges::find_if(bands, [&](const Band& band) {
        return band.kind == kind && (!isGrouped(kind) || band.group == group);
    });
    return found == bands.end() ? nullptr : &*found;
}

Band* Layout::band(BandKind kind, int group)
{
    // as_const picks the const overload; without it this one would call itself without end.
    // Casting the const away is allowed, as this object is not const here.
    return const_cast<Band*>(std::as_const(*this).band(kind, group));
}

Band& Layout::ensureBand(BandKind kind, int group)
{
    if (Band* existing = band(kind, group))
        return *existing;
    bands.push_back({.kind = kind, .group = isGrouped(kind) ? group : 0, .height = 6});
    sortBands();
    // Sorting may have moved the new band away from the end, so it is looked up again.
    return *band(kind, group);
}

// Takes away only the band: the group itself stays in `groups`, and the other bands keep their
// indexes.
void Layout::removeBand(BandKind kind, int group)
{
    std::erase_if(bands, [&](const Band& band) {
        return band.kind == kind && (!isGrouped(kind) || band.group == group);
    });
}

// The new group gets the highest index and so becomes the innermost one.
void Layout::addGroup(const QString& expression)
{
    groups.push_back({.expression = expression});
    const int group = int(groups.size()) - 1;
    ensureBand(BandKind::GroupHeader, group);
    ensureBand(BandKind::GroupFooter, group);
}

void Layout::removeGroup(int group)
{
    if (group < 0 || group >= int(groups.size()))
        return;
    groups.erase(groups.begin() + group);
    // The group's own bands must go before the others are renumbered. Of groups 0, 1 and 2,
    // removing 1 turns the bands of 2 into bands of 1, which this would otherwise erase too. Their
    // order stays right without sorting.
    std::erase_if(bands,
                  [&](const Band& band) { return isGrouped(band.kind) && band.group == group; });
    for (Band& band : bands) {
        if (isGrouped(band.kind) && band.group > group)
            --band.group;
    }
}

void Layout::sortBands()
{
    std::ranges::stable_sort(bands, {}, rank);
}

// Column widths are taken as given, with a gap of 2 after each. Widths of 40, 60 and 30 need 136,
// gaps included, and the page turns to landscape if that exceeds the body of a default page.
Layout defaultLayout(const QString& title, const std::vector<ColumnChoice>& columns)
{
    Layout layout;
    layout.title = title;
    double width = 0;
    for (const ColumnChoice& column : columns)
        width += column.width + 2;
    layout.page.landscape = width > PageSetup{}.bodyWidth();
    // Read only after the orientation is set, since the elements below are measured by the page as
    // it will be.
    const double body = layout.page.bodyWidth();

    const Font heading{.size = 9, .bold = true};
    Band top{.kind = BandKind::Title, .height = 14};
    top.elements = {
        {.kind = ElementKind::Text,
         .width = body * 0.7,
         .height = 7,
         .content = title,
         .font = {.size = 14, .bold = true}},
        {.kind = ElementKind::Field,
         .x = body * 0.7,
         .width = body * 0.3,
         .height = 5,
         .content = "pdDate",
         .align = Align::Right,
         .format = "date"},
        {.kind = ElementKind::Field,
         .y = 8,
         .width = body,
         .height = 5,
         .content = "pcDruckInfo",
         .grow = true},
    };

    Band header{.kind = BandKind::PageHeader, .height = 7};
    Band detail{.kind = BandKind::Detail, .height = 5};
    Band summary{.kind = BandKind::Summary, .height = 7};
    // Heading, value and sum of a column share the same x, so they stand under one another: widths
    // of 40 and 60 put the first three columns at 0, 42 and 104.
    double x = 0;
    for (const ColumnChoice& column : columns) {
        const Align align = column.isAmount ? Align::Right : Align::Left;
        header.elements.push_back({.kind = ElementKind::Text,
                                   .x = x,
                                   .y = 1,
                                   .width = column.width,
                                   .height = 5,
                                   .content = column.heading,
                                   .font = heading,
                                   .align = align});
        detail.elements.push_back({.kind = ElementKind::Field,
                                   .x = x,
                                   .width = column.width,
                                   .height = 5,
                                   .content = column.name,
                                   .align = align,
                                   .format = column.isAmount ? "99,999,999.99" : ""});
        // Only amounts are summed; the content is an expression, such as "sum(total)" for a column
        // named total.
        if (column.isAmount)
            summary.elements.push_back({.kind = ElementKind::Field,
                                        .x = x,
                                        .y = 1.5,
                                        .width = column.width,
                                        .height = 5,
                                        .content = "sum(" + column.name + ")",
                                        .font = heading,
                                        .align = align,
                                        .format = "99,999,999.99"});
        x += column.width + 2;
    }
    // The headings end at 6, so the line at 6.5 runs beneath them; in the summary it runs at 0.5,
    // above the sums that begin at 1.5.
    header.elements.push_back({.kind = ElementKind::Line, .y = 6.5, .width = body, .height = 0});
    summary.elements.push_back({.kind = ElementKind::Line, .y = 0.5, .width = body, .height = 0});

    Band footer{.kind = BandKind::PageFooter, .height = 8};
    // Joining with "+" takes the numbers as they are shown, so page 3 of 12 reads "Seite 3 von
    // 12".
    footer.elements = {
        {.kind = ElementKind::Line, .y = 1, .width = body, .height = 0},
        {.kind = ElementKind::Field,
         .y = 2.5,
         .width = body,
         .height = 5,
         .content = "\"Seite \" + pageNumber + \" von \" + pageCount",
         .font = {.size = 8},
         .align = Align::Right},
    };
    // sortBands() is not called here, so this list itself sets the order.
    layout.bands = {top, header, detail, summary, footer};
    return layout;
}

QString bandName(BandKind kind)
{
    // Without a default case, compilers can warn when a new kind has no name here. The empty
    // return covers a value outside the enumeration.
    switch (kind) {
    case BandKind::Title:
        return "Titel";
    case BandKind::PageHeader:
        return "Seitenkopf";
    case BandKind::GroupHeader:
        return "Gruppenkopf";
    case BandKind::Detail:
        return "Detail";
    case BandKind::GroupFooter:
        return "Gruppenfuß";
    case BandKind::Summary:
        return "Zusammenfassung";
    case BandKind::PageFooter:
        return "Seitenfuß";
    }
    return {};
}

} // namespace fondara::report
