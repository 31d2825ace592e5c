// The layout of the account management, and its life.

#include "accounts/ui/ktoverw.h"

#include "accounts/logic/account_sums.h"
#include "accounts/tables/clerk_views.h"
#include "accounts/ui/account_lists.h"
#include "financing/panels/booking_log_grid.h"
#include "financing/tables/financing_views.h"
#include "framework/forms.h"

namespace fondara {

using namespace db;

// Builds the window around five cursors, two of which serve a list on each page. What is visible
// follows from list(), that is from page and tree level together, so the lists need no switching
// of their own.
KtoVerw::KtoVerw(Desk& desk)
    : AccountWindow(desk, "frmKtoVerw", "Kontenverwaltung")
    , m_bookings(use(bpktoprofilv))
    , m_years(use(vhhj))
    , m_groupYears(use(ve1fmag))
    , m_profileYears(use(ve2fma))
    , m_managers(use(vktof))
{
    lAutoSize = true;
    setReport(AccountReport::Years);
    setTabelle(m_years);

    tree("oletree")
        .sorted(MyTree::Siblings::ByGermanOrder)
        .onNodeClick([this] { nodeClicked(); })
        .keptIn(m_tree);
    // Qt delivers key presses to the tree itself but mouse presses to its viewport, so eventFilter
    // has to listen to both.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);

    // The rows are read first, because focusList refreshes the form and then focuses the list that
    // has become visible.
    const auto turned = [this] {
        showList();
        focusList();
    };
    pageFrame("pfkv", {{.name = "Page1",
                        .caption = "\\<Jahresliste zu",
                        .content = yearsPage(),
                        .onEnter = turned},
                       {.name = "Page2",
                        .content = overviewPage(),
                        .onEnter = turned,
                        .captionFrom = [this] { return overviewCaption(); }}})
        .keptIn(m_pages);

    MemoBox& info = memoBox("ebInfo", [this] { return note(); }).lines(2);
    Splitter{Qt::Horizontal,
             {weighted(1, *m_tree),
              weighted(4, VBox{weighted(1, *m_pages), Fields{{label("lblInfo", "Info"), info}}})}}
        .attachTo(this);
}

Item KtoVerw::yearsPage()
{
    // Double clicks in the columns with these headings do not open the row.
    const QStringList plain{"reserviert", "gesperrt"};
    Grid& years = asList(List::Years, grid("grdvhhj", m_years, accountLists::years()), plain);
    Grid& groupYears = asList(List::GroupYears,
                              grid("grdve1fmag", m_groupYears, accountLists::groupYears()), plain);
    Grid& profileYears =
        asList(List::ProfileYears, grid("grdve2fma", m_profileYears, accountLists::profileYears()),
               {"gesperrt"});

    // This grid is not registered through asList: its double click opens the manager, not the
    // account's year, and gridOf never returns it.
    const VBox managers{
        weighted(1, grid("grdvktof", m_managers, accountLists::managers()).onDoubleClick([this] {
            editManager();
        })),
        memoBox("ebInfo2", {m_managers, ktofuehrer.info}).readOnly(),
    };
    Panel& care =
        panel("contKtof", managers).visibleIf([this] { return list() == List::ProfileYears; });

    Button& update = button("Cbbase1", {}, [this] { recompute(); }).withIcon("view-refresh");
    // A single ampersand in a button text marks the shortcut letter, so "A & B" has to be passed
    // as "A && B" to appear unchanged.
    update.textFrom(
        [this] { return nodeText().replace('&', "&&") + ' ' + app().getCaption("aktualisieren"); });
    return VBox{
        weighted(1, HBox{years, groupYears, weighted(2, profileYears), weighted(1, care)}),
        HBox{stretch, update},
    };
}

// The first two lists share their cursors with the lists of the years on the first page, only with
// other conditions. Turning the page must therefore read them again, which showList does.
Item KtoVerw::overviewPage()
{
    const QStringList plain{"reserviert", "gesperrt"};
    return HBox{
        asList(List::Groups, grid("grdfmag", m_groupYears, accountLists::groups()), plain),
        asList(List::Profiles, grid("grdfma", m_profileYears, accountLists::profiles()), plain),
        asList(List::Bookings, wideGrdBpktoprofilv(m_bookings), {"Sto", "Standort", "SB"}),
    };
}

/// A double click opens the row, except in `inertColumns`.
Grid& KtoVerw::asList(List which, Grid& grid, const QStringList& inertColumns)
{
    // The enum value is the index, so gridOf works only once all six lists have been registered
    // here.
    m_grids.at(size_t(which)) = &grid;
    return grid.visibleIf([this, which] { return list() == which; })
        .onRowChanged([this] { rowChanged(); })
        .onDoubleClick([this, &grid, inertColumns] {
            // Columns are recognised by their heading; whoever renames one must change the inert
            // list as well.
            if (!inertColumns.contains(grid.columnAt(grid.currentIndex().column()).heading()))
                edit();
        });
}

QString KtoVerw::overviewCaption() const
{
    switch (level()) {
    case AccountLevel::Group:
        return "\\<Finanzierungskonten";
    case AccountLevel::Profile:
        return "\\<Buchungsprotokoll";
    default:
        return "Gruppenkonten Jahres\\<übersicht";
    }
}

// Gives the year and, below the root, the account: for 2024 and an account "Bau" the result is "
// 2024 zu Bau" if "zu" is not translated. The lists of the years take the name from their current
// row, the others from the tree node.
QString KtoVerw::overviewSuffix() const
{
    const QString year = ' ' + QString::number(app().pnAktJahr);
    if (level() == AccountLevel::Root)
        return year;
    QString account = nodeText();
    if (list() == List::GroupYears && m_groupYears.hasRow())
        account = m_groupYears[ve1fmag.titel];
    else if (list() == List::ProfileYears && m_profileYears.hasRow())
        account = m_profileYears[ve2fma.fma];
    return year + ' ' + app().getCaption("zu") + ' ' + account.trimmed();
}

// The cursor differs from list to list, so the field is looked up by name. The relation behind
// each list must have a field "info", because the result is dereferenced at once.
QString KtoVerw::note() const
{
    const Cursor& rows = gridOf(list()).rows();
    return rows.row().value(*rows.relation().findField("info")).toText();
}

/// The pages' captions end in data, which must stay out of the translation table.
void KtoVerw::refresh()
{
    // Has to come first: the data is appended to the tab texts found afterwards, and without fresh
    // captions it would pile up with each refresh.
    FormLu::refresh();
    int tab = 0;
    // The order of the two texts is the order of the pages.
    for (QString data : {QString(' ' + nodeText()), overviewSuffix()}) {
        m_pages->setTabText(tab, m_pages->tabText(tab) + data.replace('&', "&&"));
        ++tab;
    }
}

bool KtoVerw::init()
{
    if (!readViews())
        return false;
    // Runs after the views are read and before the tree is built; if reading fails, neither
    // happens.
    packVe2fma(app().data());
    fillTree();
    return true;
}

/// The forms opened from here, and the other windows, work on the same cursors.
void KtoVerw::activate()
{
    FormLu::activate();
    // Remembered beforehand because fillTree clears the flag, which is needed once more below to
    // decide about the focus.
    const bool refills = app().lRefTree1;
    if (refills)
        fillTree();
    showList();
    // Without a refill the focus stays where the clerk left it; only the rows are read again.
    if (refills || lFormStart())
        focusList();
}

// Lifts the conditions that the lists set on shared cursors. The years are missing here because
// readList only requeries them and never narrows them.
void KtoVerw::unload()
{
    for (Cursor* cursor : {&m_bookings, &m_groupYears, &m_profileYears, &m_managers})
        restore(*cursor);
}

// Only notes whether the last input in the tree was a key or a click, for nodeClicked to read.
// Returning false lets the event go on to the tree.
bool KtoVerw::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        m_treeHasKeyboard = event->type() == QEvent::KeyPress;
    return false;
}

} // namespace fondara
