#include "framework/layout.h"

#include "framework/controls/label.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>

#include <algorithm>

namespace fondara {

namespace {

constexpr int formMargin = 10;

/// Only buttons, at least two of them, and perhaps a stretch.
bool isButtonColumn(const std::vector<Item>& items)
{
    int buttons = 0;
    for (const Item& item : items) {
        if (item.layout() || (item.widget() && !qobject_cast<QPushButton*>(item.widget())))
            return false;
        buttons += item.widget() ? 1 : 0;
    }
    return buttons >= 2;
}

/// Whether a row has anything that takes room beyond its size: a stretch, a part that may grow
/// or a nested layout, which may hold one.
bool rowCanGrow(const std::vector<Item>& items)
{
    return std::ranges::any_of(items, [](const Item& item) {
        if (item.widget())
            return bool(item.widget()->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag);
        return item.layout() != nullptr || item.weight() > 0;
    });
}

QBoxLayout* box(QBoxLayout::Direction direction, const std::vector<Item>& items)
{
    // Buttons stacked one above the other read as one block when they are equally wide: each
    // takes the column's width, which is the widest caption's.
    if (direction == QBoxLayout::TopToBottom && isButtonColumn(items)) {
        for (const Item& item : items) {
            if (item.widget())
                item.widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        }
    }
    auto* layout = new QBoxLayout(direction);
    layout->setSpacing(8);
    for (const Item& item : items) {
        if (item.widget())
            layout->addWidget(item.widget(), item.weight());
        else if (item.layout())
            layout->addLayout(item.layout(), item.weight());
        else if (item.weight() > 0)
            layout->addStretch(item.weight());
    }
    // A row of parts that keep their size would otherwise be spread over the room it is given,
    // each apart from its neighbour; they stand together at its start.
    if (direction == QBoxLayout::LeftToRight && !rowCanGrow(items))
        layout->addStretch();
    return layout;
}

void setContent(QWidget* parent, const Item& item, int margin)
{
    QLayout* layout = item.layout() ? item.layout() : box(QBoxLayout::TopToBottom, {item});
    layout->setContentsMargins(margin, margin, margin, margin);
    parent->setLayout(layout);
}

bool growsDownwards(const Item& item)
{
    if (item.widget())
        return item.widget()->sizePolicy().expandingDirections().testFlag(Qt::Vertical);
    return item.layout() && item.layout()->expandingDirections().testFlag(Qt::Vertical);
}

void addCell(QGridLayout& grid, const std::vector<Item>& items, int row, int column, int columns)
{
    const Item& item = items[column];
    const bool isLast = column + 1 == int(items.size());
    const int span = isLast ? columns - column : 1;
    if (item.layout()) {
        grid.addLayout(item.layout(), row, column, 1, span);
        return;
    }
    if (!item.widget())
        return;

    Qt::Alignment alignment;
    if (auto* caption = dynamic_cast<Label*>(item.widget()); caption && !isLast) {
        caption->describe(items[column + 1].widget());
        if (growsDownwards(items[column + 1])) {
            alignment = Qt::AlignTop;
            caption->setContentsMargins(0, 4, 0, 0);
        }
        if (column > 0)
            caption->setIndent(10);
    } else if (item.widget()->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed) {
        alignment = Qt::AlignLeft;
    }
    grid.addWidget(item.widget(), row, column, 1, span, alignment);
}

bool growsSideways(const Item& item)
{
    if (item.widget())
        return item.widget()->sizePolicy().expandingDirections().testFlag(Qt::Horizontal);
    return item.layout() && item.layout()->expandingDirections().testFlag(Qt::Horizontal);
}

} // namespace

Item::Item(const QString& caption) : m_widget(&label(caption)) {}

Item weighted(int weight, Item item)
{
    item.m_weight = weight;
    return item;
}

void Item::attachTo(QWidget* parent) const
{
    setContent(parent, *this, formMargin);
}

void Item::fill(QWidget* parent) const
{
    setContent(parent, *this, 0);
}

QWidget& Item::toWidget() const
{
    if (m_widget)
        return *m_widget;
    auto* holder = new QWidget;
    fill(holder);
    return *holder;
}

VBox::VBox(const std::vector<Item>& items)
{
    m_layout = box(QBoxLayout::TopToBottom, items);
}

HBox::HBox(const std::vector<Item>& items)
{
    m_layout = box(QBoxLayout::LeftToRight, items);
}

Fields::Fields(const std::vector<std::vector<Item>>& rows)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int columns = 1;
    for (const auto& items : rows)
        columns = std::max(columns, int(items.size()));

    bool anyTall = false;
    bool anyWide = false;
    for (int row = 0; row < int(rows.size()); ++row) {
        for (int column = 0; column < int(rows[row].size()); ++column) {
            addCell(*grid, rows[row], row, column, columns);
            anyTall |= growsDownwards(rows[row][column]);
            anyWide |= growsSideways(rows[row][column]);
        }
    }
    // Spare room goes to the end, not between the rows or between a label and its control.
    if (!anyTall)
        grid->setAlignment(Qt::AlignTop);
    if (!anyWide)
        grid->setColumnStretch(columns - 1, 1);
    m_layout = grid;
}

Group::Group(const QString& heading, const Item& content)
{
    m_widget = new GroupBox(heading);
    setContent(m_widget, content, 8);
}

Splitter::Splitter(Qt::Orientation orientation, std::initializer_list<Item> items)
{
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    QList<int> sizes;
    for (const Item& item : items) {
        splitter->addWidget(&item.toWidget());
        sizes.append(1000 * std::max(1, item.weight()));
    }
    splitter->setSizes(sizes); // more than there is, so they are shared out in proportion
    m_widget = splitter;
}

} // namespace fondara
