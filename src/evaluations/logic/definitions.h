#pragma once

// The rules of the saved definitions as the evaluation form keeps them: who may change, copy and
// delete which, how the form's tree shows them, and what the period becomes.

#include "base/tree_key.h"
#include "evaluations/tables/definitions.h"
#include "store/store.h"

namespace fondara {

/// "AWT1: Kriterium/Bezug/Filter mit FMAG-Konten" and the others, by type.
QString typeCaption(Auswertungstyp type);

/// Root, the two groups, a node per type under each, and one per definition that `userId` may
/// see: the standard ones and the user's own.
std::vector<TreeNode> definitionTree(const std::vector<Row>& definitions, int userId);
/// The node of a definition: under "3_" + type when standard, else under "4_" + type.
TreeNode definitionNode(const Row& definition);

/// Which definitions the form shows to `userId`.
Predicate visibleTo(int userId);

/// An own definition may be changed; a standard one only with the right to change standards.
bool mayChange(const Row& definition, int userId, bool standardRight);

/// Deleting needs right 2, and a standard definition the right to change standards as well.
bool mayDelete(const Row& definition, int userId, bool deleteRight, bool standardRight);

/// What a copy of `source` becomes: the user's, titled "<title>", and with `invert` the other
/// kind. Without the right to change standards a copy is always the user's own.
Assignments copyValues(const Row& source, int userId, bool invert, bool standardRight);

/// The title as it is stored: "/" and "." become "_".
QString cleanTitle(QString title);

/// The period of a definition whose two dates are equal (or both empty) becomes its years whole.
std::optional<std::pair<QDate, QDate>> wholeYears(const Row& definition);

/// The first year chosen: the last year follows when it lies before it, the period starts with it.
Assignments firstYearChosen(const Row& definition, int year);
/// The last year chosen: the first year follows when it lies after it, the period ends with it.
Assignments lastYearChosen(const Row& definition, int year);

/// After a criterion or reference is chosen: the last year at least the first, and the switches
/// of the lists that the two codes group by turned on.
Assignments setLogs(const Row& definition);

} // namespace fondara
