/*
 * Builds the window of the structure editor: a box for the level, a box for the parent, three
 * options, and four grids of which the current level shows one. The widgets are made once; a
 * change of level swaps captions, choices and visibility. A new level goes to chooseLevel(), while
 * parent and options go to revert(), which filters the list anew. The constructor calls layOut()
 * after m_levels is filled, with level 1 current.
 */
#include "objects/ui/makestru.h"

namespace fondara {

using namespace db;

namespace {

constexpr QColor changedInPlan{255, 0, 0};

/// Shows the title of the linked record, in red where the plan differs from the live link.
GridColumn linkColumn(const char* heading, const Field& title, Choices parents,
                      const Column<int>& link, const Column<int>& live)
{
    // The cell shows the title, while a choice from the list concerns the key in the link column.
    // Both columns are captured by reference and so must outlive the grid; temporaries would not
    // do.
    return column(heading, title)
        .choose(std::move(parents), &link)
        .colour([&link, &live](const Row& row) {
            // A planned key of 7 against a live 5 is red. Equal keys give an invalid QColor, which
            // names no colour.
            return row[link] != row[live] ? changedInPlan : QColor();
        });
}

// The one column here that is typed into and not chosen from a list. It belongs to the record
// itself, not to a link.
GridColumn shortId(const RegionTable& table)
{
    return column("ID", table.kn).chars(12).editable();
}

std::vector<GridColumn> objectColumns(const ObjectLinkView& view, bool isPlan)
{
    // Shown in both modes, but open to choice just for the live structure. Its key is
    // objekte.bula2_id in either mode, so a choice made while planning would change the live
    // object.
    GridColumn state = column("Bundesland", view.bula);
    if (!isPlan)
        state =
            std::move(state).choose(Choices(lib_bulav).library("Bundesländer"), &objekte.bula2_id);
    return {
        column("Obj.-Nr.", objekte.objnr).chars(6),
        column("Plz", objekte.plz).chars(6),
        column("Ort", objekte.ort).grows(2),
        column("Ortsteil", objekte.wopla).grows(2),
        column("Objektart", view.objart).grows(2),
        column("Strasse", objekte.strasse).grows(3),
        column("Dekanat", view.ebene3).grows(3),
        linkColumn("Kirchengemeinde", view.ebene4, Choices(eb4).library("Kirchengemeinden"),
                   view.parishLink, objekte.strue_id)
            .grows(4),
        linkColumn("facht. Sachb.", view.fatsb,
                   Choices(fatsbv).library("fachtechnische Sachbearbeiter"),
                   view.technicalClerkLink, objekte.sb_id),
        linkColumn("finanzt. Sachb.", view.fitsb, Choices(fitsbv).library(),
                   view.financialClerkLink, objekte.fsb_id),
        state,
    };
}

} // namespace

// Compares the text of the names, so levels may share a grid: the four object levels all name
// grdobjektev. The name is kept as a pointer and must be a literal or live as long as the grid.
// The cursor is opened unread here; init() reads the views later.
Grid& MakeStru::gridNamed(const char* name, const View& view, std::vector<GridColumn> columns)
{
    return grid(name, rowsOf(view), std::move(columns)).visibleIf([this, name] {
        return qstrcmp(level().grid, name) == 0;
    });
}

Item MakeStru::grids()
{
    const DeaneryView& deaneries = m_views.deaneries;
    // Two grids show this view, one with the link to the deanery and one with that to the payment
    // office.
    const ParishView& parishes = m_views.parishes;
    return VBox{
        gridNamed("grdeb3", deaneries,
                  {column("Dekanat", ebene3.titel), shortId(ebene3),
                   linkColumn("Propstei", deaneries.ebene2, Choices(eb2).library("Propsteien"),
                              deaneries.provostshipLink, ebene3.e2_id)}),
        gridNamed("grdeb4", parishes,
                  {column("Kirchengemeinde", ebene4.titel), shortId(ebene4),
                   linkColumn("Dekanat", parishes.eb3titel, Choices(eb3).library("Dekanate"),
                              parishes.deaneryLink, ebene4.e3_id)}),
        gridNamed("grdkassev", parishes,
                  {column("Kirchengemeinde", ebene4.titel),
                   linkColumn("Zahlungsabwickler", parishes.kasse,
                              Choices(kassev).library("Zahlungsabwickler"), parishes.officeLink,
                              ebene4.kasse_id)}),
        gridNamed("grdobjektev", m_views.objects, objectColumns(m_views.objects, m_isPlan)),
    };
}

void MakeStru::layOut()
{
    ComboBox& levels =
        comboBox("cbEbene", &m_levelNumber, Choices([this] {
                     std::vector<Choice> titles;
                     // The size is read before the title is added, so the first gets number 1,
                     // which level() turns into index 0.
                     for (const LinkLevel& each : m_levels)
                         titles.push_back({app().getCaption(each.title), int(titles.size()) + 1});
                     return titles;
                 }));
    // The pointer kept in m_parents is used further down and by chooseLevel(), so the box must be
    // made here. A new parent narrows the list just when the second option is chosen; otherwise
    // revert() reads it with the filter of the option in force.
    comboBox("cbEb", &m_chosenParent, Choices(level().parents).library(level().libraryCaption))
        .onChange([this] { revert(); })
        .keptIn(m_parents);
    // The order must match the values of Listed, 1 to 3. chooseLevel() replaces the captions when
    // the level changes.
    optionGroup("Frmog", &m_listed,
                {level().options.front(), "alle Dekanate zur selektierten Propstei",
                 level().options.back()},
                Qt::Vertical)
        .keptIn(m_options);

    // Also choosing what is chosen already reads the list anew.
    connect(&levels, &QComboBox::activated, this, [this] { command([this] { chooseLevel(); }); });
    // Options are numbered from 1, so the three captions belong to buttons 1 to 3.
    for (int number = 1; number <= std::ssize(level().options); ++number) {
        connect(&m_options->option(number), &QRadioButton::clicked, this,
                [this] { command([this] { revert(); }); });
    }

    VBox{
        HBox{
            Fields{
                {"Verknüpfungsebene", levels.chars(44)},
                {label("lblSelektion", {}).captionFrom([this] { return level().selectionLabel; }),
                 m_parents->chars(44)},
            },
            *m_options,
            stretch,
        },
        weighted(1, grids()),
    }
        .attachTo(this);
}

} // namespace fondara
