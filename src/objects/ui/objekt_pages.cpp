// The layout of the object form. Each control of a field has that field's name.

#include "objects/tables/object_views.h"
#include "objects/ui/objekt.h"
#include "shell/logic/lookups.h"

namespace fondara {

using namespace db;

namespace {

// Seven digits before the point and two after it, twelve characters in all. One unit more gives
// the 13 of sumWidth.
constexpr Mask sumMask = "9,999,999.99";
// The date beside Staatskirchenvertrag and the Brandversicherungswert use this width without the
// mask, so a change here resizes them as well.
constexpr int sumWidth = 13;

// Takes the control's name from the column and binds it to that same column, so the two cannot
// drift apart. The box comes back by reference, which lets callers go on to set a mask, a width or
// readOnly().
template<class T>
InputBox& entry(const Column<T>& field)
{
    return textBox(field.name(), field);
}

// The mask leaves the box empty for a stored 0, so an unknown year does not show as a number.
InputBox& year(const Column<int>& field)
{
    return entry(field).mask(masks::year.blankWhenZero()).chars(5);
}

// Adds no choice for "none", unlike optionalList(). Use it for references that an object should
// not be without.
ComboBox& list(const Column<int>& field, const Relation& library, const QString& caption)
{
    return libraryCombo(field.name(), field, library, caption);
}

/// A list of which nothing need be chosen.
ComboBox& optionalList(const Column<int>& field, const Relation& library, const QString& caption)
{
    return comboBox(field.name(), field, Choices(library).orNone().library(caption));
}

// Hands back a copy, or an empty row of the view when the key is not found. Callers can therefore
// read a column from the result at once, without a test for null.
Row rowOf(App& app, const Relation& view, int key)
{
    const Row* found = app.workspace().open(view).findKey(key);
    return found ? *found : Row(view);
}

} // namespace

// Nothing is kept between calls: the key comes from the object's current row each time, so the
// result follows both a move to another object and a new choice of strue_id.
Row Objekt::parish() const
{
    return rowOf(app(), eb4, m_objects[objekte.strue_id]);
}

// Goes up in two steps, from the object's strue_id to its row in eb4, and from that row's e3_id to
// the row in eb3. If the first step finds nothing, the second still runs, on the key of an empty
// row.
Row Objekt::deanery() const
{
    return rowOf(app(), eb3, parish()[ebene4.e3_id]);
}

Item Objekt::identityFields()
{
    using enum Strukturebene;
    // The names of the levels come from the data, so these captions are not fixed in the code.
    // They are read once, while the form is being laid out.
    const auto level = [this](Strukturebene which) { return getEbeneName(app().data(), which); };
    // The boxes cTextE2, cTextE3 and cTextKasse belong to no column of the object. Each gets its
    // text from parish() or deanery() through a function, and the eb3 row also supplies the title
    // of the level above it, ebene2.
    return Fields{
        {"Objekt-ID", entry(objekte.objnr).readOnly(), "Immo-Nr.", entry(objekte.identnr)},
        {"Aktenzeichen", entry(objekte.az), "Geb.-ID", entry(objekte.geb_id)},
        {"Bezeichnung", entry(objekte.objsb)},
        {"Objektart", list(objekte.oa_id, lib_oav, "Objektarten")},
        {"Hauptnutzungsart", optionalList(objekte.nua_id, lib_ofuv, "Bibliothek Nutzungsarten")},
        {level(Kirchengemeinde), list(objekte.strue_id, eb4, "Kirchengemeinden")},
        {level(Propstei), textBox("cTextE2", [this] { return deanery()[eb3.ebene2]; })},
        {level(Dekanat), textBox("cTextE3", [this] { return deanery()[ebene3.titel]; })},
        {level(Zahlungsabwickler), textBox("cTextKasse", [this] { return parish()[eb4.kasse]; })},
        {"Fachtechnischer Sachbearbeiter",
         list(objekte.sb_id, fatsbv, "Bibliothek Sachbearbeiter")},
        {"Finanztechnischer Sachbearbeiter",
         optionalList(objekte.fsb_id, fitsbv, "Bibliothek Sachbearbeiter")},
        {"Standort", entry(objekte.wopla)},
        {"Strasse", entry(objekte.strasse)},
        {"PLZ / Ort", HBox{entry(objekte.plz).chars(8), entry(objekte.ort)}},
        {"Bundesland", optionalList(objekte.bula2_id, lib_bulav, "Bibliothek Bundesländer")},
    };
}

Item Objekt::buildingFields()
{
    const auto flag = [](const char* caption, const Column<bool>& field) -> CheckBox& {
        return checkBox(field.name(), caption, field);
    };
    // Its row keeps its height while it is hidden, so that the rows below do not jump.
    const auto shownWith = [this](const Column<bool>& field, auto& control) -> QWidget& {
        // sizePolicy() returns a copy, so the changed policy has to be set on the control again to
        // take effect.
        QSizePolicy policy = control.sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control.setSizePolicy(policy);
        // This condition outlives the call and holds the column by reference, so only columns that
        // live as long as the form may be passed in.
        return control.visibleIf([this, &field] { return m_objects[field]; });
    };
    // The option group offers A, B and C but nothing for Keine, so a choice once made can only be
    // taken back on this page through the button.
    const auto clearCategory = [this] { m_objects.set(objekte.gkat_id, Gebaeudekategorie::Keine); };
    // The flags Denkmal and gesperrt decide only whether the list beside them is seen; clearing a
    // flag does not empty bula_id or spg_id here. Note that bula_id goes with Denkmal, while the
    // Bundesland of the address is bula2_id.
    return Fields{
        {flag("Denkmal", objekte.denkmal),
         shownWith(objekte.denkmal,
                   optionalList(objekte.bula_id, lib_bulav, "Bibliothek Bundesländer"))},
        {flag("Staatskirchenvertrag vom", objekte.log1), entry(objekte.datum1).chars(sumWidth)},
        {"Brandversicherungswert", entry(objekte.brandwert).chars(sumWidth)},
        {"Erbaut von-bis", HBox{year(objekte.erbvon), "-", year(objekte.erbbis), stretch}},
        {"Baulastablösung", optionalList(objekte.bla_id, lib_blartenv, "Baulastablösearten")},
        {"Ablösesumme", HBox{entry(objekte.ablsum).mask(sumMask).chars(sumWidth), "Jahr",
                             year(objekte.abljahr), stretch}},
        {"gesperrte Summe", entry(objekte.gespsum).mask(sumMask).chars(sumWidth)},
        {flag("gesperrt", objekte.sperre),
         shownWith(objekte.sperre,
                   optionalList(objekte.spg_id, lib_spgv, "Bibliothek Sperrgünde"))},
        {"Kategorie",
         HBox{optionGroup("gkat_id", objekte.gkat_id, {"A", "B", "C"}),
              button("cmdKategorie", "Kategorie löschen", clearCategory).visibleIf([this] {
                  // With no category set there is nothing to clear, and the button is hidden.
                  return m_objects[objekte.gkat_id] != Gebaeudekategorie::Keine;
              })}},
    };
}

Item Objekt::masterPage()
{
    const Item identity = Group{"Objekt", identityFields()};
    const Item building = Group{"Bauwerk", buildingFields()};
    const Item history = Group{"Bearbeitung", Fields{
                                                  {"erfasst am", entry(objekte.gbe).readOnly(),
                                                   "erfasst von", entry(objekte.gbnke).readOnly()},
                                                  {"geändert am", entry(objekte.gbg).readOnly(),
                                                   "geändert von", entry(objekte.gbnkg).readOnly()},
                                              }};
    // The width is shared 4 to 3 between the two sides. On the right only the building group has a
    // weight, so spare height goes to it and not to the history.
    return HBox{weighted(4, identity), weighted(3, VBox{weighted(1, building), history})};
}

Item Objekt::usagePage()
{
    // The column Nutzung shows the title from the view, but a choice is written to nua_id.
    // keptIn() fills m_shareGrid, which is null until the page has been built.
    return grid("grdNutzung", m_shares,
                {
                    column("Anteil", nutzung.anteilobj).mask("999.99").unit("%").editable(),
                    column("Nutzung", nutzungv.titel)
                        .choose(Choices(lib_nuav).library(), &nutzung.nua_id),
                    column("Info", nutzung.info).multiLine().grows(2).editable(),
                })
        .linesPerRow(2)
        .keptIn(m_shareGrid);
}

Item Objekt::infoPage()
{
    // The names of these controls are written out instead of being taken from the columns, so a
    // renamed column does not carry its control along.
    return VBox{"Objektinfo 1", memoBox("text", objekte.text_), "Objektinfo 2",
                memoBox("text2", objekte.text2)};
}

Item Objekt::landRegisterPage()
{
    // Makes each column of this grid editable, so a column that is only to be shown must not be
    // built with it.
    const auto cell = [](const char* heading, const Field& field) {
        return column(heading, field).editable();
    };
    return grid("grdKataster", m_landRegister,
                {
                    cell("Grundbuchband", kataster.gbband),
                    cell("Grundbuchblatt", kataster.gbblatt),
                    cell("Gemarkung", kataster.gemark).grows(5),
                    cell("Flur", kataster.flur).chars(6),
                    cell("Flurstück", kataster.flurstck),
                    cell("Grösse m2", kataster.groesse),
                    cell("ALK", kataster.alk),
                    cell("TK25", kataster.tk25).chars(6),
                    cell("GK-Rechtswert", kataster.gkk_rw),
                    cell("GK-Hochwert", kataster.gkk_hw),
                })
        .keptIn(m_landRegisterGrid);
}

void Objekt::layOut()
{
    // A new or changed record keeps the clerk on its page.
    const auto page = [this](Tab which, const char* name, const char* caption,
                             const Item& content) {
        // The conditions and handlers run later, when m_pages is set; tab() would otherwise go
        // through a null pointer.
        return Page{
            .name = name,
            .caption = caption,
            .content = content,
            .enabledIf =
                [this, which] {
                    // The page in front stays enabled in any case. While a record is new or
                    // changed, the others are disabled. With no edit under way and no object,
                    // Stamm is the one other page that can be reached, since the rest need a row
                    // to show.
                    return which == tab()
                           || (iSetState() == EditState::None
                               && (which == Tab::Stamm || m_objects.hasRow()));
                },
            .onEnter = [this] { refreshPage(); },
            .onLeave = [this] { return checkData(); },
        };
    };
    // The pages must stand in the order of Tab, because tab() casts the active page's number
    // straight to it: Stamm is 1 and Flaechen, the fifth, is 5. In viewModus the whole frame is
    // disabled, whatever the single pages allow.
    Item(pageFrame("pfov",
                   {
                       page(Tab::Stamm, "pgStamm", "\\<Objektstamm", masterPage()),
                       page(Tab::Nutzung, "pgNutzung", "\\<Nutzungsstruktur", usagePage()),
                       page(Tab::Info, "pgInfo", "\\<Infotexte", infoPage()),
                       page(Tab::Kataster, "pgKataster", "\\<Kataster", landRegisterPage()),
                       page(Tab::Flaechen, "pgFlaechen", "\\<Flächen, DIN277", m_areas.content()),
                   })
             .enabledIf([this] { return !viewModus; })
             .keptIn(m_pages))
        .attachTo(this);
    designedSize = {1160, 600};
}

} // namespace fondara
