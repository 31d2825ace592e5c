#pragma once

// Routing slips: a head, and its positions in the order of circulation. Each function is one
// transaction of its own, so that the head's list of recipients never parts from the positions.

#include "archive/tables/distribution.h"
#include "base/result.h"
#include "store/store.h"

namespace fondara::routing {

// The list of recipients, "<12><7>": a slip is in a clerk's inbox when it holds his token.

QString token(int clerk);
bool holdsToken(const QString& list, int clerk);
/// Appended only when it is missing.
QString withToken(const QString& list, int clerk);
/// Every occurrence goes.
QString withoutToken(const QString& list, int clerk);

/// Sent slips that list the clerk; the whole token counts, so <2> is not found in <12>.
Predicate inboxOf(int clerk);
Predicate outboxOf(int clerk);

/// A recipient of a theme's usual list, "<12/3>": clerk 12 with task 3.
struct StandardRecipient
{
    int clerk = 0;
    int task = 0;
    bool operator==(const StandardRecipient&) const = default;
};
std::vector<StandardRecipient> parseStandardList(const QString& list);

/// What a new slip says of the record that it is about.
struct NewHead
{
    DistributionTheme theme = DistributionTheme::None;
    QString alias; ///< whose usual recipients it gets
    QString thema; ///< the theme's text
    QString titel; ///< subject
    QString info;  ///< general note
    int vkId = 0;  ///< the plan or statement
    QString vkWerte;
    QString vkSyntax;
};

/// The key that a slip of a final cost statement keeps for its linked action.
inline constexpr auto runKfAction = "Run_KF";
/// Also recognises the call texts that older slips hold.
bool isRunKf(const QString& key);

/// The object, project and section of a statement's slip, "object;project;section;statement".
struct StatementPlace
{
    int objectId = 0;
    int projectId = 0;
    int sectionId = 0;
};
/// Nothing when a part is missing or not above 0.
std::optional<StatementPlace> statementPlace(const QString& vkWerte);

/// Stores the head with the usual recipients of its alias, numbered from 1, and their tokens.
/// `abs_id` and `erstellt` come from the session.
int createHead(Store& store, const NewHead& head);
/// Removes the head and its positions.
void deleteHead(Store& store, int head);

/// Rebuilds the tokens from the positions, one for each, in the order of circulation.
void makeEmpfList(Store& store, int head);
/// Keeps the positions as the usual list of the alias; nothing without its theme row.
void setAppVtl(Store& store, int head, const QString& alias);
/// Positions of clerks that are not marked go, marked clerks without one get one.
void saveSelection(Store& store, int head, const std::vector<int>& marked);

/// Sends an unsent head: the positions up to the first stop are received.
Outcome send(Store& store, int head);
/// Passes an acknowledged position on; false when it is not acknowledged.
bool passOn(Store& store, int position);
/// By its recipient. A position without stop passes on at once; a second click on a position that
/// was acknowledged before the slip arrived fills in its arrival. False when nothing changed.
bool acknowledge(Store& store, int position, int clerk);
/// Behind the position `behind` (0 when the list is empty), received at once. Nothing without a
/// head; gives the new position's key, else 0.
int insertPosition(Store& store, int head, int behind, int recipient, int user);
/// The recipient's token goes only with his last position of the slip.
void deletePosition(Store& store, int position);
void changeRecipient(Store& store, int position, int recipient);

} // namespace fondara::routing
