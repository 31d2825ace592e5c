#include "office/report/report_run.h"

#include "office/report/word_breaks.h"

#include "store/workspace.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

namespace fondara::report {

namespace {

/// A band's place in the stream of bands, and the row its fields show.
struct Pending
{
    BandKind kind;
    int group;
    int row;
};

QFont fontOf(const Font& font)
{
    QFont result(font.family);
    result.setPixelSize(std::max(1, qRound(font.size * 600 / 72)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // The same line breaks on the screen, the printer and in a PDF file.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QRectF rectOf(const Element& element)
{
    return {element.x * dotsPerMm, element.y * dotsPerMm, element.width * dotsPerMm,
            element.height * dotsPerMm};
}

/// A word wider than `width` would be broken between any two letters. Rather it breaks between
/// two of its syllables, with a hyphen; the font stays as it is, so that a column keeps one size.
QString breakingLongWords(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    static const QRegularExpression word("\\S+");
    QString result = text;
    QRegularExpressionMatchIterator words = word.globalMatch(text);
    std::vector<QRegularExpressionMatch> found;
    while (words.hasNext())
        found.push_back(words.next());
    // From the last, so that the places of the others stay where they are.
    for (auto each = found.rbegin(); each != found.rend(); ++each) {
        if (metrics.horizontalAdvance(each->captured()) > width)
            result.replace(each->capturedStart(), each->capturedLength(),
                           withSyllableBreaks(each->captured()));
    }
    return result;
}

/// A text of one line that is wider than `width` would be cut at the element's edge, losing
/// letters or, aligned to the right, the leading digits of an amount. Rather its font shrinks
/// until it fits, to no less than two thirds of its size, and what still does not fit ends in an
/// ellipsis, so that a cut is always seen.
std::pair<QFont, QString> fittingLine(const QString& text, const QFont& font, double width)
{
    const double wide = QFontMetricsF(font).horizontalAdvance(text);
    if (font.pixelSize() <= 0 || wide <= width)
        return {font, text};
    QFont smaller(font);
    const int least = std::max(1, font.pixelSize() * 2 / 3);
    smaller.setPixelSize(std::max(least, int(font.pixelSize() * width / wide)));
    return {smaller, QFontMetricsF(smaller).elidedText(text, Qt::ElideRight, width)};
}

/// The lines of a growing text, laid out in dots.
std::unique_ptr<QTextLayout> layOutText(const QString& text, const QFont& font, double width,
                                        Align align)
{
    // Stored texts end their lines in CR LF, CR or LF.
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    auto layout = std::make_unique<QTextLayout>(
        breakingLongWords(QString(text).replace(lineEnd, QString(QChar::LineSeparator)), font,
                          width),
        font);
    QTextOption option(alignmentOf(align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, y});
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

/// Gives the painter back as it was, also when an expression fails while it paints.
class SavedPainter
{
public:
    explicit SavedPainter(QPainter& painter) : m_painter(painter) { painter.save(); }
    SavedPainter(const SavedPainter&) = delete;
    ~SavedPainter() { m_painter.restore(); }

private:
    QPainter& m_painter;
};

double heightOf(const QTextLayout& layout)
{
    const int lines = layout.lineCount();
    return lines == 0 ? 0 : layout.lineAt(lines - 1).rect().bottom();
}

/// How far the growing texts of a band reach past their boxes: a line under all of those boxes,
/// such as the rule under a row of headings, moves down as far, in dots.
struct Growth
{
    double under = 0; ///< where the lowest box ends
    double by = 0;

    bool moves(const Element& element) const
    {
        return element.kind == ElementKind::Line && by > 0 && element.y * dotsPerMm >= under;
    }
};

Growth growthOf(const std::vector<std::pair<const Element*, std::unique_ptr<QTextLayout>>>& texts)
{
    Growth growth;
    for (const auto& [element, lines] : texts) {
        const double bottom = (element->y + element->height) * dotsPerMm;
        growth.under = std::max(growth.under, bottom);
        growth.by = std::max(growth.by, element->y * dotsPerMm + heightOf(*lines) - bottom);
    }
    return growth;
}

} // namespace

struct ReportRun::State
{
    int page = 0;
    int nextRow = 0;
    bool begun = false;
    bool ended = false;
    std::vector<Pending> queue;
    std::vector<Value> totals;
    double splitOffset = 0; ///< how much of the first pending band is printed already
    int lastRow = -1;       ///< of the band placed last
};

struct ReportRun::BoundBand
{
    struct Item
    {
        const Element* element;
        Expression content;
        Expression printWhen;
        QFont font;
    };

    const Band* band = nullptr;
    std::vector<Item> items;
    int firstSlot = 0;
    int slotCount = 0;
};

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
        return name.compare("pageNumber", Qt::CaseInsensitive) == 0
               || name.compare("pageCount", Qt::CaseInsensitive) == 0 || m_data.variable(name);
    }
    bool isOther(const QString& alias, const QString& column) const override
    {
        const Cursor* cursor = m_data.workspace ? m_data.workspace->find(alias) : nullptr;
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
        return rows && m_row >= 0 && m_row < rows->count() ? rows->value(m_row, column) : Value();
    }
    Value variable(const QString& name) const override
    {
        if (name.compare("pageNumber", Qt::CaseInsensitive) == 0)
            return m_state.page;
        if (name.compare("pageCount", Qt::CaseInsensitive) == 0)
            return m_run.m_complete ? Value(m_run.pageCount()) : Value("?");
        const Value* value = m_run.m_data.variable(name);
        return value ? *value : Value();
    }
    Value other(const QString& alias, const QString& column) const override
    {
        const Cursor* cursor =
            m_run.m_data.workspace ? m_run.m_data.workspace->find(alias) : nullptr;
        const Field* field = cursor ? cursor->relation().findField(column) : nullptr;
        return field ? cursor->row().value(*field) : Value();
    }
    Value total(int slot) const override { return m_state.totals.at(slot); }

private:
    const ReportRun& m_run;
    int m_row;
    const State& m_state;
};

ReportRun::ReportRun(const Layout& layout, const PrintData& data) : m_layout(layout), m_data(data)
{
    bind();
    State start;
    start.totals.resize(m_slots);
    m_starts.push_back(std::move(start));
}

ReportRun::~ReportRun() = default;

void ReportRun::bind()
{
    const Binder names(m_data);
    for (const Group& group : m_layout.groups) {
        m_groups.emplace_back(group.expression, names);
        if (m_groups.back().aggregateCount() > 0)
            throw LayoutError("Eine Gruppe kann nicht nach einer Summe wechseln.");
    }
    for (const Band& band : m_layout.bands) {
        BoundBand bound{.band = &band, .firstSlot = m_slots};
        for (const Element& element : band.elements) {
            BoundBand::Item item{.element = &element, .font = fontOf(element.font)};
            if (element.kind == ElementKind::Field)
                item.content = Expression(element.content, names);
            item.printWhen = Expression(element.printWhen, names);
            for (Expression* expression : {&item.content, &item.printWhen}) {
                expression->numberAggregates(m_slots);
                m_slots += expression->aggregateCount();
            }
            bound.items.push_back(std::move(item));
        }
        bound.slotCount = m_slots - bound.firstSlot;
        m_bands.push_back(std::move(bound));
    }
}

const ReportRun::BoundBand* ReportRun::boundBand(BandKind kind, int group) const
{
    const Band* band = m_layout.band(kind, group);
    if (!band)
        return nullptr;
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
        const int pages = std::max(1, (rows + fitsOnLabelPage() - 1) / fitsOnLabelPage());
        if (const BoundBand* detail = boundBand(BandKind::Detail)) {
            State state;
            state.totals.resize(m_slots);
            for (int row = 0; row < rows; ++row) {
                state.page = row / fitsOnLabelPage() + 1;
                evaluateAll(*detail, row, state);
            }
        }
        m_starts.resize(pages + 1);
        m_complete = true;
        return false;
    }
    // No layout a person made runs to this; a runaway one must not fill the disk.
    constexpr int mostPages = 200'000;
    if (pageCount() >= mostPages)
        throw LayoutError("Der Bericht hätte mehr als 200.000 Seiten.");
    State next = layOut(m_starts.back(), nullptr);
    m_complete = next.ended && next.queue.empty();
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
    state.queue.push_back({BandKind::Summary, 0, rows - 1});
    state.ended = true;
}

ReportRun::GrowingTexts ReportRun::growingTexts(const BoundBand& bound, const Scope& scope)
{
    GrowingTexts texts;
    for (const BoundBand::Item& item : bound.items) {
        const Element& element = *item.element;
        if (!element.grow || element.kind != ElementKind::Field)
            continue;
        // A text that is not printed takes no room.
        if (!item.printWhen.isEmpty() && !item.printWhen.isTrue(scope))
            continue;
        const QString text =
            formatValue(item.content.evaluate(scope), element.format, element.blankWhenZero);
        texts.emplace_back(&element,
                           layOutText(text, item.font, element.width * dotsPerMm, element.align));
    }
    return texts;
}

double ReportRun::measure(const BoundBand& bound, int row, const State& state) const
{
    return heightWith(bound, growingTexts(bound, RowScope(*this, row, state)));
}

double ReportRun::heightWith(const BoundBand& bound, const GrowingTexts& texts)
{
    double height = bound.band->height * dotsPerMm;
    for (const auto& [element, lines] : texts)
        height = std::max(height, element->y * dotsPerMm + heightOf(*lines));
    const Growth growth = growthOf(texts);
    for (const BoundBand::Item& item : bound.items) {
        if (growth.moves(*item.element))
            height = std::max(height, (item.element->y + 0.8) * dotsPerMm + growth.by);
    }
    return height;
}

void ReportRun::consume(const BoundBand& bound, int row, State& state) const
{
    state.lastRow = row;
    if (bound.band->kind == BandKind::GroupHeader) {
        // Its sums, and those of the groups inside it, start anew.
        for (const BoundBand& other : m_bands) {
            if (other.band->kind == BandKind::GroupFooter
                || other.band->kind == BandKind::GroupHeader) {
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
    for (const BoundBand& other : m_bands) {
        for (const BoundBand::Item& item : other.items) {
            item.content.accumulate(scope, state.totals);
            item.printWhen.accumulate(scope, state.totals);
        }
    }
}

double ReportRun::place(const BoundBand& bound, int row, State& state, double top, double from,
                        double available, QPainter* painter) const
{
    // Laid out once for the band, which may run over many pages.
    const GrowingTexts texts = growingTexts(bound, RowScope(*this, row, state));
    const double full = heightWith(bound, texts);
    double cut = full;
    if (full - from > available) {
        // Split at the top of the first line of a growing text that does not fit.
        cut = from + available;
        for (const auto& [element, lines] : texts) {
            const double y = element->y * dotsPerMm;
            for (int index = 0; index < lines->lineCount(); ++index) {
                const QRectF line = lines->lineAt(index).rect().translated(0, y);
                if (line.top() < cut && line.bottom() > cut && line.top() > from)
                    cut = line.top();
            }
        }
    }

    if (!painter)
        evaluateAll(bound, row, state);
    if (painter) {
        const RowScope scope(*this, row, state);
        const bool hasLines = std::ranges::any_of(bound.items, [](const BoundBand::Item& item) {
            return item.element->kind == ElementKind::Line;
        });
        const Growth growth = hasLines ? growthOf(texts) : Growth();
        const SavedPainter saved(*painter);
        const QRectF area(m_layout.page.marginLeft * dotsPerMm, top,
                          m_layout.page.bodyWidth() * dotsPerMm + 1, cut - from);
        painter->setClipRect(area.adjusted(-2, 0, 2, 0));
        painter->translate(area.left(), top - from);
        for (const BoundBand::Item& item : bound.items) {
            const Element& element = *item.element;
            if (!item.printWhen.isEmpty() && !item.printWhen.isTrue(scope))
                continue;
            QRectF rect = rectOf(element);
            QPen pen(Qt::black, std::max(0.5, element.penWidth * dotsPerMm));
            painter->setPen(pen);
            switch (element.kind) {
            case ElementKind::Line:
                if (growth.moves(element))
                    rect.translate(0, growth.by);
                painter->drawLine(rect.topLeft(), rect.bottomRight());
                continue;
            case ElementKind::Box:
                painter->drawRect(rect);
                continue;
            case ElementKind::Picture:
                if (!element.picture.isNull()) {
                    const QSizeF size =
                        QSizeF(element.picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                    painter->drawImage(QRectF(rect.topLeft(), size), element.picture);
                }
                continue;
            case ElementKind::Text:
            case ElementKind::Field:
                break;
            }
            if (element.grow && element.kind == ElementKind::Field) {
                const QTextLayout& lines =
                    *std::ranges::find(texts, &element, &GrowingTexts::value_type::first)->second;
                rect.setHeight(std::max(rect.height(), heightOf(lines)));
                // Only the lines on this page: a long text in a large font may run over many.
                for (int n = 0; n < lines.lineCount(); ++n) {
                    const QTextLine line = lines.lineAt(n);
                    const QRectF placed = line.rect().translated(rect.topLeft());
                    if (placed.bottom() > from && placed.top() < cut)
                        line.draw(painter, rect.topLeft());
                }
                if (element.border)
                    painter->drawRect(rect);
                continue;
            }
            const QString text = element.kind == ElementKind::Text
                                     ? element.content
                                     : formatValue(item.content.evaluate(scope), element.format,
                                                   element.blankWhenZero);
            if (rect.height() >= 2 * QFontMetricsF(item.font).lineSpacing()) {
                // A box of several lines that does not grow, such as an address, keeps to
                // its height.
                painter->setFont(item.font);
                const auto lines = layOutText(text, item.font, rect.width(), element.align);
                for (int n = 0; n < lines->lineCount(); ++n) {
                    const QTextLine line = lines->lineAt(n);
                    if (line.rect().bottom() > rect.height() + 0.5)
                        break;
                    line.draw(painter, rect.topLeft());
                }
            } else {
                const auto [font, shown] = fittingLine(
                    QString(text).replace('\r', ' ').replace('\n', ' '), item.font, rect.width());
                painter->setFont(font);
                // A smaller font keeps the baseline of the line.
                const double lower =
                    font.pixelSize() == item.font.pixelSize()
                        ? 0
                        : QFontMetricsF(item.font).ascent() - QFontMetricsF(font).ascent();
                painter->drawText(rect.translated(0, lower),
                                  alignmentOf(element.align) | Qt::AlignTop | Qt::TextSingleLine,
                                  shown);
            }
            if (element.border)
                painter->drawRect(rect);
        }
    }
    if (cut >= full) {
        state.splitOffset = 0;
        return full - from;
    }
    state.splitOffset = cut;
    return cut - from;
}

void ReportRun::evaluateAll(const BoundBand& bound, int row, const State& state) const
{
    const RowScope scope(*this, row, state);
    for (const BoundBand::Item& item : bound.items) {
        if (!item.printWhen.isEmpty() && !item.printWhen.isTrue(scope))
            continue;
        if (item.element->kind == ElementKind::Field)
            item.content.evaluate(scope);
    }
}

ReportRun::State ReportRun::layOut(State state, QPainter* painter) const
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
    const double footerHeight = footer ? footer->band->height * dotsPerMm : 0;
    const double bottom = (page.height() - page.marginBottom) * dotsPerMm - footerHeight;
    double y = page.marginTop * dotsPerMm;
    // Heads and feet are placed whole, and leave a band that goes on from the last page alone.
    const auto placeWhole = [&](const BoundBand& bound, int row, double top) {
        const double split = state.splitOffset;
        const double used = place(bound, row, state, top, 0, 1e9, painter);
        state.splitOffset = split;
        return used;
    };

    fillQueue(state);
    if (!state.queue.empty() && state.queue.front().kind == BandKind::Title) {
        const Pending title = state.queue.front();
        state.queue.erase(state.queue.begin());
        if (const BoundBand* bound = boundBand(BandKind::Title)) {
            y += placeWhole(*bound, title.row, y);
            consume(*bound, title.row, state);
        }
        fillQueue(state);
    }
    const int headerRow = state.queue.empty() ? state.lastRow : state.queue.front().row;
    if (const BoundBand* header = boundBand(BandKind::PageHeader))
        y += placeWhole(*header, headerRow, y);
    if (state.page > 1 && !state.queue.empty()) {
        const Pending& next = state.queue.front();
        for (int group = 0; group < int(m_layout.groups.size()); ++group) {
            const bool inside = next.kind == BandKind::Detail
                                || (next.kind == BandKind::GroupHeader && next.group > group)
                                || (next.kind == BandKind::GroupFooter && next.group >= group);
            const BoundBand* bound = boundBand(BandKind::GroupHeader, group);
            if (inside && bound && m_layout.groups[group].reprintHeader)
                y += placeWhole(*bound, next.row, y);
        }
    }

    const double bodyTop = y;
    if (bottom - bodyTop < 5 * dotsPerMm)
        throw LayoutError("Die Kopf- und Fußbereiche lassen auf der Seite keinen Platz.");
    bool placedAny = false;
    for (;;) {
        fillQueue(state);
        if (state.queue.empty())
            break;
        const Pending next = state.queue.front();
        const BoundBand* bound = boundBand(next.kind, next.group);
        if (!bound) {
            state.queue.erase(state.queue.begin());
            continue;
        }
        const double needed = measure(*bound, next.row, state) - state.splitOffset;
        const double available = bottom - y;
        const bool fits = needed <= available;
        if (!fits && placedAny && needed <= bottom - bodyTop)
            break; // the next page takes it whole
        const double used =
            place(*bound, next.row, state, y, state.splitOffset, std::max(available, 1.0), painter);
        y += used;
        placedAny = true;
        if (state.splitOffset > 0)
            break; // it goes on on the next page
        state.queue.erase(state.queue.begin());
        consume(*bound, next.row, state);
    }

    if (footer)
        placeWhole(*footer, state.lastRow, bottom);
    return state;
}

void ReportRun::paintPage(int index, QPainter& painter, const QPaintDevice& device) const
{
    if (index < 0 || index >= pageCount())
        return;
    const SavedPainter saved(painter);
    painter.scale(device.logicalDpiX() / 600.0, device.logicalDpiY() / 600.0);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_layout.kind == LayoutKind::Label)
        paintLabels(index, painter);
    else
        layOut(m_starts[index], &painter);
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
        const double left =
            m_layout.page.marginLeft + (cell % grid.columns) * (grid.labelWidth + grid.gapX);
        const double top =
            m_layout.page.marginTop + (cell / grid.columns) * (grid.labelHeight + grid.gapY);
        const SavedPainter saved(painter);
        painter.setClipRect(QRectF(left * dotsPerMm, top * dotsPerMm, grid.labelWidth * dotsPerMm,
                                   grid.labelHeight * dotsPerMm));
        painter.translate((left - m_layout.page.marginLeft) * dotsPerMm, 0);
        place(*detail, row, state, top * dotsPerMm, 0, grid.labelHeight * dotsPerMm, &painter);
    }
}

int paintAll(ReportRun& run, QPaintDevice& device, const std::function<void()>& abandon)
{
    const int pages = run.countPages();
    QPainter painter(&device);
    if (!painter.isActive())
        return -1;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&device);
    try {
        for (int page = 0; page < pages; ++page) {
            if (page > 0 && paged)
                paged->newPage();
            run.paintPage(page, painter, device);
        }
    } catch (...) {
        if (abandon)
            abandon();
        throw;
    }
    return pages;
}

} // namespace fondara::report
