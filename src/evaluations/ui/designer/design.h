#pragma once

#include "office/report/expression.h"
#include "office/report/layout.h"

#include <functional>

namespace fondara {

class Cursor;

/// What the designer edits: a layout, the band and element chosen in it, and the steps back.
class Design
{
public:
    /// `data` is what the layout is designed against; it may be null.
    Design(report::Layout layout, const Cursor* data);

    const report::Layout& layout() const { return m_layout; }
    const Cursor* data() const { return m_data; }

    // The choice. An element is chosen only together with its band.

    int bandIndex() const { return m_band; }
    int elementIndex() const { return m_element; }
    const report::Band* band() const;
    const report::Element* element() const;
    void choose(int band, int element = -1);
    /// The next or the previous band or element: each band comes before its elements.
    void chooseNext(int direction);

    // Changes. Each is one step that undo() takes back.

    /// Changes the layout in one step; nothing is recorded when `change` leaves it as it was.
    void change(const std::function<void(report::Layout&)>& change);
    void changeBand(const std::function<void(report::Band&)>& change);
    void changeElement(const std::function<void(report::Element&)>& change);

    /// Starts anew from `layout`, with no steps to undo.
    void restart(report::Layout layout);

    /// A change by the mouse counts as one step from the press to the release.
    void beginGesture();
    void endGesture();
    /// Inside a gesture, what is shown follows the mouse; nothing is recorded until the end.
    report::Layout& gestureLayout() { return m_layout; }

    bool canUndo() const { return !m_steps.empty(); }
    void undo();

    void addElement(report::ElementKind kind);
    void removeElement();
    /// Adds a band of that kind where the layout has none; chooses it either way.
    void addBand(report::BandKind kind);
    void removeBand();
    void addGroup(const QString& expression);
    void removeGroup();

    /// What has not been saved.
    bool isChanged() const { return m_layout != m_saved; }
    void markSaved() { m_saved = m_layout; }
    /// For a layout that has no file yet.
    void forgetSaved() { m_saved = {}; }

    /// The columns of the data and the variables that an expression can name.
    QStringList names() const;
    /// The type of a column of the data or of a variable; none for another name.
    std::optional<Type> typeOf(const QString& name) const;
    /// Empty when `expression` can be printed over the data; otherwise why not.
    QString checkExpression(const QString& expression) const;

    /// After every change of the layout or the choice.
    std::function<void()> onChanged;

private:
    void record(report::Layout before);
    void keepChoiceValid();
    void changed();

    report::Layout m_layout;
    report::Layout m_saved;
    std::optional<report::Layout> m_gestureStart;
    std::vector<report::Layout> m_steps;
    const Cursor* m_data;
    int m_band = -1;
    int m_element = -1;
};

/// The group accounts whose titles a layout can print, as paKtoName1 to paKtoName20.
constexpr int accountTitles = 20;

/// The variables that every layout can print besides the columns of its data.
extern const QStringList layoutVariables;

/// The columns of `data` that a new layout can show: all but the keys.
std::vector<report::ColumnChoice> columnsFor(const Cursor* data);

/// A header or footer of a group.
bool isGroupBand(const report::Band* band);

/// How wide a band is: the body of the page, or one label.
double bandWidth(const report::Layout& layout);

/// The designer's shown name of a band, with the group's expression where it has one.
QString bandCaption(const report::Layout& layout, const report::Band& band);

} // namespace fondara
