#pragma once

// One project as a tree: its sections, and under each its participants, bookings, costs and plans.

#include "base/tree_key.h"
#include "shell/logic/app.h"

namespace fondara {

/// What a node stands for. The number is the level in its key, except for the last.
enum class ProjectLevel {
    None = 0,
    Projekt = 1,
    Bauabschnitt = 2,
    Beteiligte = 3,
    Buchungsprotokoll = 4,
    Kostenuebersicht = 5,
    Finanzierungsuebersicht = 6,
    Finanzierungsplan = 7,
    Kostenposition = 8,
    Kostenfeststellung = 9, ///< keyed as a section with the id `finalCostNodeId`
};

/// `nBaId` holds it while the node of the final cost statements is current.
inline constexpr int finalCostNodeId = 99999999;

/// `id` is the section's for the levels 2 to 6.
QString projectKey(ProjectLevel level, int id);
ProjectLevel projectLevelOf(const QString& key);

/// All nodes for a row of `projektev`, in two statements at most, and the rows of `vbgbma` that
/// `sections` gives. It is asked last, so that a cursor that it reads can be used as it stands.
std::vector<TreeNode> projectTree(App& app, const Row& project,
                                  const std::function<std::vector<Row>()>& sections);

// The texts of the nodes, in the user's language.

QString projectNodeText(App& app, const Row& project);
QString sectionNodeText(App& app, const Row& section);
QString planNodeText(App& app, const Row& plan);
QString statementNodeText(App& app, const Row& statement);

/// "HF" for the main financing, "NF2" for the second follow-up financing.
QString phaseSign(App& app, int phase);

} // namespace fondara
