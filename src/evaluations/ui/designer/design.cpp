/*
 * Keeps a report layout while it is edited, with the choice in it and the earlier layouts to go
 * back to. Most edits pass through change(), which copies the layout, applies the edit and records
 * the copy if something differs; a mouse gesture writes to the layout directly and is recorded as
 * a whole at its end. Both then call onChanged, so that a view can follow. The choice is held as
 * two indexes, which are brought back into range after an edit. The remaining functions tell which
 * names, types and widths the data offers.
 */
#include "evaluations/ui/designer/design.h"

#include "store/cursor.h"
#include "store/workspace.h"

namespace fondara {

using namespace report;

const QStringList layoutVariables = [] {
    // isRepeated: while a group header is printed again at the top of a page.
    QStringList names = {"pdDate",   "pcDruckInfo", "pcKonto",   "pnBudget",  "pcStruktur",
                         "pcArchiv", "pageNumber",  "pageCount", "isRepeated"};
    for (int n = 1; n <= accountTitles; ++n)
        names << "paKtoName" + QString::number(n);
    return names;
}();

namespace {

/// Steps back that are kept; a layout is small, and its pictures are shared between the copies.
constexpr size_t keptSteps = 200;

/// What an expression may name while it is designed: the columns of the data and the variables.
class DesignNames : public Names
{
public:
    explicit DesignNames(const Cursor* data) : m_data(data) {}

    int column(const QString& name) const override
    {
        // Without data no name is a column, and an expression can use only the variables.
        if (!m_data)
            return -1;
        const std::vector<const Field*> fields = m_data->relation().fields();
        for (size_t index = 0; index < fields.size(); ++index) {
            if (fields[index]->name().compare(name, Qt::CaseInsensitive) == 0)
                return int(index);
        }
        return -1;
    }
    bool isVariable(const QString& name) const override
    {
        return layoutVariables.contains(name, Qt::CaseInsensitive);
    }
    bool isOther(const QString&, const QString&) const override
    {
        // Another cursor is looked up when the layout prints; the designer knows only its data.
        return false;
    }

private:
    const Cursor* m_data;
};

// Widths in millimetres. A text field of width 20 gets 20 * 1.6 = 32, one of 5 is raised from 8 to
// 15, and one of 50 is cut from 80 to 60. The lower bound of 15 is also the least width that the
// column form ticks by itself; raising only the limit there would leave short texts unticked.
double columnWidth(const Field& field)
{
    switch (field.type()) {
    case Type::Money:
    case Type::Decimal:
        return 24;
    case Type::Date:
    case Type::DateTime:
        return 18;
    case Type::Integer:
        return 12;
    case Type::Flag:
        return 8;
    case Type::Text:
        break;
    }
    // A column shown from another table may not know its width.
    return field.width() > 0 ? std::clamp(field.width() * 1.6, 15.0, 60.0) : 30;
}

// The underscore is part of the test: konto_ID is a key, a column named plain id is not.
bool isKey(const QString& name)
{
    return name.compare("lfdnr", Qt::CaseInsensitive) == 0
           || name.endsWith("_id", Qt::CaseInsensitive);
}

} // namespace

std::vector<ColumnChoice> columnsFor(const Cursor* data)
{
    std::vector<ColumnChoice> columns;
    if (!data)
        return columns;
    for (const Field* field : data->relation().fields()) {
        const QString& name = field->name();
        const double width = columnWidth(*field);
        if (isKey(name))
            continue;
        const bool isAmount = field->type() == Type::Money || field->type() == Type::Decimal;
        columns.push_back({.name = name,
                           .heading = name.left(1).toUpper() + name.mid(1),
                           .isAmount = isAmount,
                           .width = width});
    }
    return columns;
}

bool isGroupBand(const Band* band)
{
    return band && (band->kind == BandKind::GroupHeader || band->kind == BandKind::GroupFooter);
}

double bandWidth(const Layout& layout)
{
    return layout.kind == LayoutKind::Label ? layout.labels.labelWidth : layout.page.bodyWidth();
}

QString bandCaption(const Layout& layout, const Band& band)
{
    QString caption = layout.kind == LayoutKind::Label && band.kind == BandKind::Detail
                          ? QString("Etikett")
                          : bandName(band.kind);
    // Groups count from 0 in the layout and from 1 in the caption, so group 0 over konto ends in "
    // 1: konto".
    if (isGroupBand(&band) && band.group < int(layout.groups.size()))
        caption += QString(" %1: %2").arg(band.group + 1).arg(layout.groups[band.group].expression);
    return caption;
}

Design::Design(Layout layout, const Cursor* data)
    : m_layout(std::move(layout))
    , m_saved(m_layout)
    , m_data(data)
{
    // m_saved is copied from m_layout and not from the parameter, which has been moved from by
    // then; this rests on m_layout being declared first. The detail band is chosen at the start,
    // or the first band when there is none.
    const auto detail = std::ranges::find(m_layout.bands, BandKind::Detail, &Band::kind);
    m_band = m_layout.bands.empty()
                 ? -1
                 : int(detail == m_layout.bands.end() ? 0 : detail - m_layout.bands.begin());
}

// The pointer leads into the layout's own list, so it must not be kept across a change, an undo or
// a restart. The same goes for element().
const Band* Design::band() const
{
    return m_band >= 0 && m_band < int(m_layout.bands.size()) ? &m_layout.bands[m_band] : nullptr;
}

const Element* Design::element() const
{
    const Band* chosen = band();
    return chosen && m_element >= 0 && m_element < int(chosen->elements.size())
               ? &chosen->elements[m_element]
               : nullptr;
}

void Design::choose(int band, int element)
{
    m_band = band;
    m_element = element;
    keepChoiceValid();
    changed();
}

void Design::chooseNext(int direction)
{
    // Each band and then its elements, as (band, element), with -1 for the band itself.
    std::vector<std::pair<int, int>> all;
    for (int band = 0; band < int(m_layout.bands.size()); ++band) {
        for (int element = -1; element < int(m_layout.bands[band].elements.size()); ++element)
            all.emplace_back(band, element);
    }
    if (all.empty())
        return;
    const auto current = std::ranges::find(all, std::pair(m_band, m_element));
    // A choice that is not in the list starts at the first entry going forward and at the last
    // going back.
    int index = current == all.end() ? (direction > 0 ? 0 : int(all.size()) - 1)
                                     : int(current - all.begin()) + direction;
    // With 4 entries, a step on from the last gives (4 + 4) % 4 = 0 and a step back from the first
    // gives (-1 + 4) % 4 = 3. Adding the size keeps the operand of % from being negative.
    index = (index + int(all.size())) % int(all.size());
    choose(all[index].first, all[index].second);
}

void Design::change(const std::function<void(Layout&)>& change)
{
    // The whole layout is compared afterwards, so entering the same value again leaves no step.
    // The choice is checked and onChanged is called even then.
    Layout before = m_layout;
    change(m_layout);
    if (m_layout != before)
        record(std::move(before));
    keepChoiceValid();
    changed();
}

void Design::changeBand(const std::function<void(Band&)>& change)
{
    if (!band())
        return;
    // Needs this->, as the plain name means the parameter here.
    this->change([&](Layout& layout) { change(layout.bands[m_band]); });
}

void Design::changeElement(const std::function<void(Element&)>& change)
{
    if (!element())
        return;
    this->change([&](Layout& layout) { change(layout.bands[m_band].elements[m_element]); });
}

void Design::restart(Layout layout)
{
    m_layout = std::move(layout);
    m_steps.clear();
    // Without a detail band the search ends one past the last band, and keepChoiceValid pulls that
    // back to the last one. m_saved is left alone, so isChanged() compares the new layout with
    // what was saved before.
    choose(int(std::ranges::find(m_layout.bands, BandKind::Detail, &Band::kind)
               - m_layout.bands.begin()));
}

void Design::beginGesture()
{
    m_gestureStart = m_layout;
}

void Design::endGesture()
{
    if (!m_gestureStart)
        return;
    Layout before = std::move(*m_gestureStart);
    // Given up here, so that a second call without a new beginGesture() does nothing.
    m_gestureStart.reset();
    if (m_layout != before)
        record(std::move(before));
    changed();
}

void Design::record(Layout before)
{
    m_steps.push_back(std::move(before));
    if (m_steps.size() > keptSteps)
        m_steps.erase(m_steps.begin());
}

void Design::undo()
{
    if (m_steps.empty())
        return;
    // The layout that is undone is not kept, so there is no way forward again. A step does not
    // hold the choice either, which is why it is checked against the older layout.
    m_layout = std::move(m_steps.back());
    m_steps.pop_back();
    keepChoiceValid();
    changed();
}

void Design::addElement(ElementKind kind)
{
    if (!band())
        return;
    Element element{.kind = kind};
    switch (kind) {
    case ElementKind::Text:
        element.content = "Text";
        break;
    case ElementKind::Field:
        element.content = "pdDate";
        element.format = "date";
        break;
    case ElementKind::Line:
        element.width = 50;
        element.height = 0;
        break;
    case ElementKind::Box:
        element.width = 40;
        element.height = 10;
        element.border = true;
        break;
    case ElementKind::Picture:
        element.width = 30;
        element.height = 20;
        break;
    }
    changeBand([&](Band& band) {
        band.elements.push_back(element);
        // A band grows to hold what is put into it.
        band.height = std::max(band.height, element.height);
    });
    // changeBand has already called onChanged with the old choice. The new element is the last in
    // its band; it is chosen now, and onChanged is called again.
    m_element = int(band()->elements.size()) - 1;
    changed();
}

void Design::removeElement()
{
    if (!element())
        return;
    const int index = m_element;
    changeBand([&](Band& band) { band.elements.erase(band.elements.begin() + index); });
    // The element after the removed one has moved up to its index and would otherwise be chosen
    // now.
    m_element = -1;
    changed();
}

void Design::addBand(BandKind kind)
{
    change([&](Layout& layout) { layout.ensureBand(kind); });
    const auto added = std::ranges::find(m_layout.bands, kind, &Band::kind);
    choose(int(added - m_layout.bands.begin()));
}

void Design::removeBand()
{
    const Band* chosen = band();
    if (!chosen || isGroupBand(chosen))
        return;
    // Copied first, because `chosen` points into the list of bands that the change alters.
    const BandKind kind = chosen->kind;
    change([&](Layout& layout) { layout.removeBand(kind); });
    choose(std::min(m_band, int(m_layout.bands.size()) - 1));
}

void Design::addGroup(const QString& expression)
{
    change([&](Layout& layout) { layout.addGroup(expression); });
    // Relies on the new group being the last one in the list.
    const int group = int(m_layout.groups.size()) - 1;
    const auto header = std::ranges::find_if(m_layout.bands, [&](const Band& band) {
        return band.kind == BandKind::GroupHeader && band.group == group;
    });
    choose(int(header - m_layout.bands.begin()));
}

void Design::removeGroup()
{
    const Band* chosen = band();
    if (!chosen || !isGroupBand(chosen))
        return;
    const int group = chosen->group;
    change([&](Layout& layout) { layout.removeGroup(group); });
    choose(std::min(m_band, int(m_layout.bands.size()) - 1));
}

QStringList Design::names() const
{
    QStringList all;
    if (m_data) {
        for (const Field* field : m_data->relation().fields())
            all << field->name();
    }
    return all + layoutVariables;
}

std::optional<Type> Design::typeOf(const QString& name) const
{
    // Columns are looked up before variables, so a column that shares its name with a variable
    // gives its own type.
    if (m_data) {
        if (const Field* field = m_data->relation().findField(name))
            return field->type();
    }
    if (name.compare("pdDate", Qt::CaseInsensitive) == 0)
        return Type::Date;
    if (name.compare("pnBudget", Qt::CaseInsensitive) == 0)
        return Type::Money;
    if (name.compare("isRepeated", Qt::CaseInsensitive) == 0)
        return Type::Flag;
    // Of the names still left, pageNumber and pageCount are integers and the others texts.
    if (layoutVariables.contains(name, Qt::CaseInsensitive))
        return name.startsWith("page", Qt::CaseInsensitive) ? Type::Integer : Type::Text;
    return std::nullopt;
}

QString Design::checkExpression(const QString& expression) const
{
    if (expression.trimmed().isEmpty())
        return "Der Ausdruck ist leer.";
    try {
        // Building the expression is the whole check, and the object is dropped at once. Only a
        // LayoutError becomes a message; another exception goes on to the caller.
        Expression(expression, DesignNames(m_data));
        return {};
    } catch (const LayoutError& error) {
        return QString::fromStdString(error.what());
    }
}

void Design::keepChoiceValid()
{
    // The band comes first, because the element's index is checked against the band that results.
    // With 3 bands, index 5 becomes 2; an index of -1 becomes 0 once there is a band.
    if (m_band >= int(m_layout.bands.size()))
        m_band = int(m_layout.bands.size()) - 1;
    if (m_band < 0 && !m_layout.bands.empty())
        m_band = 0;
    if (!band() || m_element >= int(band()->elements.size()))
        m_element = -1;
}

void Design::changed()
{
    if (onChanged)
        onChanged();
}

} // namespace fondara
