// The layout of the inventory: the object's tree beside the pages of estimate and inventory.

#include "objects/logic/inventory.h"
#include "objects/ui/bestand.h"
#include "shell/tables/libraries.h"

namespace fondara {

using namespace db;

namespace {

// Marks the columns that have neither an editor nor a chooser, to set them apart from those that
// take input.
const QColor computed(192, 192, 192);
constexpr Mask quantity = "999,999.99";
constexpr Mask cost = "99,999,999.99";
constexpr Mask total = "999,999,999.99";

// Sets the colour and nothing else. Greyed cells refuse input because the callers pass columns
// without editable or choose; adding either would make a cell look locked while it takes input.
GridColumn greyed(GridColumn column)
{
    return std::move(column).background([](const Row&) { return computed; });
}

/// A whole percentage; a double click switches between none and all.
GridColumn percentage(const char* heading, const Column<int>& field, Cursor& rows)
{
    // The double-click handler keeps field and cursor by reference, so both must outlive the
    // column built here.
    return column(heading, field)
        .mask("999")
        .chars(5)
        .wrapsHeading()
        .editable()
        .check([](const Value& entered) {
            const int value = entered.as<int>();
            // Both ends are valid: 0 and 100 pass. The mask has three places, so it is this check
            // that refuses 101 to 999.
            return value >= 0 && value <= 100;
        })
        .onDoubleClick([&rows, &field] {
            // An empty list has no row to write to. With a row, 100 turns into 0 and any other
            // value into 100, so 40 needs two double clicks to reach 0.
            if (rows.hasRow())
                rows.set(field, rows[field] == 100 ? 0 : 100);
        });
}

} // namespace

std::vector<GridColumn> Bestand::estimateColumns()
{
    // The view v supplies the texts, the table t the stored fields: a chooser column shows
    // v.einheit and names t.eh_id as the id behind it. The lambda that captures by reference
    // refers to these two descriptors, not to locals of this call, so it stays usable after the
    // return.
    const auto& v = bkkstschv;
    const auto& t = bkkstsch;
    return {
        greyed(column("Bauteil",
                      [&](const Row& row) {
                          // Cost group 331 with the title "Wand" gives "331-Wand".
                          return QString::number(row[v.kgrp]) + '-' + row[t.titel].trimmed();
                      })
                   .multiLine()
                   .grows(4)),
        column("Einheit", v.einheit)
            .choose(Choices(lib_einheitv).library("Bibliothek Einheiten"), &t.eh_id)
            .chars(7),
        column("Einheitspreis Neuteil", t.ehpreis).mask(quantity).wrapsHeading().editable(),
        column("Menge", t.menge).mask(quantity).editable(),
        percentage("Mengen faktor %", t.faktor, m_estimate),
        percentage("Sanierungs faktor %", t.mengedef, m_estimate),
        greyed(column("Kosten", [](const Row& row) { return estimateCost(row); }).mask(cost)),
        column("Schadens stufe", v.sst)
            .choose(Choices(lib_sstv).library(), &t.sst_id)
            .wrapsHeading()
            .chars(10),
        column("Massnahme", v.mnsta).choose(Choices(lib_mnstav).library(), &t.mnsta_id).chars(10),
        column("Handlungszeitraum", v.hzr)
            .choose(Choices(lib_hzrv).library("Bibliothek Handlungszeiträume"), &t.hzr_id)
            .onEdited([this](const Value& before) { setActionYears(before); })
            .wrapsHeading()
            .chars(12),
        column("Infos Zustand/Massnahmen", t.zustand)
            .multiLine()
            .editable()
            .onEdited([this](const Value&) { markChanged(); })
            .wrapsHeading()
            .grows(2),
        greyed(column("KG", v.kgrp).chars(4)),
    };
}

// Builds the same columns for whichever inventory view is passed. The cost lambda keeps a
// reference to the view's table, so the view must live as long as the grid. Unlike in the
// estimate, the factor is a decimal such as 1.25, not a whole percentage.
std::vector<GridColumn> Bestand::inventoryColumns(const InventoryView& view)
{
    const InventoryTable& t = view.inventory;
    return {
        greyed(column("Kostengruppe", view.kgrp).chars(5).wrapsHeading()),
        greyed(column("Anlagenklasse", view.element).grows(3)),
        column("HR", view.hr).choose(Choices(lib_hrv).library("cbHR"), &t.hr_id).chars(8),
        column("Einheit", view.einheit)
            .choose(Choices(lib_einheitv).library("Bibliothek Einheiten"), &t.eh_id)
            .chars(7),
        column("Einheitspreis Neuteil", t.ehpreis).mask(quantity).wrapsHeading().editable(),
        column("Menge 100% Bauteil", t.menge).mask(quantity).wrapsHeading().editable(),
        column("Faktor", t.faktor).mask("9.99").chars(5).editable(),
        greyed(column("Kosten", [&t](const Row& row) { return inventoryCost(t, row); }).mask(cost)),
        column("Menge schadhaft %", t.mengedef)
            .mask("999")
            .wrapsHeading()
            .chars(6)
            .editable()
            .check([](const Value& entered) {
                return entered.as<Decimal>() >= 0_dec && entered.as<Decimal>() <= 100_dec;
            }),
        column("Schadens stufe", view.sst)
            .choose(Choices(lib_sstv).library(), &t.sst_id)
            .wrapsHeading()
            .chars(10),
        column("Massnahme", view.mnsta)
            .choose(Choices(lib_mnstav).library(), &t.mnsta_id)
            .chars(10),
        column("Handlungszeitraum", view.hzr)
            .choose(Choices(lib_hzrv).library("Bibliothek Handlungszeiträume"), &t.hzr_id)
            .wrapsHeading()
            .chars(12),
        column("Bemerkung", t.info)
            .multiLine()
            .editable()
            .onEdited([this](const Value&) { markChanged(); })
            .grows(3),
    };
}

void Bestand::layOut()
{
    // The tree must exist before the box at the end takes it by reference. Leaving a node is
    // subject to checkData, as is leaving a page.
    m_tree = new Din277Tree("Din277Tree");
    m_tree->mayLeaveNode([this] { return checkData(); }).onNodeClick([this] { refreshSegrid(); });
    const auto page = [this](Tab which, const char* name, const char* caption,
                             const Item& content) {
        // During an edit only the current page stays enabled: on Schaetzung, Bestand is locked
        // until the state is None again. The rule reads m_pages through tab(), so it may run only
        // after the page frame has been stored there.
        return Page{
            .name = name,
            .caption = caption,
            .content = content,
            .enabledIf = [this, which] { return which == tab() || iSetState() == EditState::None; },
            .onEnter = [this] { enterPage(); },
            .onLeave = [this] { return checkData(); }};
    };
    const auto totalBox = [](const char* name, std::function<Money()> sum) {
        return HBox{stretch, "Summe", whgBox(name, std::move(sum), total).chars(16)};
    };
    Grid& estimate = grid("grdbestand", m_estimate, estimateColumns()).linesPerRow(2);
    Grid& inventory =
        grid("grdbestand2", app().workspace().open(bestand_bkv), inventoryColumns(bestand_bkv))
            .linesPerRow(2)
            .keptIn(m_inventoryGrid);
    // tab() casts the number of the active page to Tab, so the pages must stand in the order of
    // its enumerators: Schaetzung as 1, Bestand as 2.
    HBox{
        weighted(1, Group{"Objektstruktur", *m_tree}),
        weighted(6, pageFrame("pfbv",
                              {
                                  page(Tab::Schaetzung, "pgSchaetzung", "Grob\\<kostenschätzung",
                                       VBox{weighted(1, estimate),
                                            totalBox("txtSumme1", [this] { return nSumme1(); })}),
                                  page(Tab::Bestand, "pgBestand", "\\<Schnellerfassung Bestand",
                                       VBox{weighted(1, inventory),
                                            totalBox("txtSumme2", [this] { return nSumme2(); })}),
                              })
                        .keptIn(m_pages)),
    }
        .attachTo(this);
}

} // namespace fondara
