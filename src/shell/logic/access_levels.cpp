#include "shell/logic/access_levels.h"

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

int saveLevelRights(Store& data, int levelId, const std::vector<Right>& rights,
                    const std::set<Right>& ticked)
{
    return data.transaction([&] {
        const std::optional<Row> found = data.find(level, levelId);
        const bool getsAll = found && (*found)[level.default_];
        const std::set<Right> held = levelRights(data, levelId);
        int changed = 0;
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
    return 0;
}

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

std::set<int> levelsBeyond(Store& data, const Grantor& grantor)
{
    const std::optional<Row> giver = data.find(sysuser, grantor.userId);
    const std::set<Right> held = levelRights(data, grantor.levelId);
    if ((giver && (*giver)[sysuser.default_]) || held.contains(Right::LevelsAndLibraries))
        return {};
    // A deleted level's rights stay with its users, so its number counts as well.
    std::map<int, std::set<Right>> granted;
    for (const Row& row : data.rows(user_level))
        granted[row[user_level.level_id]].insert(row[user_level.rechte_id]);
    std::set<int> beyond;
    for (const auto& [levelId, rights] : granted) {
        if (!std::ranges::includes(held, rights))
            beyond.insert(levelId);
    }
    // A default level gains every right whenever its rights are saved.
    for (const int levelId : data.values(from(level).where(level.default_ == true), level.lfdnr))
        beyond.insert(levelId);
    return beyond;
}

Outcome checkUserGrant(Store& data, const Grantor& grantor, const std::optional<Row>& before,
                       const Row& after)
{
    const std::set<int> beyond = levelsBeyond(data, grantor);
    if (beyond.empty())
        return {};
    if (before) {
        const bool touchesAccess = after[sysuser.pw] != (*before)[sysuser.pw]
                                   || after[sysuser.gesperrt] != (*before)[sysuser.gesperrt]
                                   || after[sysuser.ulevel_id] != (*before)[sysuser.ulevel_id];
        // Another workstation may have given him more since.
        const std::optional<Row> stored = data.find(sysuser, before->key());
        const auto isMightier = [&](const Row& user) {
            return user[sysuser.default_] || beyond.contains(user[sysuser.ulevel_id]);
        };
        if (touchesAccess && (isMightier(*before) || (stored && isMightier(*stored))))
            return refuse("Passwort, Sperre und Zugangslevel eines Benutzers, der Rechte hat, die "
                          "Ihnen fehlen, können Sie nicht ändern!");
        if (after[sysuser.ulevel_id] == (*before)[sysuser.ulevel_id])
            return {};
    }
    const int given = after[sysuser.ulevel_id];
    if (!beyond.contains(given))
        return {};
    const std::optional<Row> title = data.find(level, given);
    return refuse(QString("Das Zugangslevel »%1« gewährt Rechte, die Ihnen fehlen, und kann von "
                          "Ihnen nicht vergeben werden!")
                      .arg(title ? (*title)[level.titel].trimmed() : QString::number(given)));
}

bool isCopied(const Field& field)
{
    const QString name = field.name();
    return name != "default" && name != "standard" && name != "pw"
           && &field != &field.relation().keyField();
}

} // namespace fondara
