// How a run fills a page: which bands go on it, which must share it, and which a page that goes
// on with a group repeats at its top.

#include "office/report/band_texts.h"
#include "office/report/run_state.h"

namespace fondara::report {

namespace {

/// What a page must have room for below its heads, or it cannot hold a line.
constexpr double leastBody = 5 * dotsPerMm;

QString millimetres(double dots)
{
    return QString::number(qRound(dots / dotsPerMm)) + " mm";
}

/// Names the bands that fill the page, and how much of it each takes.
QString noRoomMessage(double title, double pageHeader, double groupHeaders, double pageFooter)
{
    QStringList bands;
    if (title > 0)
        bands << "der Titel (" + millimetres(title) + ")";
    if (pageHeader > 0)
        bands << "der Seitenkopf (" + millimetres(pageHeader) + ")";
    if (groupHeaders > 0)
        bands << "die wiederholten Gruppenköpfe (" + millimetres(groupHeaders) + ")";
    bands << "der Seitenfuß (" + millimetres(pageFooter) + ")";
    const QString last = bands.takeLast();
    const QString named = bands.isEmpty() ? last : bands.join(", ") + " und " + last;
    return named.front().toUpper() + named.mid(1)
           + " lassen auf der Seite keinen Platz für die Zeilen des Berichts.";
}

} // namespace

bool ReportRun::beginsGroup(int row, int group, const State& state) const
{
    for (int inner = group; inner < int(m_groups.size()); ++inner) {
        const BoundBand* header = boundBand(BandKind::GroupHeader, inner);
        if (header && !showsNothing(*header, row, state))
            return true;
    }
    const BoundBand* detail = boundBand(BandKind::Detail);
    return detail && !showsNothing(*detail, row, state);
}

double ReportRun::closingHeight(int row, const State& state) const
{
    // The rows after it that show nothing, such as one that only carries a section's sums,
    // belong to it; the footers of the groups that end on the way close it.
    const int rows = m_data.rows ? m_data.rows->count() : 0;
    const int groups = int(m_groups.size());
    double closing = 0;
    for (int next = row + 1;; ++next) {
        const int broken = next < rows ? groupBreak(next) : 0;
        for (int group = groups - 1; group >= broken; --group) {
            if (const BoundBand* footer = boundBand(BandKind::GroupFooter, group))
                closing += measure(*footer, next - 1, state);
        }
        if (next >= rows) {
            const BoundBand* summary = boundBand(BandKind::Summary);
            return closing + (summary ? measure(*summary, rows - 1, state) : 0);
        }
        if (beginsGroup(next, broken, state))
            return closing;
    }
}

double ReportRun::keptWith(const State& state) const
{
    const Pending& first = state.queue.front();
    if (first.kind == BandKind::Detail)
        return closingHeight(first.row, state);
    if (first.kind != BandKind::GroupHeader)
        return 0;
    // A header stays with the headers inside it and the first row under them, and with all of
    // that row where the row is the last before its group's sums.
    double kept = 0;
    for (size_t at = 1; at < state.queue.size(); ++at) {
        const Pending& next = state.queue[at];
        const BoundBand* bound = boundBand(next.kind, next.group);
        if (!bound)
            continue;
        const double height = measure(*bound, next.row, state);
        if (next.kind == BandKind::GroupHeader) {
            kept += height;
            continue;
        }
        if (next.kind != BandKind::Detail)
            return kept + height;
        const double closing = closingHeight(next.row, state);
        if (closing > 0)
            return kept + height + closing;
        // Of a row that runs over pages, its first line.
        return kept + std::min(height, bound->band->height * dotsPerMm);
    }
    return kept;
}

double ReportRun::placeRepeatedHeaders(State& state, double top, const Painting* painting) const
{
    const Pending& next = state.queue.front();
    // A section's sums that open a page never stand there without its name.
    const bool sums = next.kind == BandKind::GroupFooter;
    double used = 0;
    state.repeating = true;
    for (int group = 0; group < int(m_layout.groups.size()); ++group) {
        const bool inside = next.kind == BandKind::Detail
                            || (next.kind == BandKind::GroupHeader && next.group > group)
                            || (sums && next.group >= group);
        const BoundBand* bound = boundBand(BandKind::GroupHeader, group);
        if (!inside || !bound || !(m_layout.groups[group].reprintHeader || sums))
            continue;
        // It shows the values of the row where its group began, as it did there; a group whose
        // first row opens the page begins there.
        const int began = state.groupRows.at(group);
        if (next.kind == BandKind::Detail && next.row == began && state.splitOffset == 0)
            continue;
        const double split = state.splitOffset;
        used += place(*bound, began >= 0 ? began : next.row, state, top + used, 0, 1e9, painting);
        state.splitOffset = split;
    }
    state.repeating = false;
    return used;
}

ReportRun::State ReportRun::layOut(State state, const Painting* painting) const
{
    const PageSetup& page = m_layout.page;
    ++state.page;
    // The sums of the page bands start anew.
    for (const BoundBand& bound : m_bands) {
        if (bound.band->kind == BandKind::PageHeader || bound.band->kind == BandKind::PageFooter) {
            for (int slot = 0; slot < bound.slotCount; ++slot)
                state.totals[bound.firstSlot + slot] = Value();
        }
    }
    const BoundBand* footer = boundBand(BandKind::PageFooter);
    const BoundBand* header = boundBand(BandKind::PageHeader);
    const double footerHeight = footer ? footer->band->height * dotsPerMm : 0;
    const double bottom = (page.height() - page.marginBottom) * dotsPerMm - footerHeight;
    double y = page.marginTop * dotsPerMm;
    // Heads and feet are placed whole, and leave a band that goes on from the last page alone.
    const auto placeWhole = [&](const BoundBand& bound, int row, double top) {
        const double split = state.splitOffset;
        const double used = place(bound, row, state, top, 0, 1e9, painting);
        state.splitOffset = split;
        return used;
    };
    const auto endPage = [&] {
        if (footer)
            placeWhole(*footer, state.lastRow, bottom);
        return state;
    };
    state.bareBody = false;

    fillQueue(state);
    if (!state.queue.empty() && state.queue.front().kind == BandKind::Title) {
        const Pending title = state.queue.front();
        if (const BoundBand* bound = boundBand(BandKind::Title)) {
            const double rest = measure(*bound, title.row, state) - state.splitOffset;
            const double headerHeight = header ? header->band->height * dotsPerMm : 0;
            const bool alone = rest + headerHeight + leastBody > bottom - y;
            // A title taller than the page goes on over the pages it needs, as a row does; the
            // page headings come under its end.
            y += place(*bound, title.row, state, y, state.splitOffset, bottom - y, painting);
            if (state.splitOffset > 0)
                return endPage();
            advance(state);
            if (alone)
                return endPage();
        } else {
            advance(state);
        }
        fillQueue(state);
    }
    const int headerRow = state.queue.empty() ? state.lastRow : state.queue.front().row;
    const double pageHeaderTop = y;
    if (header)
        y += placeWhole(*header, headerRow, y);
    const double pageHeaderBottom = y;
    if (state.page > 1 && !state.queue.empty())
        y += placeRepeatedHeaders(state, y, painting);

    const double bodyTop = y;
    if (bottom - bodyTop < leastBody)
        throw LayoutError(noRoomMessage(pageHeaderTop - page.marginTop * dotsPerMm,
                                        pageHeaderBottom - pageHeaderTop,
                                        bodyTop - pageHeaderBottom, footerHeight)
                              .toStdString());
    bool placedAny = false;
    for (;;) {
        fillQueue(state);
        if (state.queue.empty())
            break;
        const Pending next = state.queue.front();
        const BoundBand* bound = boundBand(next.kind, next.group);
        if (!bound) {
            advance(state);
            continue;
        }
        const double needed = measure(*bound, next.row, state) - state.splitOffset;
        const double available = bottom - y;
        if (placedAny && needed > 0) {
            const double room = bottom - bodyTop;
            if (needed > available && needed <= room)
                break; // the next page takes it whole
            // A header never ends a page, nor a group's last row stands apart from its sums,
            // where a page can hold them together.
            if (needed <= available && state.splitOffset == 0) {
                const double together = needed + keptWith(state);
                if (together > available && together <= room)
                    break;
            }
        }
        const double used = place(*bound, next.row, state, y, state.splitOffset,
                                  std::max(available, 1.0), painting);
        y += used;
        placedAny = placedAny || used > 0;
        if (state.splitOffset > 0)
            break; // it goes on on the next page
        advance(state);
    }
    state.bareBody = !placedAny;
    return endPage();
}

} // namespace fondara::report
