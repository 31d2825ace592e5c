/*
 * Turns rows of saved definitions into what a form needs: tree nodes, yes-or-no answers on rights,
 * and lists of column values. The functions share no state and write nothing themselves; an
 * Assignments result takes effect when the caller stores it. definitionTree builds the fixed upper
 * nodes first and then hangs the user's definitions below them through definitionNode, so the two
 * must agree on how keys are made.
 */
#include "evaluations/logic/definitions.h"

#include "evaluations/logic/criteria.h"

namespace fondara {

using db::sysabfragen;

namespace {

// These numbers also form tree keys: group + 2 is the first part of a type node's key, which gives
// 3 for standard and 4 for own. definitionNode writes that 3 and 4 out, so a change here has to be
// made there too.
constexpr int standardGroup = 1;
constexpr int ownGroup = 2;

} // namespace

QString typeCaption(Auswertungstyp type)
{
    switch (type) {
    case Auswertungstyp::Kreuztabelle:
        return "AWT1: Kriterium/Bezug/Filter mit FMAG-Konten";
    case Auswertungstyp::Kostenaufstellung:
        return "AWT2: Kostenaufstellungen";
    case Auswertungstyp::Alphaliste:
        return "AWT3: Alphalisten";
    case Auswertungstyp::ProjektlisteDetails:
        return "AWT4: SB: Objekt-Projektlisten (Details)";
    case Auswertungstyp::ProjektlisteGruppen:
        return "AWT5: SB: Objekt-Projektlisten (Gruppen)";
    case Auswertungstyp::Finanzierungskonten:
        return "AWT6: Finanzierungskonten";
    case Auswertungstyp::FinanzierungskontenErweitert:
        return "AWT7: Finanzierungskonten erweitert";
    }
    return {};
}

// The parent key must be one that definitionTree has made. A standard definition of type 2 hangs
// under treeKey(3, 2), a user's own one under treeKey(4, 2).
TreeNode definitionNode(const Row& definition)
{
    const int type = int(definition[sysabfragen.abfr_id]);
    return {treeKey(definition[sysabfragen.standard] ? 3 : 4, type), treeKey(5, definition.key()),
            definition[sysabfragen.titel].trimmed()};
}

std::vector<TreeNode> definitionTree(const std::vector<Row>& definitions, int userId)
{
    std::vector<TreeNode> nodes = {
        {"0", treeKey(1, 1), "Systemauswertungen"},
        {treeKey(1, 1), treeKey(2, standardGroup), "Standard"},
        {treeKey(1, 1), treeKey(2, ownGroup), "Benutzerspezifisch"},
    };
    for (int group : {standardGroup, ownGroup}) {
        // The cast relies on the types being numbered 1 to 7. A definition of a type beyond this
        // bound would name a parent that is not in the tree.
        for (int type = 1; type <= 7; ++type)
            nodes.push_back(
                {treeKey(2, group), treeKey(group + 2, type), typeCaption(Auswertungstyp(type))});
    }
    for (const Row& definition : definitions) {
        // The same rule as visibleTo, applied to rows already read; the two have to change
        // together.
        if (definition[sysabfragen.standard] || definition[sysabfragen.user_id] == userId)
            nodes.push_back(definitionNode(definition));
    }
    return nodes;
}

Predicate visibleTo(int userId)
{
    return sysabfragen.standard || sysabfragen.user_id == userId;
}

bool mayChange(const Row& definition, int userId, bool standardRight)
{
    if (definition[sysabfragen.standard])
        return standardRight;
    return definition[sysabfragen.user_id] == userId;
}

// For a standard definition both rights are needed and ownership does not count. For another one,
// either the delete right or being its owner is enough.
bool mayDelete(const Row& definition, int userId, bool deleteRight, bool standardRight)
{
    if (definition[sysabfragen.standard])
        return deleteRight && standardRight;
    return deleteRight || definition[sysabfragen.user_id] == userId;
}

Assignments copyValues(const Row& source, int userId, bool invert, bool standardRight)
{
    const bool wasStandard = source[sysabfragen.standard];
    // With the right, inverting a standard definition gives an own copy and the reverse; without
    // it the result is false whatever the source was.
    const bool standard = standardRight && (invert ? !wasStandard : wasStandard);
    return {{sysabfragen.user_id, userId},
            {sysabfragen.titel, cutText("<" + source[sysabfragen.titel].trimmed() + ">", 75)},
            {sysabfragen.standard, standard}};
}

QString cleanTitle(QString title)
{
    return title.replace('/', '_').replace('.', '_');
}

std::optional<std::pair<QDate, QDate>> wholeYears(const Row& definition)
{
    if (definition[sysabfragen.azrvon] != definition[sysabfragen.azrbis])
        return std::nullopt;
    return std::pair{QDate(definition[sysabfragen.jahr1], 1, 1),
                     QDate(definition[sysabfragen.jahr2], 12, 31)};
}

Assignments firstYearChosen(const Row& definition, int year)
{
    Assignments values = {{sysabfragen.jahr1, year}, {sysabfragen.azrvon, QDate(year, 1, 1)}};
    if (year > definition[sysabfragen.jahr2])
        values.push_back({sysabfragen.jahr2, year});
    return values;
}

Assignments lastYearChosen(const Row& definition, int year)
{
    Assignments values = {{sysabfragen.jahr2, year}, {sysabfragen.azrbis, QDate(year, 12, 31)}};
    // A year of 0 does not pull the first year along. With jahr1 at 2020, choosing 2018 sets both
    // years to 2018, while choosing 0 leaves jahr1 at 2020.
    if (year > 0 && year < definition[sysabfragen.jahr1])
        values.push_back({sysabfragen.jahr1, year});
    return values;
}

Assignments setLogs(const Row& definition)
{
    Assignments values;
    if (definition[sysabfragen.jahr2] < definition[sysabfragen.jahr1])
        values.push_back({sysabfragen.jahr2, definition[sysabfragen.jahr1]});
    for (Kriterium code : {definition[sysabfragen.kriterium], definition[sysabfragen.bezug]}) {
        // A code without a switch yields null and adds nothing. If both codes are the same, its
        // switch is listed twice with the same value.
        if (const Column<bool>* on = switchOf(code))
            values.push_back({*on, true});
    }
    return values;
}

} // namespace fondara
