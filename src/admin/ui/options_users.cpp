// Tab 4, the users, and tab 6, the access levels with their rights.

#include "admin/ui/optionen.h"
#include "framework/forms.h"
#include "shell/logic/access_levels.h"
#include "shell/logic/password.h"
#include "shell/logic/users.h"
#include "shell/logic/workstations.h"
#include "shell/tables/clerks.h"
#include "shell/tables/users.h"

#include <QScopedValueRollback>

namespace fondara {

using db::level;
using db::sysuser;
using db::sysuserv;

namespace {

const QColor ticked(255, 0, 0);
const QColor unticked(128, 128, 192);

QColor tickColour(bool isSet)
{
    return isSet ? ticked : unticked;
}

} // namespace

Page Optionen::usersPage()
{
    // Three things below depend on this set: which cells may be edited, which levels can be chosen
    // and which clerks can be chosen. enterUsers computes it again each time the tab is entered.
    m_levelsBeyond = levelsBeyond(app().data(), app().nUserID);
    const std::set<int> clerks = clerksBeyond(app().data(), m_levelsBeyond);
    const auto notSystemUser = [](const Row& row) { return !row[sysuser.default_]; };
    // The window offers no change that the save would refuse. A user being created holds nothing
    // yet, and the save checks the level that he is given.
    const auto mayTouchAccess = [this](const Row& row) {
        // An empty set means no restriction at all. Otherwise the row must be the one being
        // created, or belong neither to the system user nor to a level in the set. With the levels
        // 1 and 2 in the set, a user of level 3 can be changed and one of level 2 cannot.
        return m_levelsBeyond.empty() || (isNew() && row.key() == newRowKey())
               || (!row[sysuser.default_] && !m_levelsBeyond.contains(row[sysuser.ulevel_id]));
    };
    Choices levels(db::levelv);
    // The condition is added only when there is something to exclude; an unrestricted user gets
    // the full list of levels.
    if (!m_levelsBeyond.empty())
        levels = std::move(levels).where(
            notIn(level.lfdnr, std::vector<int>(m_levelsBeyond.begin(), m_levelsBeyond.end())));
    // The clerk list is narrowed in the same way, by the clerks that clerksBeyond derives from the
    // levels above.
    Choices clerkChoices = Choices(db::sachbearv).library("Bibliothek Sachbearbeiter");
    if (!clerks.empty())
        clerkChoices =
            std::move(clerkChoices)
                .where(notIn(db::sachbear.lfdnr, std::vector<int>(clerks.begin(), clerks.end())));
    std::vector<GridColumn> columns{
        GridColumn("Sperre", sysuser.gesperrt)
            .editableIf(mayTouchAccess)
            .background([this](const Row& row) {
                // The order of the tests sets the precedence: system user, then the signed-on
                // user's own row, then blocked. A blocked row is therefore red only if it is
                // neither of the first two.
                if (row[sysuser.default_])
                    return QColor(163, 163, 209);
                if (row.key() == app().nUserID)
                    return QColor(101, 177, 177);
                return row[sysuser.gesperrt] ? QColor(255, 51, 51) : QColor(Qt::white);
            }),
        GridColumn("Name", sysuser.name)
            .editableIf([=](const Row& row) { return notSystemUser(row) && mayTouchAccess(row); })
            .chars(18),
        GridColumn("Vorname", sysuser.vorname).editableIf(mayTouchAccess).chars(14),
        GridColumn("Kürzel", sysuser.kz).editable().chars(8),
        // The stored password is never shown, nor read into the grid.
        GridColumn("Passwort",
                   [](const Row& row) {
                       // The column tells only whether a password is stored. It shows eight stars
                       // for any length, so the length is not given away either.
                       return row[sysuser.pw].trimmed().isEmpty() ? QString() : QString(8, u'*');
                   })
            .editableIf(mayTouchAccess)
            .masked(password::maxLength)
            .writeWith([this](const Value& entered) {
                const QString typed = entered.as<QString>();
                // A blank entry is ignored, so passing through the cell does not replace the
                // stored password. The trim serves this test only: the hash is made from the text
                // exactly as typed, including blanks at its ends.
                if (!typed.trimmed().isEmpty())
                    m_sysuserv.set(sysuser.pw, password::hash(typed));
            })
            .chars(8),
        GridColumn("Ablauf", sysuser.pwende).editableIf(mayTouchAccess),
        GridColumn("Zugangslevel", sysuserv.ulevel)
            .choose(std::move(levels), &sysuser.ulevel_id)
            .editableIf([=](const Row& row) { return notSystemUser(row) && mayTouchAccess(row); })
            .chars(16),
        GridColumn("Sachbearbeiter", sysuserv.bezeich_sb)
            .choose(std::move(clerkChoices), &sysuser.sb_id)
            .editableIf(mayTouchAccess)
            .chars(16),
        GridColumn("Sprache", sysuserv.sprache)
            .choose(Choices(db::lib_sprachev).library(), &sysuser.sprach_id)
            .chars(10),
        GridColumn("Währung", sysuserv.whgkz)
            .choose(Choices(db::waehrungv).showing(db::waehrung.whgkz).library(), &sysuser.whg_id)
            .chars(6),
    };
    return {
        "Page9",
        "Benutzer\\<verwaltung",
        VBox{weighted(1, grid("grdsysuserv", m_sysuserv, std::move(columns)).lines(8))},
        Right::UserAdministration,
        {},
        [this] { enterUsers(); },
        [this] { return checkData(), true; },
    };
}

// Besides selecting the table, entering computes the levels beyond the user anew, since the rights
// may have been changed on the levels tab in the meantime. The editing rules of the grid read this
// member and follow at once.
void Optionen::enterUsers()
{
    setTabelle(m_sysuserv);
    posSysUser(app());
    m_levelsBeyond = levelsBeyond(app().data(), app().nUserID);
    setTabelle(m_sysuserv);
    focus("grdsysuserv");
}

bool Optionen::newUser()
{
    setTabelle(m_sysuserv);
    // The focus target is set before the base class creates the record, so that it is already
    // known while newRecord runs.
    focusSetzenAuf = "grdsysuserv";
    return FormLu::newRecord();
}

bool Optionen::saveUsers()
{
    setTabelle(m_sysuserv);
    // Input still open in a cell is taken over first. If that fails, nothing is stored.
    if (!commitInput())
        return false;
    // The key is read before saving, because checkUsers and the store may move the cursor.
    const int saved = m_sysuserv.key();
    // The flag tells storeChanges that users are being saved. The rollback object resets it on
    // each way out, also on the early return and on an exception, so that later stores of other
    // tables are not checked as users.
    const QScopedValueRollback checking(m_isSavingUsers, true);
    if (!FormLu::save()) {
        refresh();
        return false;
    }
    // Only a change to the signed-on user's own row concerns the running session, so only then is
    // getUFaktor called.
    if (saved == app().nUserID)
        getUFaktor(app());
    return true;
}

// Puts the user checks in front of the base class's store. The method serves the whole window, so
// the checks run only under the flag from saveUsers; a refusal returns before the base class has
// written anything.
Outcome Optionen::storeChanges(Cursor::Overwrite overwrite)
{
    if (m_isSavingUsers) {
        if (Outcome checked = checkUsers(); !checked)
            return checked;
    }
    return FormLu::storeChanges(overwrite);
}

Outcome Optionen::checkUsers()
{
    // The right is looked up again through app().data() at the moment of saving. Having been able
    // to open the tab is not enough, as the right may have been withdrawn since.
    if (!holdingOf(app().data(), app().nUserID).rights.contains(Right::UserAdministration))
        return refuse(app().missingRight(Right::UserAdministration));
    // Every changed row is checked, not only the current one: all of them are stored.
    std::vector<int> keys = m_sysuserv.editedKeys();
    // A record being created can also belong to another table of this window, so the cursor is
    // compared as well. The value 0 means that no user is being created.
    const int created = isNew() && newRowCursor() == &m_sysuserv ? newRowKey() : 0;
    if (created != 0)
        keys.push_back(created);
    // The loop moves the cursor from row to row. A refusal leaves it on the row concerned; only
    // when all rows pass does it return to this position.
    const int current = m_sysuserv.position();
    for (const int key : keys) {
        const int position = m_sysuserv.positionOfKey(key);
        if (position < 0)
            continue;
        m_sysuserv.moveTo(position); // where the clerk sees a refusal, and the row as it was read
        Outcome checked = checkUserRow(m_sysuserv.row());
        // The grant is checked only for a row that is valid in itself. It compares the row as
        // stored with the row as changed; a new user has no stored row, hence nullopt.
        if (checked)
            checked = checkUserGrant(app().data(), app().nUserID,
                                     key == created ? std::nullopt
                                                    : std::optional(m_sysuserv.storedRow()),
                                     m_sysuserv.row());
        if (!checked)
            return checked;
    }
    // A negative position means that there was no current row, so there is none to return to.
    if (current >= 0)
        m_sysuserv.moveTo(current);
    return {};
}

// The refusals come in a fixed order: no row, system user, missing permission, user signed on.
// Only when none applies does the base class delete, and mitMeldung is passed on to it unchanged.
bool Optionen::deleteUser(bool mitMeldung)
{
    setTabelle(m_sysuserv);
    if (!m_sysuserv.hasRow())
        return false;
    if (m_sysuserv[sysuser.default_])
        return refuseHere("Der Systemuser darf nicht gelöscht werden!");
    // A user being created is the keeper's own doing, also when he copied a mightier one.
    if (!(isNew() && m_sysuserv.key() == newRowKey())) {
        if (const Outcome allowed =
                checkUserDeletion(app().data(), app().nUserID, m_sysuserv.key());
            !allowed)
            return refuseHere(allowed.message());
    }
    // A false result from chkApUser means the user is signed on at present. This test also applies
    // to a row just being created, unlike the one before.
    if (!chkApUser(app(), m_sysuserv.key()))
        return refuseHere("Dieser Benutzer ist zur Zeit angemeldet!");
    return FormLu::deleteRecord(mitMeldung);
}

Page Optionen::levelsPage()
{
    std::vector<GridColumn> levels{
        GridColumn("Level - Bezeichnung", level.titel).editable().grows(),
        GridColumn("Standardlevel", level.standard)
            .editable()
            .background([](const Row& row) { return tickColour(row[level.standard]); })
            .onEdited([this](const Value& before) { tickStandardLevel(before.as<bool>()); }),
    };
    const auto tinted = [](const Row& row) {
        return row[db::rechte.standard] ? QColor(192, 220, 192) : QColor(Qt::white);
    };
    std::vector<GridColumn> rights{
        GridColumn("Freigabe", db::rechtev.freigabe).editable().background([](const Row& row) {
            return tickColour(row[db::rechtev.freigabe]);
        }),
        GridColumn("Nr.", db::rechte.lfdnr).background(tinted).chars(4),
        GridColumn("Recht - Bezeichnung", db::rechte.titel).background(tinted).grows(),
    };
    // Moving to another level calls readRights, which sets each tick on the right anew. Ticks that
    // were not stored with "Rechte speichern" are lost then, and the button "Rechte einlesen"
    // discards them in the same way.
    return {
        "Page8",
        "Zugangs\\<level",
        HBox{
            weighted(2, VBox{label("lblLevel", "Zugangslevel").bold(),
                             weighted(1, grid("grdlevelv", m_levelv, std::move(levels))
                                             .onRowChanged([this] { readRights(); }))}),
            weighted(
                3, VBox{label("lblRechte", "Rechteprofil zu selektiertem Zugangslevel").bold(),
                        weighted(1, grid("grdrechtev", m_rechtev, std::move(rights)).passive()),
                        HBox{
                            button("cmbset", "Rechte setzen", [this] { tickAllRights(true); }),
                            button("cmbreset", "Rechte löschen", [this] { tickAllRights(false); }),
                            button("cmbRead", "Rechte einlesen", [this] { readRights(); }),
                            button("cmbSave", "Rechte speichern", [this] { storeRights(); })
                                .withIcon("document-save"),
                            stretch,
                        }}),
        },
        Right::LevelsAndLibraries,
        {},
        [this] { enterLevels(); },
        [this] { return checkData(), true; },
    };
}

void Optionen::enterLevels()
{
    // Starts on the level of the signed-on user, or on the first one if that level is not in the
    // list.
    if (!m_levelv.locateKey(app().nUserLevel))
        m_levelv.first();
    setTabelle(m_levelv);
    focus("grdlevelv");
    // Called directly, so that the ticks match the selected level without relying on the grid to
    // report a row change.
    readRights();
}

void Optionen::readRights()
{
    // Without a level the set is empty, and the loop then clears all ticks instead of leaving
    // those of an earlier level.
    const std::set<Right> granted =
        m_levelv.hasRow() ? levelRights(app().data(), m_levelv.key()) : std::set<Right>();
    // Each row is written, granted or not, so nothing remains from the level shown before. The row
    // key is cast to Right, hence the keys of this table must equal the values of the enum. With 3
    // and 5 granted, row 3 is ticked and row 4 unticked.
    for (int position = 0; position < m_rechtev.count(); ++position) {
        const Right right = Right(m_rechtev.rowAt(position).key());
        m_rechtev.setValueAt(position, db::rechtev.freigabe, granted.contains(right));
    }
    m_rechtev.first();
    refresh();
}

// Changes the ticks in the list only; storeRights is what saves them for the level. The position
// is kept, so the clerk stays on the same right.
void Optionen::tickAllRights(bool granted)
{
    const int position = m_rechtev.position();
    for (int row = 0; row < m_rechtev.count(); ++row)
        m_rechtev.setValueAt(row, db::rechtev.freigabe, granted);
    m_rechtev.moveTo(position);
    refresh();
}

void Optionen::storeRights()
{
    if (!m_levelv.hasRow())
        return;
    // Both collections are needed: the full list names the rights that are being decided, the set
    // those that are granted. With rows 1, 2 and 3 and only 2 ticked, saveLevelRights can tell
    // that 1 and 3 are withdrawn.
    std::vector<Right> all;
    // This local set hides the colour constant of the same name within the method.
    std::set<Right> ticked;
    for (const Row& row : m_rechtev.rows()) {
        all.push_back(Right(row.key()));
        if (row[db::rechtev.freigabe])
            ticked.insert(Right(row.key()));
    }
    const int position = m_rechtev.position();
    const Result<int> saved =
        saveLevelRights(app().data(), app().nUserID, m_levelv.key(), all, ticked);
    m_rechtev.moveTo(position);
    // The rights the application holds are dropped before the refresh, as the level just saved may
    // be that of the signed-on user. This and the refresh happen also when saving failed; the
    // result is reported last.
    app().forgetRights();
    refresh();
    app().report(saved);
}

// Runs after the edit: the row already holds the new value, and wasSet is the one before it.
void Optionen::tickStandardLevel(bool wasSet)
{
    const int current = m_levelv.key();
    if (m_levelv[level.standard]) {
        // Only one level is the standard, and that is stored at once.
        for (int row = 0; row < m_levelv.count(); ++row) {
            // The ticks of all other levels are removed before the store, so one store writes the
            // old and the new standard. If A was the standard and B is ticked, A is cleared here
            // and both changes go out together.
            if (m_levelv.rowAt(row).key() != current && m_levelv.rowAt(row)[level.standard])
                m_levelv.setValueAt(row, level.standard, false);
        }
        if (write([this] { return m_levelv.store(); })) {
            m_levelv.requery();
            m_levelv.locateKey(current);
            // While a new record is open the window must not count as settled, because that record
            // still awaits its own save.
            if (!isNew())
                markSettled();
        }
    } else if (wasSet && std::ranges::none_of(m_levelv.rows(), [](const Row& row) {
                   return row[level.standard];
               })) {
        // Reached when a tick was just removed and no level is left as the standard. An edit that
        // did not start from a set tick gives no message.
        app().msgBox("Mindestens ein Standardlevel sollte angeben werden!");
    }
    refresh();
}

bool Optionen::deleteLevel(bool mitMeldung)
{
    setTabelle(m_levelv);
    if (!m_levelv.hasRow())
        return false;
    // Besides the levels marked as default, the level of the signed-on user is protected, since
    // deleting it would take away the level he is working under.
    if (m_levelv[level.default_] || m_levelv.key() == app().nUserLevel)
        return refuseHere("Dieses Level darf nicht gelöscht werden!");
    return FormLu::deleteRecord(mitMeldung);
}

} // namespace fondara
