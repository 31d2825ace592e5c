/*
 * Works out from the user_level links which rights a level or a user holds, and decides from them
 * which edits of levels and users one user may make. The user checks start from levelsBeyond,
 * whose empty set means that nothing is withheld from the grantor; clerksBeyond and the checks for
 * storing and deleting a user build on that set. No state is kept between calls: rights are read
 * from the store each time, so a change made elsewhere counts at the next question.
 */
#include "shell/logic/access_levels.h"

#include "shell/tables/clerks.h"
#include "shell/tables/users.h"

#include <map>

namespace fondara {

using namespace db;

std::set<Right> levelRights(Store& data, int levelId)
{
    const auto held =
        data.values(from(user_level).where(user_level.level_id == levelId), user_level.rechte_id);
    return {held.begin(), held.end()};
}

Holding holdingOf(Store& data, int userId)
{
    // One statement: a right is tested at every command, and a network counts round trips.
    Holding holding;
    // The join yields one row per granted right, with the user's own columns repeated in each.
    // Being a left join, it still gives a row for a user whose level grants nothing, so his level
    // and system flag are known.
    const auto granted =
        data.list(from(sysuser)
                      .leftJoin(user_level, user_level.level_id == sysuser.ulevel_id)
                      .where(sysuser.lfdnr == userId),
                  sysuser.ulevel_id, sysuser.gesperrt, sysuser.default_, user_level.rechte_id);
    for (const auto& [levelId, isBlocked, isSystemUser, right] : granted) {
        // A blocked user keeps his level number but neither rights nor the system flag, so
        // levelsBeyond gives even a blocked system user no free hand.
        if (isBlocked)
            return {.levelId = levelId};
        holding.levelId = levelId;
        holding.isSystemUser = isSystemUser;
        if (right > Right::None)
            holding.rights.insert(right);
    }
    return holding;
}

Result<int> saveLevelRights(Store& data, int storer, int levelId, const std::vector<Right>& rights,
                            const std::set<Right>& ticked)
{
    return data.transaction([&]() -> Result<int> {
        // Asked inside the transaction and from the stored rows, not from the rights cached in
        // App.
        if (!holdingOf(data, storer).rights.contains(Right::LevelsAndLibraries))
            return refuse("Die Rechte eines Zugangslevels kann nur speichern, wer das Recht "
                          "»Zugangslevel« hat!");
        const std::optional<Row> found = data.find(level, levelId);
        // A level that is not found counts as one without the flag, so the ticks alone decide.
        const bool getsAll = found && (*found)[level.default_];
        const std::set<Right> held = levelRights(data, levelId);
        int changed = 0;
        // Only the rights listed in `rights` are touched; others that the level holds stay. With
        // 1, 2 and 3 listed, 1 and 2 held, and 2 and 3 ticked, right 1 is removed, 2 is left alone
        // and 3 is inserted. For a default level the same call would only insert 3.
        for (const Right right : rights) {
            const bool wanted = getsAll || ticked.contains(right);
            if (wanted && !held.contains(right)) {
                data.insert(user_level,
                            {{user_level.level_id, levelId}, {user_level.rechte_id, right}});
                ++changed;
            } else if (!wanted && held.contains(right)) {
                changed += data.remove(user_level, user_level.level_id == levelId
                                                       && user_level.rechte_id == right);
            }
        }
        return changed;
    });
}

int standardLevel(Store& data)
{
    for (const Row& row : data.rows(levelv, Selection{}, level.standard == true))
        return row.key();
    // checkUserRow refuses a user with level 0, so without a standard level one must be chosen
    // before the row can be stored.
    return 0;
}

// Tests run in order and the first gap is reported. Name and password are trimmed first, so blanks
// alone count as empty.
Outcome checkUserRow(const Row& user)
{
    if (user[sysuser.name].trimmed().isEmpty())
        return refuse("Es muss immer ein Benutzername angegeben werden!");
    if (user[sysuser.pw].trimmed().isEmpty())
        return refuse("Es muss immer ein Passwort angegeben werden!");
    if (user[sysuser.ulevel_id] == 0)
        return refuse("Es muss immer ein Zugangslevel angegeben werden!");
    return {};
}

std::set<int> levelsBeyond(Store& data, int grantor)
{
    const Holding giver = holdingOf(data, grantor);
    if (giver.isSystemUser || giver.rights.contains(Right::LevelsAndLibraries))
        return {};
    // A deleted level's rights stay with its users, so its number counts as well.
    std::map<int, std::set<Right>> granted;
    // A level without any row here never enters the map and can be given freely, unless its
    // default flag adds it below.
    for (const Row& row : data.rows(user_level))
        granted[row[user_level.level_id]].insert(row[user_level.rechte_id]);
    std::set<int> beyond;
    for (const auto& [levelId, rights] : granted) {
        // std::ranges::includes needs both ranges sorted alike, which the sets ensure. If the
        // giver holds 2, 5 and 7, a level with 2 and 7 is within his reach, while one with 2 and 9
        // is beyond it.
        if (!std::ranges::includes(giver.rights, rights))
            beyond.insert(levelId);
    }
    // A default level gains every right whenever its rights are saved.
    for (const int levelId : data.values(from(level).where(level.default_ == true), level.lfdnr))
        beyond.insert(levelId);
    return beyond;
}

std::set<int> clerksBeyond(Store& data, const std::set<int>& beyond)
{
    // Nothing beyond means an unrestricted grantor, so not even the system user's clerk is
    // withheld.
    if (beyond.empty())
        return {};
    const auto held =
        data.values(from(sysuser).where(sysuser.sb_id > 0
                                        && (sysuser.default_ == true
                                            || in(sysuser.ulevel_id,
                                                  std::vector<int>(beyond.begin(), beyond.end())))),
                    sysuser.sb_id);
    return {held.begin(), held.end()};
}

namespace {

const char* const mightierUser = "Name, Passwort, Ablauf, Sperre, Zugangslevel und "
                                 "Sachbearbeiter eines Benutzers, der Rechte hat, die Ihnen "
                                 "fehlen, können Sie nicht ändern, und löschen können Sie ihn "
                                 "nicht!";

bool isMightier(const Row& user, const std::set<int>& beyond)
{
    return user[sysuser.default_] || beyond.contains(user[sysuser.ulevel_id]);
}

/// Whether the user is beyond `grantor` as `read` shows him or as he is stored now: another
/// workstation may have given him more since.
bool isMightier(Store& data, const Row& read, const std::set<int>& beyond)
{
    // If the row has been deleted meanwhile, only the state that was read counts.
    const std::optional<Row> stored = data.find(sysuser, read.key());
    return isMightier(read, beyond) || (stored && isMightier(*stored, beyond));
}

} // namespace

Outcome checkUserGrant(Store& data, int grantor, const std::optional<Row>& before, const Row& after)
{
    const std::set<int> beyond = levelsBeyond(data, grantor);
    if (beyond.empty())
        return {};
    // For a new user every field counts as changed, so his level and clerk are both tested below.
    const auto changed = [&](const Field& field) {
        return !before || after.value(field) != before->value(field);
    };
    if (before) {
        const bool touchesAccess = std::ranges::any_of(
            std::initializer_list<const Field*>{&sysuser.name, &sysuser.vorname, &sysuser.pw,
                                                &sysuser.pwende, &sysuser.gesperrt,
                                                &sysuser.ulevel_id, &sysuser.sb_id},
            [&](const Field* field) { return changed(*field); });
        // Other fields of a mightier user may still be edited. The stored row is looked up only
        // when one of the listed fields has changed.
        if (touchesAccess && isMightier(data, *before, beyond))
            return refuse(mightierUser);
    }
    // Only a newly given level is refused; one that the user already had does not block the edit.
    if (changed(sysuser.ulevel_id) && beyond.contains(after[sysuser.ulevel_id])) {
        const int given = after[sysuser.ulevel_id];
        // levelsBeyond can include the number of a deleted level, which has no title; the number
        // is shown instead.
        const std::optional<Row> title = data.find(level, given);
        return refuse(QString("Das Zugangslevel »%1« gewährt Rechte, die Ihnen fehlen, und kann "
                              "von Ihnen nicht vergeben werden!")
                          .arg(title ? (*title)[level.titel].trimmed() : QString::number(given)));
    }
    const int clerk = after[sysuser.sb_id];
    // The cheap tests come first, so the clerks are queried only when one is newly given. Taking a
    // clerk away, which leaves 0, passes.
    if (clerk > 0 && changed(sysuser.sb_id) && clerksBeyond(data, beyond).contains(clerk)) {
        const QString name =
            data.value(from(sachbear).where(sachbear.lfdnr == clerk), sachbear.bezeich_sb);
        return refuse(QString("Der Sachbearbeiter »%1« gehört zu einem Benutzer, der Rechte hat, "
                              "die Ihnen fehlen, und kann von Ihnen nicht vergeben werden!")
                          .arg(name.trimmed()));
    }
    return {};
}

Outcome checkUserDeletion(Store& data, int grantor, int userId)
{
    const std::set<int> beyond = levelsBeyond(data, grantor);
    const std::optional<Row> user = data.find(sysuser, userId);
    // A user who is no longer stored passes, as there is no row to protect.
    if (!beyond.empty() && user && isMightier(*user, beyond))
        return refuse(mightierUser);
    return {};
}

// The flags and the password are recognised by column name in whatever relation the field belongs
// to, the key by the identity of the field object.
bool isCopied(const Field& field)
{
    const QString name = field.name();
    return name != "default" && name != "standard" && name != "pw"
           && &field != &field.relation().keyField();
}

} // namespace fondara
