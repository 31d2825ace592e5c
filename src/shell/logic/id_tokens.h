#pragma once

// A list of ids in one text is written as tokens, one after the other: "<3><12><7>".

#include "store/functions.h"

namespace fondara {

QString idToken(int id);
/// In the order of the text. What is no token is passed over.
std::vector<int> idsOfTokens(const QString& tokens);
/// Adds the token at the end unless it is there, or removes every occurrence of it.
QString withToken(const QString& tokens, int id, bool isWanted = true);

/// The restriction that the ticks of a list stand for. Without ids it restricts nothing.
struct MarkClause
{
    std::vector<int> ids;
    bool excludes = false; ///< `ids` are the unticked entries

    Predicate on(const Expr<int>& field) const;
    /// As it is shown and stored: "(kp_id=3 OR kp_id=5)" or "kp_id!=8 AND kp_id!=9".
    QString text(const QString& fieldName) const;
};

/// Names the ticked entries of `list`, or the unticked ones once more than half are ticked; rows
/// with an id that the list lacks then pass. `alle` always names the ticked ones.
MarkClause markClause(const std::vector<int>& list, const QString& tokens, bool alle = false);

} // namespace fondara
