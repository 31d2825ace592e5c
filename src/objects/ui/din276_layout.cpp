// The layout of the catalogue window. The fields of plant classes and kinds follow the level of
// the node, and so do the shared ones, which bind to the level's view.

#include "objects/tables/din276.h"
#include "objects/ui/din276.h"
#include "shell/tables/libraries.h"

namespace fondara {

using namespace db;

namespace {

// The rules below compare levels by size, so the values must rise with the depth and agree with
// those in din276.cpp.
enum Level { Root = 1, FirstGroup, SecondGroup, ThirdGroup, PlantClass, PlantKind };
constexpr Mask price = "99,999,999.99";

} // namespace

// Builds the boxes and, as a side effect, appends to m_rebindings the steps that refreshForm and
// newRecord run to move boxes to another view. A second call would append them again, so it
// belongs to the one layout of the window.
Item Din276::entryFields()
{
    // Gives a rule that reads the level anew whenever it is asked; lowest is copied because the
    // rule outlives this call.
    const auto atLeast = [this](int lowest) {
        return [this, lowest] { return level() >= lowest; };
    };
    // The casts give the three table types their common base, which the conditional operator needs
    // to return one reference type.
    const auto levelsView = [this]() -> const CatalogueTable& {
        return level() == PlantKind    ? static_cast<const CatalogueTable&>(kgdin276aa)
               : level() == PlantClass ? static_cast<const CatalogueTable&>(kgdin276ak)
                                       : static_cast<const CatalogueTable&>(kgdin276);
    };
    // A box of a field that each level's table has.
    const auto shared = [&, levelsView](auto& box, auto CatalogueTable::*field) -> decltype(box) {
        // The member pointer picks the same field from the table of the current level: on a plant
        // kind, the field info binds m_kinds to kgdin276aa.info. The box is held by reference and
        // must live as long as m_rebindings.
        m_rebindings.push_back([this, &box, field, levelsView] {
            box.bind({viewOf(level()), levelsView().*field});
        });
        return box.visibleIf(atLeast(FirstGroup));
    };
    // Only the tables of classes and kinds are used for the lifetime, so it cannot go through
    // shared. On the upper levels the box stays bound to the class, where isBestand keeps it
    // hidden.
    const auto lifetime = [this]() -> const Column<int>& {
        return level() == PlantKind ? kgdin276aa.ldauer : kgdin276ak.ldauer;
    };
    InputBox& dauer = textBox("ldauer", {m_classes, kgdin276ak.ldauer});
    m_rebindings.push_back([this, &dauer, lifetime] {
        dauer.bind({level() == PlantKind ? m_kinds : m_classes, lifetime()});
    });
    // The order of the tests matters: the kind of entry may be read only once the level fits and
    // the view has a row.
    const Rule isBestand = [this, levelsView] {
        return level() >= PlantClass && viewOf(level()).hasRow()
               && viewOf(level())[levelsView().kgart_id] == Katalogart::Bestand;
    };
    const Rule isKind = [this] { return level() == PlantKind; };
    // The rule is true on exactly one level and serves editableIf: on a plant kind the fields of
    // its class are visible but cannot be edited.
    const auto hidesOwnLevel = [this](int own) { return [this, own] { return level() == own; }; };

    // Titles and numbers of the ancestors stay visible on deeper levels, where refreshForm has
    // moved their cursors along. A change of "Art" refreshes the form because the lifetime is
    // shown for Bestand alone.
    return Fields{
        {"Kostengruppe",
         textBox("kg_titel", {m_groups, kgdin276.titel})
             .visibleIf(atLeast(FirstGroup))
             .editableIf([this] { return level() <= ThirdGroup; }),
         "Kennung",
         textBox("kgrp", {m_groups, kgdin276.kgrp})
             .mask("999")
             .chars(4)
             .visibleIf(atLeast(FirstGroup))
             .editableIf([this] { return level() <= ThirdGroup; })},
        {"Anlagenklasse",
         textBox("ak_titel", {m_classes, kgdin276ak.titel})
             .visibleIf(atLeast(PlantClass))
             .editableIf(hidesOwnLevel(PlantClass)),
         "Nr.",
         textBox("ak", {m_classes, kgdin276ak.ak})
             .mask("99")
             .chars(4)
             .visibleIf(atLeast(PlantClass))
             .editableIf(hidesOwnLevel(PlantClass))},
        {"Anlagenart", textBox("aa_titel", {m_kinds, kgdin276aa.titel}).visibleIf(isKind), "Nr.",
         textBox("aa", {m_kinds, kgdin276aa.aa}).mask("99999999").chars(9).visibleIf(isKind)},
        {"Skizze", textBox("skizze", {m_kinds, kgdin276aa.skizze}).visibleIf(isKind)},
        {"Art", shared(optionGroup("kgart_id", {m_groups, kgdin276.kgart_id},
                                   {{"Kosten", Katalogart::Kosten},
                                    {"Massnahme", Katalogart::Massnahme},
                                    {"Bestand", Katalogart::Bestand}}),
                       &CatalogueTable::kgart_id)
                    .onChange([this] { refresh(); })},
        {"Lebensdauer", dauer.mask("9999").unit("J").chars(8).visibleIf(isBestand)},
        {"Info",
         shared(memoBox("info", {m_groups, kgdin276.info}).lines(4), &CatalogueTable::info)},
        {"E-Preis min", shared(whgBox("ehprsmin", {m_groups, kgdin276.ehprsmin}, price).chars(14),
                               &CatalogueTable::ehprsmin)},
        {"E_Preis", shared(whgBox("ehprsmid", {m_groups, kgdin276.ehprsmid}, price).chars(14),
                           &CatalogueTable::ehprsmid)},
        {"E-Preis max", shared(whgBox("ehprsmax", {m_groups, kgdin276.ehprsmax}, price).chars(14),
                               &CatalogueTable::ehprsmax)},
        {"Einheit", shared(libraryCombo("eh_id", {m_groups, kgdin276.eh_id}, lib_einheitv,
                                        "Bibliothek Einheiten")
                               .chars(14),
                           &CatalogueTable::eh_id)},
    };
}

void Din276::layOut()
{
    // Comes before entryFields, whose rules read the level from this tree. The check boxes take
    // their state from the host by node key, so the window keeps no list of chosen entries.
    m_tree = new MyTree("D276Tree");
    m_tree
        ->mayLeaveNode([this] {
            // newValues and save take parent and key from the current node, so it must not change
            // while a new entry is unsaved.
            if (!isNew())
                return true;
            app().msgBox("Achtung, Ihre Neuanlage ist noch nicht abgeschlossen!");
            return false;
        })
        .onNodeClick([this] { click(); })
        .checkBoxes(
            [this](const QString& key) { return m_host.isChosen(levelOfKey(key), idOfKey(key)); },
            [this](const QString& key, bool checked) { toggled(key, checked); });
    const Item fields = entryFields();
    // The option group writes straight into m_modus and works in view mode too, so the mode can be
    // switched without starting an edit.
    HBox{
        weighted(4, *m_tree),
        weighted(3,
                 VBox{
                     HBox{"Modus:",
                          optionGroup("Frmog2", &m_modus,
                                      {{"Auswahl", Modus::Auswahl},
                                       {"Datenpflege/Ansicht", Modus::Datenpflege}})
                              .evenInViewMode()
                              .onChange([this] { refreshForm(); }),
                          stretch},
                     weighted(1, Group{"Eintrag", VBox{fields, stretch}}),
                 }),
    }
        .attachTo(this);
}

} // namespace fondara
