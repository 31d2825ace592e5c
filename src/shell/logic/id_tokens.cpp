#include "shell/logic/id_tokens.h"

#include <QRegularExpression>

namespace fondara {

QString idToken(int id)
{
    return '<' + QString::number(id) + '>';
}

std::vector<int> idsOfTokens(const QString& tokens)
{
    static const QRegularExpression token("<(-?\\d+)>");
    std::vector<int> ids;
    for (const QRegularExpressionMatch& match : token.globalMatch(tokens))
        ids.push_back(match.captured(1).toInt());
    return ids;
}

QString withToken(const QString& tokens, int id, bool isWanted)
{
    if (!isWanted)
        return QString(tokens).remove(idToken(id));
    return tokens.contains(idToken(id)) ? tokens : tokens.trimmed() + idToken(id);
}

Predicate MarkClause::on(const Expr<int>& field) const
{
    if (ids.empty())
        return {};
    return excludes ? notIn(field, ids) : in(field, ids);
}

QString MarkClause::text(const QString& fieldName) const
{
    QStringList terms;
    for (const int id : ids)
        terms.append(fieldName + (excludes ? "!=" : "=") + QString::number(id));
    if (excludes || terms.size() < 2)
        return terms.join(" AND ");
    return '(' + terms.join(" OR ") + ')';
}

MarkClause markClause(const std::vector<int>& list, const QString& tokens, bool alle)
{
    std::vector<int> ticked;
    std::vector<int> unticked;
    for (const int id : list)
        (tokens.contains(idToken(id)) ? ticked : unticked).push_back(id);
    const size_t middle = list.size() / 2 + 1;
    if (alle || list.size() == middle || ticked.size() < middle)
        return {ticked};
    return {unticked, true};
}

} // namespace fondara
