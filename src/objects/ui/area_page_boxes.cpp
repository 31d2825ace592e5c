// The layout of the area page. Each box has the name of its field, and follows the tree's level.

#include "objects/ui/area_page.h"
#include "shell/tables/libraries.h"

namespace fondara {

using enum AreaLevel;
using A = db::AreaTable;

namespace {

// One width for the figures, so that their boxes line up in the columns.
constexpr int figureWidth = 13;
// Six places before the point, against five for the heights below; volumes set a mask of their own
// with seven.
constexpr Mask measure = "999999.99";
constexpr Mask height = "99999.99";

} // namespace

// Both ends are included: {Baukoerper, Raum} hides a box at Objekt only. The range is copied into
// the rule, but m_level is read at each evaluation, so the same rule serves after the tree has
// moved.
Rule AreaPage::on(Levels levels) const
{
    return [this, levels] { return m_level >= levels.first && m_level <= levels.last; };
}

// Needs one caption per level in the order of AreaLevel, which counts from 1: level 3 takes the
// caption at index 2. An empty string leaves the label blank on a level that has nothing to name.
Label& AreaPage::labelByLevel(const QString& name, std::array<const char*, 4> captions) const
{
    return label(name, {}).captionFrom([this, captions] { return captions.at(int(m_level) - 1); });
}

// Each level has its own cursor and table, so a box must be bound anew when the level changes. The
// figure is a pointer to a member of AreaTable and picks the matching column of whichever table is
// current. readLevel() runs the stored functions after it has set m_level. They hold the box by
// reference, so it must live as long as m_rebindings.
template<class Box, class T>
Box& AreaPage::following(Box& box, Figure<T> figure)
{
    m_rebindings.push_back([this, &box, figure] { box.bind({rows(), areas().*figure}); });
    return box;
}

// The box is named after its field and bound to the level that is current during construction;
// following() takes care of the later ones.
template<class T>
InputBox& AreaPage::figure(Figure<T> figure, Levels levels, Locked locked)
{
    const Column<T>& field = areas().*figure;
    return following(textBox(field.name(), {rows(), field}), figure)
        .chars(figureWidth)
        .visibleIf(on(levels))
        .editableIf([this, locked] {
            // A room is the lowest level and has no parts to sum, so its autosum flag is
            // disregarded. Take a body with autosum set: Summing is locked, while SummingObject
            // and Never stay open. At the object with autosum set, SummingObject is locked too.
            const bool isSumming = m_level != Raum && rows()[areas().autosum];
            if (locked == Locked::SummingObject)
                return !isSumming || m_level != Objekt;
            return locked == Locked::Never || (locked == Locked::Summing && !isSumming);
        });
}

// Locked while the level sums itself up, as the number then comes from the parts.
InputBox& AreaPage::count(Figure<int> counted, Levels levels)
{
    return figure(counted, levels, Locked::Summing).mask(masks::number);
}

// Dimensions stay open to input even with autosum set. The unit can be replaced, as "max. DL" does
// with kg.
InputBox& AreaPage::length(Figure<Decimal> measured, Levels levels, const char* unit)
{
    return figure(measured, levels, Locked::Never).mask(measure).unit(unit);
}

InputBox& AreaPage::area(Figure<Decimal> measured, Levels levels, Locked locked)
{
    return figure(measured, levels, locked).mask(measure).unit("m2");
}

// Computed from the row at each call, so that the box "bgf" and the double click in grossPart()
// work with the same value.
Decimal AreaPage::grossArea() const
{
    return rows()[areas().kgf] + rows()[areas().ngf];
}

/// A double click gives it what the other two parts leave of the gross floor area.
InputBox& AreaPage::grossPart(Figure<Decimal> part)
{
    return area(part, {Objekt, Raum}).onDoubleClick([this, part] {
        // With KGF 20, NGF 80, BGFa 60 and BGFb 10, a double click on BGFc starts from 100, takes
        // off 60 and 10, and enters 30. The part's own former value is skipped and so does not
        // count.
        Decimal rest = grossArea();
        for (const Figure<Decimal> other : {&A::bgfa, &A::bgfb, &A::bgfc}) {
            if (other != part)
                rest -= rows()[areas().*other];
        }
        rows().set(areas().*part, rest);
    });
}

Item AreaPage::heading()
{
    // At the object's level the title is the designation from the objects' cursor. It is bound
    // through a function, not to a column of the area table.
    const Binding designation([this] { return m_objects[db::objekte.objsb]; });
    InputBox& title = textBox("titel", designation);
    // Registered by hand because following() can only swap one column for another, whereas here
    // the kind of binding changes at Objekt.
    m_rebindings.push_back([this, &title, designation] {
        title.bind(m_level == Objekt ? designation : Binding(rows(), areas().titel));
    });
    // The two fields of the body below are columns of din277bk alone. Their boxes stay bound to
    // the bodies' cursor, need no rebinding, and are hidden on the other levels.
    const Rule onBody = on({Baukoerper, Baukoerper});
    Cursor& bodies = rowsOf(Baukoerper);
    return VBox{
        Fields{{
            labelByLevel("lblTitel", {"Objekt", "Baukörper", "Geschoss", "Raum"}),
            title,
            "Kürzel",
            figure(&A::kuerzel, {Baukoerper, Raum}, Locked::Never),
        }},
        HBox{
            following(checkBox("autosum", "automatische Summenbildung", {rows(), areas().autosum}),
                      &A::autosum)
                .visibleIf(on({Objekt, Geschoss}))
                .onChange([this] { sum(); }),
            stretch,
            checkBox("bk_denkmal", "Denkmalschutz", {bodies, db::din277bk.denkmal})
                .visibleIf(onBody),
            Fields{{"Baualtersklasse", libraryCombo("akl_id", {bodies, db::din277bk.akl_id},
                                                    db::lib_baklv, "Baualtersklassen")
                                           .chars(24)
                                           .visibleIf(onBody)}},
        },
    };
}

Item AreaPage::buildingFigures()
{
    // Everything below the object; aboveRooms covers the levels that have parts of their own to
    // count.
    constexpr Levels parts{Baukoerper, Raum};
    constexpr Levels aboveRooms{Objekt, Geschoss};
    // Caption of one end of the height range, set to the right so that it stands next to its box.
    const auto bound = [&](const char* caption) -> Label& {
        Label& shown = label(caption).visibleIf(on(parts));
        shown.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return shown;
    };
    return Fields{
        {labelByLevel("lblAnzahl",
                      {"Anzahl der Baukörper", "Anzahl der Geschosse", "Anzahl der Räume", ""}),
         count(&A::anzahl, aboveRooms).mask("999")},
        {"Anzahl OGS", count(&A::anzahlogs, {Objekt, Baukoerper})},
        {"Anzahl UGS", count(&A::anzahlugs, {Objekt, Baukoerper})},
        {"Geschossebene", numBox("ebene", {rowsOf(Geschoss), db::din277gs.ebene})
                              .chars(figureWidth)
                              .visibleIf(on({Geschoss, Geschoss}))},
        {HBox{label("Höhen").visibleIf(on(parts)), bound("Min")},
         length(&A::hoehe1, parts).mask(height)},
        {bound("Max"), length(&A::hoehe2, parts).mask(height)},
        {"Umfang", length(&A::umfang, parts)},
        {"Länge", length(&A::laenge, parts)},
        {"Breite", length(&A::breite, parts)},
        {"max. DL", length(&A::dlmax, {Geschoss, Raum}, "kg")},
        {"Büroeinheiten", count(&A::bueroeh, aboveRooms)},
        {"Gewerbeeinheiten", count(&A::geweh, aboveRooms)},
        {"Wohnungseinheiten", count(&A::whngeh, aboveRooms)},
        {"Nutzfläche vermietet", area(&A::nfverm, {Objekt, Raum})},
        {"Jahresmiete", figure(&A::jmiete, {Objekt, Raum}, Locked::Summing)},
    };
}

Item AreaPage::surfaceFigures()
{
    constexpr Levels all{Objekt, Raum};
    // Land register and survey figures of the object itself: hidden below it, and open to input
    // whether autosum is set or not.
    const auto ofObject = [this](Figure<Decimal> measured) -> InputBox& {
        return area(measured, {Objekt, Objekt}, Locked::Never);
    };
    // Entered by hand for each body; at the object it is locked while autosum is set.
    const auto ofPlot = [this](Figure<Decimal> measured) -> InputBox& {
        return area(measured, {Objekt, Baukoerper}, Locked::SummingObject);
    };
    constexpr auto roof = "Dachfläche";
    constexpr auto front = "Fassadenfläche";
    // As wide as the longest label of any level, so that the boxes stay where they are.
    constexpr auto longest = "Gesamtfläche Grundbuch";
    // The row of the stairs is shown on all four levels, so its label can hold the column's width
    // when the longer captions are hidden.
    Label& stairs = label("Treppenfläche");
    stairs.setMinimumWidth(stairs.fontMetrics().horizontalAdvance(longest) + 2);
    return Fields{
        {longest, ofObject(&A::grubufl)},
        {"Gesamtfläche Kartierung", ofObject(&A::katfl)},
        {"bebaute Fläche", ofPlot(&A::bebautfl)},
        {"unbebaute Fläche", ofObject(&A::unbebautfl)},
        {"versiegelte Fläche", ofPlot(&A::versfl)},
        {"unversiegelte Fläche", ofPlot(&A::unversfl)},
        {"befestigte Fläche", ofPlot(&A::befestigtfl)},
        {"unbefestigte Fläche", ofPlot(&A::unbefestigtfl)},
        {labelByLevel("lblDach", {roof, roof, roof, "Deckenfläche"}), area(&A::dachfl, all)},
        {labelByLevel("lblFassade", {front, front, front, "Bodenfläche"}),
         area(&A::fassadefl, all)},
        {"Fensterfläche", area(&A::fensterfl, all)},
        {"Wandfläche", area(&A::wandfl, all)},
        {stairs, area(&A::treppenfl, all)},
    };
}

Item AreaPage::floorFigures()
{
    constexpr Levels all{Objekt, Raum};
    // A change in HNF, NNF, FF or VF calls deriveNetAreas() at once. NF and NGF below are locked
    // with Always, so they take no input of their own.
    const auto ofNetArea = [&](Figure<Decimal> measured) -> InputBox& {
        return area(measured, all).onChange([this] { deriveNetAreas(); });
    };
    // Replaces the mask and the unit that area() has set, but keeps its locking.
    const auto volume = [&](Figure<Decimal> measured) -> InputBox& {
        return area(measured, all).mask("9999999.99").unit("m3");
    };
    return Fields{
        {"HNF", ofNetArea(&A::hnf)},
        {"NNF", ofNetArea(&A::nnf)},
        {label("NF").bold(), area(&A::nf, all, Locked::Always)},
        {"FF", ofNetArea(&A::ff)},
        {"VF", ofNetArea(&A::vf)},
        {label("NGF").bold(), area(&A::ngf, all, Locked::Always)},
        {"KGF", area(&A::kgf, all)},
        {label("BGF").bold(), numBox(
                                  "bgf", [this] { return grossArea(); }, measure)
                                  .unit("m2")
                                  .chars(figureWidth)},
        {"BGFa", grossPart(&A::bgfa)},
        {"BGFb", grossPart(&A::bgfb)},
        {"BGFc", grossPart(&A::bgfc)},
        {"BRI", volume(&A::bri)},
        {"NRI", volume(&A::nri)},
    };
}

// To be called once: each call appends the boxes' functions to m_rebindings and replaces m_tree.
Item AreaPage::content()
{
    m_tree = new Din277Tree("din277tree");
    m_tree->mayLeaveNode([this] { return m_form.checkData(); })
        .onNodeClick([this] { chooseNode(); })
        .onTabIn([this] {
            // Coming back by the tab key returns to the object's node, but only once checkData()
            // has agreed to leave the current row.
            if (m_form.checkData())
                showObject();
        });
    Button& inventory = button("cmdBestand", "Kostenschätzung nach DIN 276", [this] {
                            openInventory();
                        }).withIcon("accessories-calculator");
    // font() gives a font that cannot be changed in place, so a copy is altered and set again.
    QFont font = inventory.font();
    font.setBold(m_form.app().plFontBold);
    inventory.setFont(font);

    const Item structure = VBox{
        weighted(1, *m_tree),
        labelByLevel("lblInfo", {"Objektinfo", "Baukörperinfo", "Geschossinfo", "Rauminfo"}),
        following(memoBox("info", {rows(), areas().info}), &A::info).lines(4),
        inventory,
    };
    const Item figures = VBox{
        heading(),
        HBox{weighted(10, buildingFigures()), weighted(11, surfaceFigures()),
             weighted(5, floorFigures())},
        stretch,
    };
    return HBox{weighted(1, Group{"Objektstruktur", structure}),
                weighted(3, Group{"Kennzahlen nach DIN 277", figures})};
}

} // namespace fondara
