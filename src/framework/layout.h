#pragma once

// A form's layout reads like the screen that it makes:
//
//     VBox{
//         Group{"Buchung", Fields{
//             {"Buchungsdatum", dateBox("Datebox1", db::bpba.datum).required()},
//             {"Betrag", whgBox("txtBetrag", db::bpba.betrag)},
//         }},
//         HBox{stretch, button("cmdOK", "OK", [this] { release(); })},
//     }.attachTo(this);

#include <QString>

#include <vector>

class QLayout;
class QWidget;

namespace fondara {

struct Stretch
{};
/// Takes up the room that is left over.
inline constexpr Stretch stretch;

/// A control, a nested layout, a text (which becomes a label), `stretch`, or nothing.
class Item
{
public:
    Item() = default;
    Item(QWidget& widget) : m_widget(&widget) {}
    Item(const char* caption) : Item(QString(caption)) {}
    Item(const QString& caption);
    Item(Stretch) : m_weight(1) {}

    /// Its share of the spare room in a box or a splitter.
    friend Item weighted(int weight, Item item);

    /// Makes it the whole content of `parent`, with the margins of a form.
    void attachTo(QWidget* parent) const;
    /// Likewise without margins, for a panel that is part of a form.
    void fill(QWidget* parent) const;
    /// As one widget without margins.
    QWidget& toWidget() const;

    QWidget* widget() const { return m_widget; }
    QLayout* layout() const { return m_layout; }
    int weight() const { return m_weight; }

protected:
    QWidget* m_widget = nullptr;
    QLayout* m_layout = nullptr;
    int m_weight = 0;
};

Item weighted(int weight, Item item);

/// Top to bottom.
struct VBox : Item
{
    VBox(std::initializer_list<Item> items) : VBox(std::vector(items)) {}
    explicit VBox(const std::vector<Item>& items);
};

/// Left to right.
struct HBox : Item
{
    HBox(std::initializer_list<Item> items) : HBox(std::vector(items)) {}
    explicit HBox(const std::vector<Item>& items);
};

/// Rows of aligned columns, as a rule label, control, label, control. The last item of a short
/// row takes the remaining columns. A label is shown only while the control after it is.
struct Fields : Item
{
    Fields(std::initializer_list<std::vector<Item>> rows) : Fields(std::vector(rows)) {}
    explicit Fields(const std::vector<std::vector<Item>>& rows);
};

/// A frame with a heading.
struct Group : Item
{
    Group(const QString& heading, const Item& content);
};

/// Parts that the clerk can size against each other; see `weighted`.
struct Splitter : Item
{
    Splitter(Qt::Orientation orientation, std::initializer_list<Item> items);
};

} // namespace fondara
