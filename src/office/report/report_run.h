#pragma once

#include "office/report/expression.h"
#include "office/report/layout.h"
#include "office/report/print_data.h"
#include "office/report/text_lines.h"

#include <functional>

class QPainter;
class QPaintDevice;

namespace fondara::report {

struct BoundBand;
struct PlacedBand;
class TextCache;

/// The aliases, in lower case, of the cursors that a layout names: its own and those of
/// "alias.column" in its expressions. An expression that cannot be read names none.
std::set<QString> cursorsNamed(const Layout& layout);

/// One printing of a layout over its data: it lays the pages out one after the other and paints
/// any of them on request, by laying it out again and handing each band it places to the
/// painter (`band_painter.h`). Between pages it keeps only where each page begins, so a report of
/// many thousand rows needs no more memory than a short one, and its first page can be shown
/// before the last is laid out.
class ReportRun
{
public:
    /// Throws a LayoutError when an expression cannot be read or names what the data lacks.
    /// `layout` and `data` must outlast the run.
    ReportRun(const Layout& layout, const PrintData& data);
    ReportRun(const ReportRun&) = delete;
    ~ReportRun();

    const Layout& layout() const { return m_layout; }

    /// Lays out one more page; false when all are laid out. Throws a LayoutError that names an
    /// expression that cannot be evaluated, such as one whose amount is too large.
    bool layOutNext();
    bool isComplete() const { return m_complete; }
    /// The pages laid out so far; all of them once the run is complete.
    int pageCount() const;
    /// Lays out the remaining pages.
    int countPages();

    /// Paints page `index`, from 0, which has been laid out, on a device whose whole page is the
    /// paper. Until the run is complete, the page count prints as "?". Throws as layOutNext(),
    /// which has met such an expression already unless it depends on the page count.
    void paintPage(int index, QPainter& painter, const QPaintDevice& device) const;

    /// The size of a page in millimetres.
    QSizeF pageSize() const;

private:
    struct Pending;
    struct State;
    class RowScope;
    class Binder;
    /// Is given each band as it is placed on the page that is painted.
    using Painting = std::function<void(const PlacedBand&)>;

    void bind();
    int fitsOnLabelPage() const;
    State layOut(State state, const Painting* painting) const;
    void fillQueue(State& state) const;
    int groupBreak(int row) const;
    double place(const BoundBand& band, int row, State& state, double top, double from,
                 double available, const Painting* painting) const;
    /// Of the band with the row's texts.
    double measure(const BoundBand& band, int row, const State& state) const;
    /// A band whose every element is hidden for the row takes no room.
    bool showsNothing(const BoundBand& band, int row, const State& state) const;
    void consume(const BoundBand& band, int row, State& state) const;
    /// Takes the first pending band off the queue, as placed.
    void advance(State& state) const;
    // The rules of breaking pages (`page_breaks.cpp`).
    double placeRepeatedHeaders(State& state, double top, const Painting* painting) const;
    double keptWith(const State& state) const;
    double closingHeight(int row, const State& state) const;
    bool beginsGroup(int row, int group, const State& state) const;
    /// Evaluates what painting the band would, so that an expression that fails does so while
    /// the pages are laid out, before any is printed.
    void evaluateAll(const BoundBand& band, int row, const State& state) const;
    const BoundBand* boundBand(BandKind kind, int group = 0) const;
    void paintLabels(int index, QPainter& painter) const;

    const Layout& m_layout;
    const PrintData& m_data;
    std::vector<BoundBand> m_bands;
    std::vector<Expression> m_groups;
    int m_slots = 0;
    std::vector<State> m_starts; ///< where each page begins; one more while not complete
    bool m_complete = false;
    std::unique_ptr<TextCache> m_texts;
};

/// Paints every page onto `device`, which starts on the first; gives the number of pages, or -1
/// when the device cannot be painted on. Throws as layOutNext(), which it calls for all pages
/// before it paints the first; a page that fails only while it is painted calls `abandon` first,
/// while the device is still being painted on.
int paintAll(ReportRun& run, QPaintDevice& device, const std::function<void()>& abandon = {});

} // namespace fondara::report
