/*
 * Turns a layout and its data into pages, first laying them out without painting and then
 * repeating single pages onto a painter. The constructor has bind() read the layout's expressions
 * and give each aggregate a slot in State::totals. For a report, layOutNext() carries a State from
 * page to page: fillQueue() queues the bands of the next row, place() puts a band on the page, and
 * advance() takes it off the queue and updates the sums. The State at each page's start stays in
 * m_starts, from which paintPage() repeats the page. Labels need no such State and find their rows
 * by arithmetic.
 */
#include "office/report/report_run.h"

#include "office/report/band_painter.h"
#include "office/report/run_state.h"

#include "store/workspace.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace fondara::report {

namespace {

/// A band whose texts name what stands below them, such as the columns or a section.
bool isHeaderBand(BandKind kind)
{
    return kind == BandKind::Title || kind == BandKind::PageHeader || kind == BandKind::GroupHeader;
}

/// True while a group's header is printed again at the top of a page that goes on with it.
const QString repeatedName = QStringLiteral("isRepeated");

bool isNamed(const QString& name, const QString& variable)
{
    return name.compare(variable, Qt::CaseInsensitive) == 0;
}

} // namespace

/// Tells the expressions of a layout what their names stand for.
class ReportRun::Binder : public Names
{
public:
    explicit Binder(const PrintData& data) : m_data(data) {}

    int column(const QString& name) const override
    {
        return m_data.rows ? m_data.rows->column(name) : -1;
    }
    bool isVariable(const QString& name) const override
    {
        // These three names are known without being set. RowScope::variable() tests them first as
        // well, so a caller's variable of the same name stays hidden.
        return isNamed(name, "pageNumber") || isNamed(name, "pageCount")
               || isNamed(name, repeatedName) || m_data.variable(name);
    }
    bool isOther(const QString& alias, const QString& column) const override
    {
        // Throws for an alias that is not offered, so a layout that names one already fails in
        // bind().
        const Cursor* cursor = m_data.cursor(alias);
        return cursor && cursor->relation().findField(column);
    }

private:
    const PrintData& m_data;
};

/// What an expression sees while one band is placed.
class ReportRun::RowScope : public Scope
{
public:
    RowScope(const ReportRun& run, int row, const State& state)
        : m_run(run)
        , m_row(row)
        , m_state(state)
    {}

    Value field(int column) const override
    {
        const Rows* rows = m_run.m_data.rows;
        // fillQueue() gives the title and summary of a report without rows the row -1; their
        // fields then yield a default Value instead of reading outside the rows.
        return rows && m_row >= 0 && m_row < rows->count() ? rows->value(m_row, column) : Value();
    }
    Value variable(const QString& name) const override
    {
        if (name.compare("pageNumber", Qt::CaseInsensitive) == 0)
            return m_state.page;
        // The number is known only once the last page is laid out. An expression that uses it
        // therefore sees the text "?" during layout and a number when painted afterwards, and may
        // give another result or width then.
        if (name.compare("pageCount", Qt::CaseInsensitive) == 0)
            return m_run.m_complete ? Value(m_run.pageCount()) : Value("?");
        if (isNamed(name, repeatedName))
            return m_state.repeating;
        const Value* value = m_run.m_data.variable(name);
        return value ? *value : Value();
    }
    Value other(const QString& alias, const QString& column) const override
    {
        // Reads the row on which the other cursor stands at this moment; m_row plays no part.
        const Cursor* cursor = m_run.m_data.cursor(alias);
        const Field* field = cursor ? cursor->relation().findField(column) : nullptr;
        return field ? cursor->row().value(*field) : Value();
    }
    Value total(int slot) const override { return m_state.totals.at(slot); }

private:
    const ReportRun& m_run;
    int m_row;
    const State& m_state;
};

namespace {

/// Takes every name for what it may be, and notes the other cursors.
class NoteCursors : public Names
{
public:
    int column(const QString&) const override { return 0; }
    bool isVariable(const QString&) const override { return false; }
    bool isOther(const QString& alias, const QString&) const override
    {
        named.insert(alias.toLower());
        return true;
    }

    mutable std::set<QString> named;
};

} // namespace

std::set<QString> cursorsNamed(const Layout& layout)
{
    NoteCursors names;
    if (!layout.alias.isEmpty())
        names.named.insert(layout.alias.toLower());
    const auto note = [&](const QString& text) {
        try {
            // Built only for the questions it asks of `names` while it reads the text, and dropped
            // at once.
            Expression(text, names);
        } catch (const LayoutError&) {
        }
    };
    for (const Group& group : layout.groups)
        note(group.expression);
    for (const Band& band : layout.bands) {
        for (const Element& element : band.elements) {
            if (element.kind == ElementKind::Field)
                note(element.content);
            note(element.printWhen);
        }
    }
    return names.named;
}

ReportRun::ReportRun(const Layout& layout, const PrintData& data)
    : m_layout(layout)
    , m_data(data)
    , m_texts(std::make_unique<TextCache>())
{
    // Must come first: it fills m_groups and counts m_slots, from which the first State takes its
    // sizes.
    bind();
    State start;
    start.totals.resize(m_slots);
    start.groupRows.assign(m_groups.size(), -1);
    m_starts.push_back(std::move(start));
}

// Defined here because the header only declares TextCache, and its unique_ptr needs the complete
// type to delete it.
ReportRun::~ReportRun() = default;

void ReportRun::bind()
{
    const Binder names(m_data);
    for (const Group& group : m_layout.groups) {
        m_groups.emplace_back(group.expression, names);
        // groupBreak() evaluates these expressions with an empty State, which has no totals to
        // look up.
        if (m_groups.back().aggregateCount() > 0)
            throw LayoutError("Eine Gruppe kann nicht nach einer Summe wechseln.");
    }
    for (const Band& band : m_layout.bands) {
        BoundBand bound{.band = &band, .firstSlot = m_slots};
        for (const Element& element : band.elements) {
            BoundBand::Item item{.element = &element,
                                 .font = fontOf(element.font),
                                 .heading =
                                     element.kind == ElementKind::Text || isHeaderBand(band.kind)};
            if (element.kind == ElementKind::Field)
                item.content = Expression(element.content, names);
            item.printWhen = Expression(element.printWhen, names);
            for (Expression* expression : {&item.content, &item.printWhen}) {
                // Numbers run on through all bands, so each band owns one unbroken range that
                // consume() can clear. If the first band has two aggregates and the second one,
                // they get slots 0 and 1, then 2.
                expression->numberAggregates(m_slots);
                m_slots += expression->aggregateCount();
            }
            bound.items.push_back(std::move(item));
        }
        bound.slotCount = m_slots - bound.firstSlot;
        m_bands.push_back(std::move(bound));
    }
}

const BoundBand* ReportRun::boundBand(BandKind kind, int group) const
{
    const Band* band = m_layout.band(kind, group);
    if (!band)
        return nullptr;
    // Compares addresses: a BoundBand points at the very band of m_layout that it was made from.
    const auto found = std::ranges::find(m_bands, band, &BoundBand::band);
    return found == m_bands.end() ? nullptr : &*found;
}

QSizeF ReportRun::pageSize() const
{
    return {m_layout.page.width(), m_layout.page.height()};
}

int ReportRun::pageCount() const
{
    // Until the run is complete, the last start is that of a page still to be laid out.
    return int(m_starts.size()) - (m_complete ? 1 : 0);
}

int ReportRun::fitsOnLabelPage() const
{
    return std::max(1, m_layout.labels.columns * m_layout.labels.rows);
}

bool ReportRun::layOutNext()
{
    if (m_complete)
        return false;
    if (m_layout.kind == LayoutKind::Label) {
        const int rows = m_data.rows ? m_data.rows->count() : 0;
        // Rounds up: 50 rows at 24 labels a page give (50 + 23) / 24 = 3 pages. Without rows there
        // is still one page.
        const int pages = std::max(1, (rows + fitsOnLabelPage() - 1) / fitsOnLabelPage());
        if (const BoundBand* detail = boundBand(BandKind::Detail)) {
            State state;
            state.totals.resize(m_slots);
            state.groupRows.assign(m_groups.size(), -1);
            for (int row = 0; row < rows; ++row) {
                state.page = row / fitsOnLabelPage() + 1;
                evaluateAll(*detail, row, state);
            }
        }
        // One entry more than there are pages, as pageCount() takes one off when complete. The
        // entries hold nothing of use, since paintLabels() works from the page index alone.
        m_starts.resize(pages + 1);
        m_complete = true;
        return false;
    }
    // No layout a person made runs to this; a runaway one must not fill the disk.
    constexpr int mostPages = 200'000;
    if (pageCount() >= mostPages)
        throw LayoutError("Der Bericht hätte mehr als 200.000 Seiten.");
    // layOut() gets a copy, so the stored start stays unchanged for paintPage() to begin from.
    State next = layOut(m_starts.back(), nullptr);
    m_complete = next.ended && next.queue.empty();
    // What is left for a last page may take no room, such as the end of a group without a
    // footer: a page of nothing but its heads is not printed.
    if (m_complete && next.bareBody && m_starts.size() > 1)
        m_starts.back() = std::move(next);
    else
        m_starts.push_back(std::move(next));
    return !m_complete;
}

int ReportRun::countPages()
{
    while (layOutNext()) {
    }
    return pageCount();
}

int ReportRun::groupBreak(int row) const
{
    if (row == 0)
        return 0;
    // Goes from the outermost group inwards, since a change in an outer group also ends those
    // inside it. With two groups, a change in group 0 gives 0 whatever group 1 does; 2 means that
    // no group changed.
    for (int group = 0; group < int(m_groups.size()); ++group) {
        const State none;
        const Value before = m_groups[group].evaluate(RowScope(*this, row - 1, none));
        const Value now = m_groups[group].evaluate(RowScope(*this, row, none));
        if (!(before == now))
            return group;
    }
    return int(m_groups.size());
}

void ReportRun::fillQueue(State& state) const
{
    // Bands are queued for one row at a time and only when the queue has run empty, so a State
    // stays small however many rows there are.
    if (!state.queue.empty() || state.ended)
        return;
    const int rows = m_data.rows ? m_data.rows->count() : 0;
    const int groups = int(m_groups.size());
    if (!state.begun) {
        state.begun = true;
        state.queue.push_back({BandKind::Title, 0, rows > 0 ? 0 : -1});
    }
    if (state.nextRow < rows) {
        const int row = state.nextRow++;
        const int broken = groupBreak(row);
        if (row > 0) {
            // Footers close from the innermost group outwards and show the last row of the old
            // group; headers then open from the outside in. If group 0 of two changes at row 5,
            // the queue gets footers 1 and 0 with row 4, headers 0 and 1 with row 5, then detail
            // 5.
            for (int group = groups - 1; group >= broken; --group)
                state.queue.push_back({BandKind::GroupFooter, group, row - 1});
        }
        for (int group = broken; group < groups; ++group)
            state.queue.push_back({BandKind::GroupHeader, group, row});
        state.queue.push_back({BandKind::Detail, 0, row});
        return;
    }
    if (rows > 0) {
        for (int group = groups - 1; group >= 0; --group)
            state.queue.push_back({BandKind::GroupFooter, group, rows - 1});
    }
    // Without rows this is row -1, and the queue holds just the title and the summary.
    state.queue.push_back({BandKind::Summary, 0, rows - 1});
    state.ended = true;
}

double ReportRun::measure(const BoundBand& bound, int row, const State& state) const
{
    return BandTexts(bound, RowScope(*this, row, state), *m_texts).height();
}

bool ReportRun::showsNothing(const BoundBand& bound, int row, const State& state) const
{
    const RowScope scope(*this, row, state);
    // none_of() is true of an empty list, so without the first test a band that has no elements
    // would count as hidden and lose its space.
    return !bound.items.empty()
           && std::ranges::none_of(
               bound.items, [&](const BoundBand::Item& item) { return item.isShown(scope); });
}

void ReportRun::consume(const BoundBand& bound, int row, State& state) const
{
    state.lastRow = row;
    if (bound.band->kind == BandKind::GroupHeader) {
        // Its sums, and those of the groups inside it, start anew.
        for (const BoundBand& other : m_bands) {
            if (other.band->kind == BandKind::GroupFooter
                || other.band->kind == BandKind::GroupHeader) {
                // Opening group 1 of three clears the slots of groups 1 and 2 and leaves those of
                // group 0, the page bands and the summary. The old group's footers come earlier in
                // the queue, so they have shown their sums by then.
                if (other.band->group >= bound.band->group) {
                    for (int slot = 0; slot < other.slotCount; ++slot)
                        state.totals[other.firstSlot + slot] = Value();
                }
            }
        }
    }
    if (bound.band->kind != BandKind::Detail)
        return;
    const RowScope scope(*this, row, state);
    // A detail row counts towards the aggregates of every band, so that a footer or summary finds
    // its sum ready when its turn comes.
    for (const BoundBand& other : m_bands) {
        for (const BoundBand::Item& item : other.items) {
            item.content.accumulate(scope, state.totals);
            item.printWhen.accumulate(scope, state.totals);
        }
    }
}

double ReportRun::place(const BoundBand& bound, int row, State& state, double top, double from,
                        double available, const Painting* painting) const
{
    const RowScope scope(*this, row, state);
    const BandTexts texts(bound, scope, *m_texts);
    // With a height of 1000, 600 available and a line starting at 580, the cut is 580 and the rest
    // waits in splitOffset. The next call has `from` 580, its remaining 420 fit, and splitOffset
    // returns to 0.
    const double full = texts.height();
    // Split at the top of the first line of a text that does not fit.
    const double cut = full - from > available ? texts.cutAt(from, from + available) : full;
    if (painting) {
        (*painting)({.band = bound,
                     .texts = texts,
                     .scope = scope,
                     .left = m_layout.page.marginLeft * dotsPerMm,
                     .width = m_layout.page.bodyWidth() * dotsPerMm,
                     .top = top,
                     .from = from,
                     .cut = cut});
    } else {
        evaluateAll(bound, row, state);
    }
    state.splitOffset = cut >= full ? 0 : cut;
    return cut - from;
}

void ReportRun::advance(State& state) const
{
    // A copy, because a reference to the front would name another element, or none, after erase().
    const Pending next = state.queue.front();
    state.queue.erase(state.queue.begin());
    // Noted even when the layout has no header band for the group.
    if (next.kind == BandKind::GroupHeader)
        state.groupRows.at(next.group) = next.row;
    if (const BoundBand* bound = boundBand(next.kind, next.group))
        consume(*bound, next.row, state);
}

void ReportRun::evaluateAll(const BoundBand& bound, int row, const State& state) const
{
    const RowScope scope(*this, row, state);
    for (const BoundBand::Item& item : bound.items) {
        if (item.isShown(scope) && item.element->kind == ElementKind::Field)
            item.content.evaluate(scope);
    }
}

void ReportRun::paintPage(int index, QPainter& painter, const QPaintDevice& device) const
{
    if (index < 0 || index >= pageCount())
        return;
    const SavedPainter saved(painter);
    // Layout is in dots of 600 to the inch; on a device of 300 dpi the scale is 0.5.
    painter.scale(device.logicalDpiX() / 600.0, device.logicalDpiY() / 600.0);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_layout.kind == LayoutKind::Label)
        paintLabels(index, painter);
    else {
        const Painting paint = [&](const PlacedBand& placed) { paintBand(painter, placed); };
        // Starts from a copy of the same State as the layout did, so painting pages in any order
        // leaves the run unchanged.
        layOut(m_starts[index], &paint);
    }
}

void ReportRun::paintLabels(int index, QPainter& painter) const
{
    const BoundBand* detail = boundBand(BandKind::Detail);
    const int rows = m_data.rows ? m_data.rows->count() : 0;
    if (!detail)
        return;
    const LabelGrid& grid = m_layout.labels;
    for (int cell = 0; cell < fitsOnLabelPage(); ++cell) {
        const int row = index * fitsOnLabelPage() + cell;
        if (row >= rows)
            break;
        State state;
        state.page = index + 1;
        state.totals.resize(m_slots);
        state.groupRows.assign(m_groups.size(), -1);
        // Cells fill row by row: with three columns, cell 4 lies in column 4 % 3 = 1 and row 4 / 3
        // = 1, both from 0.
        const double left =
            m_layout.page.marginLeft + (cell % grid.columns) * (grid.labelWidth + grid.gapX);
        const double top =
            m_layout.page.marginTop + (cell / grid.columns) * (grid.labelHeight + grid.gapY);
        const SavedPainter saved(painter);
        // Set before translate(), as the rectangle is in the coordinates of the page.
        painter.setClipRect(QRectF(left * dotsPerMm, top * dotsPerMm, grid.labelWidth * dotsPerMm,
                                   grid.labelHeight * dotsPerMm));
        // place() puts a band at the left margin, so only the distance from there is added. The
        // vertical position goes to place() as `top` instead.
        painter.translate((left - m_layout.page.marginLeft) * dotsPerMm, 0);
        const Painting paint = [&](const PlacedBand& placed) { paintBand(painter, placed); };
        // A label does not continue elsewhere: `state` ends with this cell, and what place() cuts
        // off at the label's height is not printed.
        place(*detail, row, state, top * dotsPerMm, 0, grid.labelHeight * dotsPerMm, &paint);
    }
}

int paintAll(ReportRun& run, QPaintDevice& device, const std::function<void()>& abandon)
{
    // Completes the run before the painter opens, so that the page count prints as a number.
    const int pages = run.countPages();
    QPainter painter(&device);
    if (!painter.isActive())
        return -1;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&device);
    try {
        for (int page = 0; page < pages; ++page) {
            // The device already stands on its first page; a new one here for page 0 would leave a
            // blank sheet in front.
            if (page > 0 && paged)
                paged->newPage();
            run.paintPage(page, painter, device);
        }
    } catch (...) {
        // The painter is declared outside the try block and so is still open here; it closes only
        // when the rethrown error leaves the function.
        if (abandon)
            abandon();
        throw;
    }
    return pages;
}

} // namespace fondara::report
