/*
 * Stores a routing slip as a head row in dm_kopf and position rows in dm_verteiler, and moves it
 * through creation, sending and acknowledgement. The head's empflist repeats the positions' clerks
 * as tokens for the inbox query to search, so code that changes who holds a position must also
 * update that list. Bulk changes rebuild it with makeEmpfList; single ones add or drop one token.
 * A position's times tell its state: eingang on arrival, angenommen on acknowledgement, ausgang on
 * passing on.
 */
#include "archive/logic/routing_slips.h"

#include "base/clock.h"
#include "shell/tables/texts.h"

namespace fondara::routing {

using namespace db;

namespace {

std::vector<Row> positionsOf(Store& store, int head)
{
    // Positions can share a vertpos, since insertPosition gives a new one the number of its
    // predecessor; lfdnr then decides.
    return store.rows(from(dm_verteiler)
                          .where(dm_verteiler.dm_id == head)
                          .orderBy({dm_verteiler.vertpos, dm_verteiler.lfdnr}));
}

/// The number at the start of `text`; 0 when there is none.
int leadingNumber(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.left(end).toInt();
}

std::optional<Row> themeRow(Store& store, const QString& alias)
{
    const QString wanted = alias.trimmed().toUpper();
    // A blank alias must stop here, or it would match a theme row whose thema_o is blank.
    if (wanted.isEmpty())
        return std::nullopt;
    for (Row& row : store.rows(appthemen)) {
        if (row[appthemen.thema_o].trimmed().toUpper() == wanted)
            return std::move(row);
    }
    return std::nullopt;
}

void setTokens(Store& store, int head, const QString& list)
{
    store.update(dm_kopf, head, {{dm_kopf.empflist, list}});
}

QString tokensOf(Store& store, int head)
{
    const std::optional<Row> row = store.find(dm_kopf, head);
    return row ? (*row)[dm_kopf.empflist] : QString();
}

/// Drops the clerk's token unless he still holds another position of the slip.
void dropTokenUnlessHeld(Store& store, int head, int clerk)
{
    // Must run after the position was removed or given to another clerk; before that, the query
    // would still find it and keep the token.
    if (!store.any(dm_verteiler, dm_verteiler.dm_id == head && dm_verteiler.empf_id == clerk))
        setTokens(store, head, withoutToken(tokensOf(store, head), clerk));
}

} // namespace

QString token(int clerk)
{
    return QString("<%1>").arg(clerk);
}

bool holdsToken(const QString& list, int clerk)
{
    return list.contains(token(clerk));
}

QString withToken(const QString& list, int clerk)
{
    return holdsToken(list, clerk) ? list : list + token(clerk);
}

QString withoutToken(const QString& list, int clerk)
{
    return QString(list).remove(token(clerk));
}

Predicate inboxOf(int clerk)
{
    // An unsent head has no ausgang and stays out of the inbox, although its tokens are already
    // stored.
    return dm_kopf.ausgang != QDateTime()
           && matches(dm_kopf.empflist, token(clerk), TextMatch::Anywhere);
}

Predicate outboxOf(int clerk)
{
    return dm_kopf.abs_id == clerk;
}

std::vector<StandardRecipient> parseStandardList(const QString& list)
{
    std::vector<StandardRecipient> recipients;
    QString rest = list.trimmed();
    for (;;) {
        // Each round reads the first entry and goes on behind its ">": "<12/3><7/1>" gives {12,
        // 3}, then {7, 1}. The loop ends when one of the three signs is absent from the rest, so a
        // tail such as "<7" is dropped.
        const qsizetype open = rest.indexOf(u'<');
        const qsizetype slash = rest.indexOf(u'/');
        const qsizetype close = rest.indexOf(u'>');
        if (open < 0 || slash < 0 || close < 0)
            break;
        recipients.push_back(
            {leadingNumber(rest.mid(open + 1)), leadingNumber(rest.mid(slash + 1))});
        rest = rest.mid(close + 1).trimmed();
    }
    return recipients;
}

bool isRunKf(const QString& key)
{
    // Reduces a call text to its bare name: "Form.Run_KF ()" becomes "form.run_kf()", loses its
    // "()" and keeps what follows the last dot, "run_kf". The spaces must go first, or an inner
    // one could hide the brackets.
    QString name = key.simplified().remove(u' ').toLower();
    if (name.endsWith("()"))
        name.chop(2);
    name = name.section(u'.', -1);
    return name == "run_kf";
}

std::optional<StatementPlace> statementPlace(const QString& vkWerte)
{
    // The fourth part must be there but is not read: "5;8;2;31" gives object 5, project 8 and
    // section 2, while "5;8;2" gives nothing.
    const QStringList parts = vkWerte.split(u';');
    if (parts.size() < 4)
        return std::nullopt;
    StatementPlace place{parts[0].trimmed().toInt(), parts[1].trimmed().toInt(),
                         parts[2].trimmed().toInt()};
    // toInt turns an empty or non-numeric part into 0, which is rejected here together with
    // negative numbers.
    if (place.objectId <= 0 || place.projectId <= 0 || place.sectionId <= 0)
        return std::nullopt;
    return place;
}

int createHead(Store& store, const NewHead& head)
{
    return store.transaction([&] {
        Assignments values{{dm_kopf.dma_id, int(head.theme)}, {dm_kopf.vk_thema, head.thema},
                           {dm_kopf.titel, head.titel},       {dm_kopf.info, head.info},
                           {dm_kopf.vk_werte, head.vkWerte},  {dm_kopf.vk_syntax, head.vkSyntax}};
        if (head.vkId > 0)
            values.push_back({dm_kopf.vk_id, head.vkId});
        const int key = store.insert(dm_kopf, values);
        // The session supplies abs_id during the insert, so it is read back to give the positions
        // the same sender.
        const int sender = store.find(dm_kopf, key).value()[dm_kopf.abs_id];
        // An alias without a theme row is no error: the slip is stored without positions and its
        // token list stays empty.
        if (const std::optional<Row> theme = themeRow(store, head.alias)) {
            int number = 0;
            for (const StandardRecipient& recipient :
                 parseStandardList((*theme)[appthemen.dmstandard])) {
                store.insert(dm_verteiler, {{dm_verteiler.dm_id, key},
                                            {dm_verteiler.vertpos, ++number},
                                            {dm_verteiler.abs_id, sender},
                                            {dm_verteiler.empf_id, recipient.clerk},
                                            {dm_verteiler.aufgabe_id, recipient.task}});
            }
        }
        makeEmpfList(store, key);
        return key;
    });
}

void deleteHead(Store& store, int head)
{
    store.transaction([&] {
        store.remove(dm_verteiler, dm_verteiler.dm_id == head);
        store.remove(dm_kopf, head);
    });
}

void makeEmpfList(Store& store, int head)
{
    store.transaction([&] {
        QString list;
        // A clerk with two positions gets two tokens, as in "<12><7><12>". withoutToken takes out
        // both, which is why it may be used only once his last position is gone.
        for (const Row& position : positionsOf(store, head))
            list += token(position[dm_verteiler.empf_id]);
        setTokens(store, head, list);
    });
}

void setAppVtl(Store& store, int head, const QString& alias)
{
    store.transaction([&] {
        const std::optional<Row> theme = themeRow(store, alias);
        if (!theme)
            return;
        QString list;
        for (const Row& position : positionsOf(store, head)) {
            // This is the form that parseStandardList reads back. A slip without positions stores
            // an empty list.
            list += QString("<%1/%2>")
                        .arg(position[dm_verteiler.empf_id])
                        .arg(position[dm_verteiler.aufgabe_id]);
        }
        store.update(appthemen, theme->key(), {{appthemen.dmstandard, list}});
    });
}

void saveSelection(Store& store, int head, const std::vector<int>& marked)
{
    store.transaction([&] {
        const std::optional<Row> headRow = store.find(dm_kopf, head);
        if (!headRow)
            return;
        std::vector<int> present;
        for (const Row& position : positionsOf(store, head)) {
            const int clerk = position[dm_verteiler.empf_id];
            // An empty `marked` clears the whole slip; the rows of a marked clerk stay as they
            // are, with their task and times.
            if (std::ranges::find(marked, clerk) == marked.end())
                store.remove(dm_verteiler, position.key());
            else
                present.push_back(clerk);
        }
        for (const int clerk : marked) {
            if (std::ranges::find(present, clerk) != present.end())
                continue;
            store.insert(dm_verteiler, {{dm_verteiler.dm_id, head},
                                        {dm_verteiler.empf_id, clerk},
                                        {dm_verteiler.abs_id, (*headRow)[dm_kopf.abs_id]}});
            // Noting the new clerk keeps a number that stands twice in `marked` from getting two
            // positions.
            present.push_back(clerk);
        }
        makeEmpfList(store, head);
    });
}

Outcome send(Store& store, int head)
{
    return store.transaction([&]() -> Outcome {
        const std::vector<Row> positions = positionsOf(store, head);
        if (positions.empty())
            return refuse("Für Ihren Verteiler wurden noch keine Empfänger angegeben!");
        const QDateTime now = Clock::now();
        store.update(dm_kopf, head,
                     {{dm_kopf.ausgang, now}, {dm_kopf.status, DistributionStatus::Sent}});
        for (const Row& position : positions) {
            store.update(dm_verteiler, position.key(), {{dm_verteiler.eingang, now}});
            // The stop position itself is still received: of A, B with stop, and C, A and B get an
            // arrival time and C gets none.
            if (position[dm_verteiler.stop])
                break;
        }
        return {};
    });
}

bool passOn(Store& store, int position)
{
    return store.transaction([&] {
        const std::optional<Row> row = store.find(dm_verteiler, position);
        if (!row || (*row)[dm_verteiler.angenommen].isNull())
            return false;
        store.update(dm_verteiler, position, {{dm_verteiler.ausgang, Clock::now()}});
        return true;
    });
}

bool acknowledge(Store& store, int position, int clerk)
{
    return store.transaction([&] {
        const std::optional<Row> row = store.find(dm_verteiler, position);
        if (!row || (*row)[dm_verteiler.empf_id] != clerk)
            return false;
        const QDateTime acknowledged = (*row)[dm_verteiler.angenommen];
        if (acknowledged.isNull()) {
            const QDateTime now = Clock::now();
            Assignments values{{dm_verteiler.angenommen, now}};
            // With stop set, ausgang stays open and the position waits for passOn.
            if (!(*row)[dm_verteiler.stop])
                values.push_back({dm_verteiler.ausgang, now});
            store.update(dm_verteiler, position, values);
            return true;
        }
        // Arrival takes the time of the acknowledgement, not of this click, so that eingang is not
        // later than angenommen.
        if ((*row)[dm_verteiler.eingang].isNull()) {
            store.update(dm_verteiler, position, {{dm_verteiler.eingang, acknowledged}});
            return true;
        }
        return false;
    });
}

int insertPosition(Store& store, int head, int behind, int recipient, int user)
{
    if (head <= 0)
        return 0;
    return store.transaction([&] {
        if (!store.find(dm_kopf, head))
            return 0;
        const std::optional<Row> current =
            behind > 0 ? store.find(dm_verteiler, behind) : std::nullopt;
        // Sharing the predecessor's number saves renumbering the rest: behind the row with vertpos
        // 1 and key 10, a new row with key 15 also gets 1 and sorts before vertpos 2.
        const int number = current ? int((*current)[dm_verteiler.vertpos]) : 0;
        const int key = store.insert(dm_verteiler, {{dm_verteiler.dm_id, head},
                                                    {dm_verteiler.empf_id, recipient},
                                                    {dm_verteiler.abs_id, user},
                                                    {dm_verteiler.eingang, Clock::now()},
                                                    {dm_verteiler.vertpos, number},
                                                    {dm_verteiler.zusatz, true}});
        setTokens(store, head, withToken(tokensOf(store, head), recipient));
        return key;
    });
}

void deletePosition(Store& store, int position)
{
    store.transaction([&] {
        const std::optional<Row> row = store.find(dm_verteiler, position);
        if (!row)
            return;
        store.remove(dm_verteiler, position);
        // `row` was read before the removal and still names the head and the clerk.
        dropTokenUnlessHeld(store, (*row)[dm_verteiler.dm_id], (*row)[dm_verteiler.empf_id]);
    });
}

void changeRecipient(Store& store, int position, int recipient)
{
    store.transaction([&] {
        const std::optional<Row> row = store.find(dm_verteiler, position);
        if (!row || (*row)[dm_verteiler.empf_id] == recipient)
            return;
        const int head = (*row)[dm_verteiler.dm_id];
        store.update(dm_verteiler, position, {{dm_verteiler.empf_id, recipient}});
        // The position already belongs to the new clerk, so the query counts only other positions
        // of the old one, whom `row` still names. With "<12><7>", changing 12 to 9 gives "<7><9>".
        dropTokenUnlessHeld(store, head, (*row)[dm_verteiler.empf_id]);
        setTokens(store, head, withToken(tokensOf(store, head), recipient));
    });
}

} // namespace fondara::routing
