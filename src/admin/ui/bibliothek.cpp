/*
 * Builds one editor for any lookup library from the alias it is given. The cursor comes from
 * openLibrary, the columns, size and title field from libraryLayout, and the constructor joins
 * them in a grid with a button for new rows. The cursor may already be open elsewhere, so its
 * filter is kept at the start, cleared while the window is up and put back on unload.
 */
#include "admin/ui/bibliothek.h"

#include "admin/ui/library_layouts.h"
#include "framework/forms.h"
#include "framework/grid/grid_tools.h"
#include "shell/tables/clerks.h"

namespace fondara {

namespace {

Cursor& openLibrary(App& app, const QString& alias)
{
    // A cursor already open under the alias decides the relation; the alias is looked up as a
    // relation's name only when there is none.
    Cursor* open = app.workspace().find(alias);
    const Relation* library = open ? &open->relation() : findRelation(alias);
    if (!library)
        throw std::logic_error("there is no library " + alias.toStdString());
    // The two short lists of clerks are edited through the full one.
    if (library->baseTable() == &db::sachbear)
        return app.reopenView(db::sachbearv);
    return app.openView(*library, alias);
}

} // namespace

Bibliothek::Bibliothek(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "Bibliothek1", "Bibliothek")
    , m_library(openLibrary(app(), arguments.get<QString>(0).trimmed()))
    , m_callersFilter(m_library.filter())
{
    LibraryLayout layout = libraryLayout(m_library.relation());
    m_titleField = layout.titleField;
    lModal = isCentred = true;
    isLogged = false;
    designedSize = layout.size;
    // Has to be read before the columns are moved into the grid below.
    keepsLayout = layout.columns.size() <= 2; // the others have the size that their columns need
    setWindowTitle(layout.caption.isEmpty() ? arguments.get<QString>(1, windowTitle())
                                            : app().getCaption(layout.caption));

    // Comes before the search, as the caller's filter could hide the wanted row.
    m_library.setFilter({});
    if (!m_library.locateKey(arguments.get<int>(2)))
        m_library.first();
    setTabelle(m_library);
    focusSetzenAuf = "libgrid";

    VBox{
        acceptingTabs(grid("libgrid", m_library, std::move(layout.columns)))
            .linesPerRow(layout.linesPerRow)
            .editableIf([this] { return app().getUserRight(Right::Save); }),
        HBox{
            stretch,
            button("Cbbase1", "Bibliothek erweitern", [this] { newRecord(); })
                .withIcon("list-add")
                .enabledIf([this] { return app().getUserRight(Right::New); }),
            stretch,
        },
    }
        .attachTo(this);
}

Assignments Bibliothek::newValues()
{
    return {Assignment::untyped(*m_titleField, "- neuer Eintrag -")};
}

void Bibliothek::unload()
{
    m_library.setFilter(m_callersFilter);
}

} // namespace fondara
