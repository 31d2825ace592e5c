#include "shell/logic/access_levels.h"

#include "shell/tables/users.h"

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

bool isCopied(const Field& field)
{
    const QString name = field.name();
    return name != "default" && name != "standard" && name != "pw"
           && &field != &field.relation().keyField();
}

} // namespace fondara
