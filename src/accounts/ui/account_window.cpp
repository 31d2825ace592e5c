/*
 * Supplies what the read-only account windows have in common: refusing to create, copy or delete,
 * reading their views, and printing. A derived window registers its views with `use`, and
 * `readViews` then reads them together. Later `reread` narrows a single cursor to some rows, until
 * `restore` lifts the filter again.
 */
#include "accounts/ui/account_window.h"

#include "accounts/logic/section_list.h"
#include "accounts/ui/account_report.h"
#include "base/clock.h"
#include "financing/tables/financing_views.h"
#include "framework/open_views.h"

#include <QScopeGuard>

namespace fondara {

AccountWindow::AccountWindow(Desk& desk, const QString& name, const QString& caption)
    : FormLu(desk, name, caption)
{
    isCentred = true;
    toleratesNoRow = true;
}

bool AccountWindow::newRecord()
{
    app().msgBox("Neuanlage ist nicht möglich!");
    return false;
}

void AccountWindow::copy()
{
    app().msgBox("Neuanlage durch Kopie ist nicht möglich!");
}

bool AccountWindow::deleteRecord(bool)
{
    app().msgBox("Löschen ist nicht möglich!");
    return false;
}

Cursor& AccountWindow::use(const Relation& view)
{
    return *m_used.emplace_back(&app().workspace().openUnread(view));
}

bool AccountWindow::readViews()
{
    // Must come first, because the scope below is built from the year.
    ensureYear();
    Cursor& log = app().workspace().openUnread(db::bpktoprofilv);
    log.setScope(db::bpktoprofil.hhj_id == app().pnAktJahr);
    OpenViews views(app());
    views.reread(m_used);
    // The scope is for this reading only; the log is shared, and later readings must not be held
    // to one year.
    log.setScope({});
    return views.reportFirst();
}

bool AccountWindow::reread(Cursor& cursor, const Predicate& rows)
{
    // The scope must not outlast the reading: the forms opened from here ask for other rows.
    const auto afterwards = qScopeGuard([&] { cursor.setScope({}); });
    // Requerying can move the current row, so its key is kept and looked up afterwards.
    const int before = cursor.key();
    cursor.setScope(rows);
    cursor.setFilter(rows);
    cursor.requery();
    const int position = cursor.positionOfKey(before);
    return position >= 0 && cursor.moveTo(position);
}

void AccountWindow::restore(Cursor& cursor)
{
    cursor.setFilter({});
    cursor.requeryInPlace();
}

void AccountWindow::ensureYear()
{
    if (app().pnAktJahr == 0)
        app().pnAktJahr = Clock::today().year();
}

void AccountWindow::printAccount(const db::ProfileYearView& view, const Row& profileYear,
                                 Money budget)
{
    // Lives until the function returns, so the layouts can read name and budget throughout the
    // printing on either path.
    const AccountOnReport account(app(), view, profileYear, budget);
    if (irepid != static_cast<int>(AccountReport::Sections))
        return FormLu::print();

    Workspace& workspace = app().workspace();
    const Cursor& table = kpBaListe(workspace, app().pnAktJahr, app().nKpId);
    // The section table is needed for this print alone. The guard closes it however the function
    // is left, and before `account` resets its values.
    const auto afterwards = qScopeGuard([&] {
        workspace.close(table.alias());
        setAlias();
    });
    FormLu::print();
}

} // namespace fondara
