// Several workstation processes circulate routing slips and change users, levels and rights at
// once. Afterwards the store agrees with a model of plain maps, which knows nothing of the rules'
// code, and every clerk's inbox holds what his positions say. FONDARA_COMMANDS sets how many
// commands they give in all, and FONDARA_SEED which.

#include "archive/logic/routing_slips.h"
#include "base/clock.h"
#include "example/dice.h"
#include "multiuser/turns.h"
#include "shell/logic/access_levels.h"
#include "shell/logic/users.h"
#include "shell/tables/protocols.h"
#include "shell/tables/users.h"
#include "support/child_process.h"
#include "support/site_test.h"

namespace fondara {
namespace {

using namespace db;

constexpr int workstations = 4;
// 12 ends in the digit of 2: on a slip that lists both, the check of the recipients would notice
// if the token of 2 were also found inside that of 12.
const std::vector<int> clerks{2, 3, 4, 5, 12};
// The place in this list is the bit in the mask of a "rights" deed: New and Save ticked give 1 + 4
// = 5. SlipClerk writes the mask and Model reads it.
const std::vector<Right> someRights{Right::New,   Right::Delete,         Right::Save,
                                    Right::Print, Right::ChangeProtocol, Right::GeneralSettings};

/// A command that was stored, as "kind,a,b,c": its subject and what it set.
struct Deed
{
    QString kind;
    // What they mean depends on the kind. "add,4,17,3" is head 4, new position 17, clerk 3; for
    // "rights" they are the level and the mask, for "new user" and "level" the user and the level.
    int a = 0, b = 0, c = 0;

    QString toLine() const { return QString("%1,%2,%3,%4").arg(kind).arg(a).arg(b).arg(c); }
    static Deed fromLine(const QString& line)
    {
        // Kinds may contain blanks, as "pass on" does, but no comma.
        const QStringList parts = line.split(',');
        return {parts[0], parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
    }
};

/// Looks first and acts a moment later, as a clerk does, so that another workstation may have
/// changed or deleted what it saw.
class SlipClerk
{
public:
    // Levels and users are read once, so a user added later is not among those that this clerk
    // gives another level. No command here deletes either, so the keys stay valid.
    SlipClerk(Store& store, quint64 seed)
        : m_store(store)
        , m_dice(seed)
        , m_levels(store.values(from(level).where(level.default_ == false), level.lfdnr))
        , m_users(store.values(from(sysuser).where(sysuser.default_ == false), sysuser.lfdnr))
    {}

    std::optional<Deed> act()
    {
        // Draws one of eleven commands with equal chance, on what the store holds at this moment.
        // It gives the deed for the model to repeat, or nothing when the command stored nothing.
        const std::vector<int> heads = m_store.values(from(dm_kopf), dm_kopf.lfdnr);
        const std::vector<Row> positions = m_store.rows(dm_verteiler);
        // In one draw of ten there is no head even though some exist. Adding a position is then
        // tried with head 0; were it stored, the model would report a position without its head.
        const int head = heads.empty() || m_dice.percent(10) ? 0 : m_dice.pick(heads);
        // Points into the rows read above, so it shows the position as it was then, even if
        // another workstation changes it before the command runs.
        const Row* position = positions.empty() ? nullptr : &m_dice.pick(positions);
        const int clerk = m_dice.pick(clerks);
        switch (m_dice.between(1, 11)) {
        case 1:
            return Deed{"create", routing::createHead(m_store, {.titel = "Umlauf"})};
        case 2:
            if (const int added = routing::insertPosition(m_store, head, 0, clerk, 1))
                return Deed{"add", head, added, clerk};
            return {};
        case 3:
            if (head && routing::send(m_store, head))
                return Deed{"send", head};
            return {};
        case 4:
            // Acknowledges as the recipient that was read. If the position has gone to another
            // clerk since, a success here makes the model report the wrong clerk.
            if (position
                && routing::acknowledge(m_store, position->key(),
                                        (*position)[dm_verteiler.empf_id]))
                return Deed{"acknowledge", position->key(), (*position)[dm_verteiler.empf_id]};
            return {};
        case 5:
            if (position && routing::passOn(m_store, position->key()))
                return Deed{"pass on", position->key()};
            return {};
        case 6:
            if (!position)
                return {};
            // The deed is given whenever the call returns. If the position was already gone by the
            // order of the turns, the model says so.
            routing::deletePosition(m_store, position->key());
            return Deed{"delete position", position->key()};
        case 7:
            if (!position)
                return {};
            routing::changeRecipient(m_store, position->key(), clerk);
            return Deed{"change recipient", position->key(), clerk};
        case 8:
            // Drawn as often as "create" but carried out in at most three cases of ten, so slips
            // pile up and the other commands find some to work on.
            if (!head || !m_dice.percent(30))
                return {};
            routing::deleteHead(m_store, head);
            return Deed{"delete head", head};
        case 9: {
            // The options window: the ticked rights of a level, saved.
            const int levelId = m_dice.pick(m_levels);
            std::set<Right> ticked;
            for (const Right right : someRights) {
                if (m_dice.percent(50))
                    ticked.insert(right);
            }
            // As the system user, who may.
            if (!saveLevelRights(m_store, db::systemUserId, levelId, someRights, ticked))
                throw std::logic_error("the system user may store the rights of a level");
            int mask = 0;
            for (const Right right : ticked)
                mask |= 1 << int(std::ranges::find(someRights, right) - someRights.begin());
            return Deed{"rights", levelId, mask};
        }
        case 10: {
            // The options window: a new user, with or without what a user needs.
            const int levelId = m_dice.percent(10) ? 0 : m_dice.pick(m_levels);
            // A blank name in one of five rows and level 0 in one of ten give checkUserRow()
            // something to turn down. The model reports a stored user with level 0.
            const Assignments values{
                {sysuser.name, m_dice.percent(80) ? QString("Neu") : QString(" ")},
                {sysuser.pw, QString("x")},
                {sysuser.ulevel_id, levelId}};
            Row user(sysuser);
            user.set(values);
            if (!checkUserRow(user))
                return {};
            return Deed{"new user", m_store.insert(sysuser, values), levelId};
        }
        default: {
            // The options window: a user given another level, checked as it is stored.
            const int user = m_dice.pick(m_users);
            const int levelId = m_dice.percent(10) ? 0 : m_dice.pick(m_levels);
            // The row is read, checked and updated in one transaction, so the check sees the row
            // that the update then changes. False means that nothing was written, and no deed is
            // given.
            const bool stored = m_store.transaction([&] {
                Row row = *m_store.find(sysuser, user);
                row.set(sysuser.ulevel_id, levelId);
                if (!checkUserRow(row))
                    return false;
                m_store.update(sysuser, user, {{sysuser.ulevel_id, levelId}});
                return true;
            });
            return stored ? std::optional(Deed{"level", user, levelId}) : std::nullopt;
        }
        }
    }

private:
    Store& m_store;
    example::Dice m_dice;
    std::vector<int> m_levels;
    std::vector<int> m_users;
};

// runCrowd() below starts this program by its name, so the two must match.
CHILD_PROGRAM(slipWorkstation)
{
    playTurns<SlipClerk>(arguments, "UM");
}

/// The slips and rights as the commands leave them, in plain maps.
struct Model
{
    // The two keys and three flags that the test compares with the columns of dm_verteiler at the
    // end. The order of the members matters, as both sides fill them by position.
    struct Position
    {
        int head, clerk;
        bool isReceived = false, isAcknowledged = false, isPassedOn = false;
        bool operator==(const Position&) const = default;
    };
    std::map<int, bool> heads; ///< whether it was sent
    std::map<int, Position> positions;
    std::map<int, std::set<Right>> rights; ///< by level
    std::map<int, int> levels;             ///< by user

    /// Empty when the deed may be as it was stored; else what is wrong with it.
    QString apply(const Deed& deed)
    {
        // Looked up for every deed, though for some kinds the first number is a head, a level or a
        // user. Those branches must not use it.
        const auto position = positions.find(deed.a);
        if (deed.kind == "create") {
            heads[deed.a] = false;
        } else if (deed.kind == "add") {
            if (!heads.contains(deed.a))
                return "a position without its head";
            // Added to a slip that circulates, it is received at once.
            positions[deed.b] = {deed.a, deed.c, true};
        } else if (deed.kind == "send") {
            // Sending a slip again is allowed and changes nothing.
            if (!heads.contains(deed.a) || std::ranges::none_of(positions, [&](const auto& entry) {
                    return entry.second.head == deed.a;
                }))
                return "a slip without recipients was sent";
            heads[deed.a] = true;
            for (auto& [key, entry] : positions) {
                if (entry.head == deed.a)
                    entry.isReceived = true;
            }
        } else if (position == positions.end()
                   && !QStringList{"rights", "level", "new user", "delete head"}.contains(
                       deed.kind)) {
            return "a position that was gone";
        } else if (deed.kind == "acknowledge") {
            // From here on, the kinds that work on a position can use the iterator: the branch
            // above has returned for those without one. A new kind whose first number is not a
            // position has to join the list there.
            if (position->second.clerk != deed.b)
                return "acknowledged by another clerk";
            // Without a stop, acknowledging passes it on.
            position->second.isAcknowledged = position->second.isPassedOn = true;
        } else if (deed.kind == "pass on") {
            if (!position->second.isAcknowledged)
                return "passed on before it was acknowledged";
            // Already set when the position was acknowledged, so this changes nothing; the deed is
            // worth checking for its order.
            position->second.isPassedOn = true;
        } else if (deed.kind == "delete position") {
            positions.erase(position);
        } else if (deed.kind == "change recipient") {
            // The flags stay: a position that clerk 3 acknowledged and that then goes to 5 still
            // counts as acknowledged.
            position->second.clerk = deed.b;
        } else if (deed.kind == "delete head") {
            heads.erase(deed.a);
            // The positions go with their head. One left behind would differ from the store and
            // have no head for the inboxes to look up.
            std::erase_if(positions,
                          [&](const auto& entry) { return entry.second.head == deed.a; });
        } else if (deed.kind == "rights") {
            std::set<Right>& granted = rights[deed.a];
            // The mask holds the whole choice, so the old one is dropped. This also drops rights
            // outside someRights, which the test does not compare. A mask of 5 grants the first
            // and the third.
            granted.clear();
            for (size_t n = 0; n < someRights.size(); ++n) {
                if (deed.b & (1 << n))
                    granted.insert(someRights[n]);
            }
        } else if (deed.kind == "new user") {
            // Keys of users come from the store, so one that the model knows already would mean
            // that two inserts got the same key.
            if (deed.b == 0 || levels.contains(deed.a))
                return "a user without a level, or a key given twice";
            levels[deed.a] = deed.b;
        } else if (deed.kind == "level") {
            if (deed.b == 0)
                return "a user without a level was stored";
            levels[deed.a] = deed.b;
        }
        return {};
    }
};

class SlipsTest : public SiteTest
{
protected:
    // Fills the store before any child starts, since each SlipClerk reads its levels and users
    // once. The model then takes its starting state from the store, so whatever was there besides
    // these rows is included.
    SlipsTest()
    {
        for (const char* title : {"Sachbearbeitung", "Leitung", "Kasse"})
            store.insert(level, {{level.titel, QString(title)}});
        const std::vector<int> levels =
            store.values(from(level).where(level.default_ == false), level.lfdnr);
        for (const int levelId : levels)
            model.rights[levelId] = levelRights(store, levelId);
        for (const char* name : {"Adler", "Biber", "Dachs"}) {
            store.insert(sysuser, {{sysuser.name, QString(name)},
                                   {sysuser.pw, QString("x")},
                                   {sysuser.ulevel_id, levels.front()}});
        }
        for (const Row& user : store.rows(sysuser, sysuser.default_ == false))
            model.levels[user.key()] = user[sysuser.ulevel_id];
    }

    std::map<int, Deed> runCrowd(int commandsEach)
    {
        return fondara::runCrowd<Deed>("slipWorkstation", site.home(), workstations, commandsEach);
    }

    // Declared before the reference below, which points to its data. Members are initialised in
    // this order and before the constructor body uses the store.
    std::unique_ptr<QuietWorkstation> first = started("ERSTER");
    Store& store = first->data();
    Model model;
};
ON_BOTH_ENGINES(SlipsTest);

TEST_P(SlipsTest, InboxesAndRightsAgreeWithWhatWasDone)
{
    const int commands = setting("FONDARA_COMMANDS", 2000);
    // The map is ordered by turn, so the loop below repeats the deeds in that order. The division
    // drops a remainder: 2001 commands give 500 to each of the 4 workstations.
    const std::map<int, Deed> deeds = runCrowd(commands / workstations);
    // Many commands may come to nothing, but with 2000 more than 500 must be stored; otherwise the
    // comparisons would pass on almost no work.
    EXPECT_GT(int(deeds.size()), commands / 4);
    std::set<QString> kinds;
    for (const auto& [turn, deed] : deeds) {
        // Stops at the first disagreement, as all later deeds would be judged on a model that is
        // already wrong.
        ASSERT_EQ(model.apply(deed), "") << "turn " << turn << ": " << qPrintable(deed.toLine());
        kinds.insert(deed.kind);
    }
    // One for each command of act(). A very small number of commands may miss a kind and fail
    // here.
    EXPECT_EQ(kinds.size(), 11u);

    std::map<int, bool> heads;
    for (const Row& row : store.rows(dm_kopf))
        heads[row.key()] = row[dm_kopf.status] == DistributionStatus::Sent;
    // Comparing whole maps also finds a slip that only one side has.
    EXPECT_EQ(heads, model.heads);
    std::map<int, Model::Position> positions;
    for (const Row& row : store.rows(dm_verteiler))
        positions[row.key()] = {
            row[dm_verteiler.dm_id], row[dm_verteiler.empf_id], !row[dm_verteiler.eingang].isNull(),
            !row[dm_verteiler.angenommen].isNull(), !row[dm_verteiler.ausgang].isNull()};
    EXPECT_TRUE(positions == model.positions);

    // Each slip lists each of its recipients once, and no one else.
    for (const Row& row : store.rows(dm_kopf)) {
        // A set, because a clerk may have several positions on one slip and is still listed once:
        // positions for 3, 3 and 5 ask for the tokens of 3 and 5.
        std::set<int> listed;
        for (const auto& [key, position] : model.positions) {
            if (position.head == row.key())
                listed.insert(position.clerk);
        }
        QString tokens = row[dm_kopf.empflist];
        for (const int clerk : listed) {
            EXPECT_EQ(tokens.count(routing::token(clerk)), 1) << qPrintable(tokens);
            // With each expected token taken out, anything that remains belongs to no recipient.
            tokens.remove(routing::token(clerk));
        }
        EXPECT_EQ(tokens, "") << "slip " << row.key();
    }
    for (const int clerk : clerks) {
        // Holds slips and not positions, so two positions of a clerk on one slip count once. Slips
        // not yet sent are left out, while acknowledged ones still count.
        std::set<int> inbox;
        for (const auto& [key, position] : model.positions) {
            if (position.clerk == clerk && model.heads.at(position.head))
                inbox.insert(position.head);
        }
        EXPECT_EQ(store.count(dm_kopf, routing::inboxOf(clerk)), int(inbox.size()))
            << "clerk " << clerk;
    }

    EXPECT_EQ(store.count(sysuser, sysuser.default_ == false), int(model.levels.size()));
    // Rights are compared for the levels that some user has; a level without users is not looked
    // at.
    for (const auto& [user, levelId] : model.levels) {
        EXPECT_EQ((*store.find(sysuser, user))[sysuser.ulevel_id], levelId);
        for (const Right right : someRights)
            EXPECT_EQ(getREStatus(store, levelId, right), model.rights[levelId].contains(right))
                << "level " << levelId << ", right " << int(right);
    }
}

} // namespace
} // namespace fondara
