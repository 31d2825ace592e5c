#pragma once

#include "framework/forms.h"
#include "objects/ui/din277_tree.h"

namespace fondara {

/// The object form's page of the areas by DIN 277: a tree of the object's parts, and the figures
/// of the part that is chosen. While it is in front, the form hands it the controller's actions.
class AreaPage
{
public:
    AreaPage(FormLu& form, Cursor& objects);

    /// Once, for the form's page frame.
    Item content();

    /// Builds the tree anew and shows the object.
    void enter();
    /// After the toolbar has moved to another row of the level.
    void followCursor();

    bool newRecord();
    Assignments newValues() const;
    bool save();
    bool deleteRecord(bool mitMeldung);

private:
    /// The levels, from the first to the last, on which a box is shown.
    struct Levels
    {
        AreaLevel first;
        AreaLevel last;
    };
    /// When a figure takes no input.
    enum class Locked { Never, Summing, SummingObject, Always };
    template<class T>
    using Figure = Column<T> db::AreaTable::*;

    Cursor& rowsOf(AreaLevel level) const { return *m_rows.at(int(level) - 1); }
    Cursor& rows() const { return rowsOf(m_level); }
    const db::AreaTable& areas() const { return areaView(m_level).areas; }

    void readLevel(AreaLevel level, int parentId);
    void showNode();
    void showObject();
    void chooseNode();
    void sum();
    void deriveNetAreas();
    void openInventory();

    // The boxes; see area_page_boxes.cpp.
    Item heading();
    Item buildingFigures();
    Item surfaceFigures();
    Item floorFigures();
    Rule on(Levels levels) const;
    Label& labelByLevel(const QString& name, std::array<const char*, 4> captions) const;
    template<class Box, class T>
    Box& following(Box& box, Figure<T> figure);
    template<class T>
    InputBox& figure(Figure<T> figure, Levels levels, Locked locked);
    InputBox& count(Figure<int> figure, Levels levels);
    InputBox& length(Figure<Decimal> figure, Levels levels, const char* unit = "m");
    InputBox& area(Figure<Decimal> figure, Levels levels, Locked locked = Locked::Summing);
    InputBox& grossPart(Figure<Decimal> part);
    Decimal grossArea() const;

    FormLu& m_form;
    Cursor& m_objects;
    std::array<Cursor*, 4> m_rows;
    Din277Tree* m_tree = nullptr;
    /// That of the tree's node, or of a new row that has no node yet.
    AreaLevel m_level = AreaLevel::Objekt;
    int m_parentId = 0;
    /// Each binds one box to the level's row.
    std::vector<std::function<void()>> m_rebindings;
};

} // namespace fondara
