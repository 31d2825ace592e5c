// The commands of a routing slip: sending and passing it on, acknowledging, the positions of its
// list, the clerk selection that makes the list of an unsent slip, and the linked window.

#include "archive/logic/routing_slips.h"
#include "archive/ui/dmm.h"
#include "framework/forms.h"
#include "framework/grid/selection_grids.h"
#include "objects/tables/object_views.h"
#include "projects/tables/project_views.h"

namespace fondara {

using db::dm_kopf;
using db::dm_verteiler;

// One button serves two steps. An unsent head is sent to its list; for a head already sent, the
// current position is passed on instead, which needs that position to be acknowledged.
void Dmm::sendVT()
{
    if (!m_heads.hasRow() || !settled())
        return;
    const int head = m_heads.key();
    if (isUnsent()) {
        if (m_positions.isEmpty()) {
            app().msgBox("Für Ihren Verteiler wurden noch keine Empfänger angegeben!");
            return;
        }
        if (!app().ask("Möchten Sie diesen Verteiler absenden?"))
            return;
        // A list that is not empty can still have no current row. The 0 then leads rereadPositions
        // to the first one.
        const int position = m_positions.hasRow() ? m_positions.key() : 0;
        // The result of write is not tested: heads and positions are reread in either case, so the
        // window shows what is stored.
        write([&] { return routing::send(app().data(), head); });
        rereadHeads(head);
        rereadPositions(position);
        return;
    }
    // A position not yet acknowledged is left alone without a message; quitVT has to come first.
    if (!m_positions.hasRow() || QDateTime(m_positions[dm_verteiler.angenommen]).isNull())
        return;
    if (!app().ask("Möchten Sie diesen Verteiler weitersenden?"))
        return;
    const int position = m_positions.key();
    write([&] { return routing::passOn(app().data(), position), Outcome(); });
    rereadPositions(position);
}

// Only the recipient of the current position can acknowledge it. The row is taken after settled,
// so that its values include an edit just saved.
void Dmm::quitVT()
{
    if (!m_positions.hasRow() || !settled())
        return;
    const Row position = m_positions.row();
    if (position[dm_verteiler.empf_id] != app().nSbId)
        return;
    // Three cases follow. Acknowledged with eingang set: nothing is left to do. Acknowledged
    // without eingang: acknowledge runs with no question. Not acknowledged: the user is asked
    // first.
    const bool acknowledged = !QDateTime(position[dm_verteiler.angenommen]).isNull();
    if (acknowledged && !QDateTime(position[dm_verteiler.eingang]).isNull())
        return;
    if (!acknowledged && !app().ask("Möchten Sie den Eingang bestätigen?"))
        return;
    write(
        [&] { return routing::acknowledge(app().data(), position.key(), app().nSbId), Outcome(); });
    rereadPositions(position.key());
}

// The new position goes behind the current one, with the current clerk of the shared view as its
// recipient. A 0 for clerk or behind means there was no current row to take it from.
void Dmm::insertVT()
{
    if (app().nDmId <= 0 || !settled())
        return;
    const Cursor& clerks = app().openView(db::sachbearv);
    const int clerk = clerks.hasRow() ? clerks.key() : 0;
    const int behind = m_positions.hasRow() ? m_positions.key() : 0;
    // Stays 0 when the insertion fails, and rereadPositions then goes to the first row instead of
    // a new one.
    int added = 0;
    write([&] {
        added = routing::insertPosition(app().data(), app().nDmId, behind, clerk, app().nSbId);
        return Outcome();
    });
    rereadHeads(app().nDmId);
    rereadPositions(added);
}

void Dmm::deleteVT()
{
    if (!m_positions.hasRow() || !isMine(m_positions.row()) || !settled())
        return;
    if (!app().ask("Möchten Sie die Verteilerposition löschen?"))
        return;
    const int position = m_positions.key();
    const int index = m_positions.position();
    // The neighbour to show is chosen while the row still exists. Of A, B and C, deleting B shows
    // C and deleting C shows B; a single position leaves 0, as nothing remains to be shown.
    int shown = 0;
    if (index + 1 < m_positions.count())
        shown = m_positions.rowAt(index + 1).key();
    else if (index > 0)
        shown = m_positions.rowAt(index - 1).key();
    write([&] { return routing::deletePosition(app().data(), position), Outcome(); });
    rereadHeads(app().nDmId);
    rereadPositions(shown);
}

void Dmm::runForm()
{
    // runKf opens, moves and closes shared views, which can change the selection. The cursor
    // selected before is therefore selected again afterwards.
    Cursor* selected = app().workspace().selected();
    if (m_heads.hasRow() && routing::isRunKf(m_heads[dm_kopf.vk_syntax]))
        runKf();
    app().workspace().select(selected);
    refresh();
}

// Marks the recipients of the current slip in the clerk grid. The unfiltered rows are used so that
// a filter on the positions cannot drop a recipient from the marks, and with them from a later
// saveClerkList.
void Dmm::readClerkList()
{
    std::vector<int> recipients;
    for (const Row& position : m_positions.unfilteredRows())
        recipients.push_back(position[dm_verteiler.empf_id]);
    m_clerks.requery();
    m_clerkGrid->showMarks(recipients);
    m_clerks.first();
    refresh();
}

void Dmm::saveClerkList()
{
    const std::vector<int> marked = m_clerkGrid->markedKeys();
    // Noted before the write because rereadHeads sets nDmId anew.
    const int head = app().nDmId;
    write([&] { return routing::saveSelection(app().data(), head, marked), Outcome(); });
    rereadHeads(head);
    rereadPositions(0);
}

// Opens the statement linked to the slip. The shared views are moved to its object, project and
// section for that time and put back afterwards. If the statement window is already open under
// either name, nothing happens.
void Dmm::runKf()
{
    if (desk().findForm("kf") || desk().findForm("frmkf"))
        return;
    const std::optional<routing::StatementPlace> place =
        routing::statementPlace(m_heads[dm_kopf.vk_werte]);
    App& app = this->app();
    // The shared views that the statement moves, and where they stood.
    struct Noted
    {
        const Relation* view;
        int App::*id;
        bool wasOpen;
        int before;
    };
    std::vector<Noted> noted{{&db::objektev, &App::nObjId, false, 0},
                             {&db::projektev, &App::nProjektId, false, 0},
                             {&db::vbgbma, &App::nBaId, false, 0}};
    for (Noted& view : noted) {
        // Both facts must be noted before the first view is moved, since putBack decides by them
        // whether to close a view or to return it to its former row.
        view.wasOpen = app.workspace().find(*view.view) != nullptr;
        view.before = app.*view.id;
    }
    std::vector<QString> openedHere;
    const auto putBack = [&] {
        for (const Noted& view : noted) {
            if (!view.wasOpen) {
                app.workspace().close(*view.view);
                continue;
            }
            // The id is restored before the requery, so that the query does not run with the id of
            // the statement. A former id of 0 names no row to look for.
            app.*view.id = view.before;
            Cursor& cursor = app.openView(*view.view);
            cursor.requery();
            if (view.before > 0)
                cursor.locateKey(view.before);
        }
        for (const QString& alias : openedHere)
            app.workspace().close(alias);
    };
    // Nothing has been moved or opened yet, so no putBack is needed here.
    if (!place)
        return;
    // The order must match that of noted, because both are walked with the same index.
    const std::array ids{place->objectId, place->projectId, place->sectionId};
    // Works from object to project to section, setting each id before its view is queried. The
    // first key that is not found ends the attempt and puts back what was moved so far.
    for (size_t index = 0; index < noted.size(); ++index) {
        app.*noted[index].id = ids[index];
        Cursor& cursor = app.openView(*noted[index].view);
        cursor.requery();
        if (!cursor.locateKey(ids[index]))
            return putBack();
    }
    bool allOpen = true;
    // Only views opened here are entered in openedHere; those already open belong to someone else
    // and must survive putBack.
    for (const char* alias : {"vfiplapos", "fitsbv", "kfv", "kf_posv"}) {
        if (app.workspace().find(alias))
            continue;
        if (const Relation* view = findRelation(alias)) {
            app.openView(*view);
            openedHere.push_back(alias);
        } else {
            allOpen = false;
        }
    }
    app.nKfId = m_heads[dm_kopf.vk_id];
    if (allOpen)
        desk().doForm("kf", {false});
    else
        app.waitWindow("Es konnten nicht alle Tabellen geöffnet werden!");
    // Runs after doForm has returned, and also when the form was not opened for want of a view.
    putBack();
}

} // namespace fondara
