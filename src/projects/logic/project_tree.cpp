/*
 * Builds the tree of one project as a flat list in which each node names its parent by key.
 * `projectTree` reads cost positions and plans with one statement each, then adds the project, its
 * sections with their overview nodes, the positions, the plans and the node of the final cost
 * statements. Parents come before their children in the list. `projectKey` forms the keys on both
 * sides, so a child finds its parent only if both use the same level and id. The text functions
 * are shared by the tree and by callers that need a single node's text.
 */
#include "projects/logic/project_tree.h"

#include "base/german.h"
#include "costs/tables/statements.h"
#include "projects/tables/project_views.h"

namespace fondara {

using namespace db;
using enum ProjectLevel;

namespace {

// Node texts are cut to this length.
constexpr int longestText = 75;

// The level is the index, so the array must keep an entry for each enumerator in its order, with
// the empty one for `None`.
const char* iconOf(ProjectLevel level)
{
    constexpr const char* icons[] = {"",
                                     "project-development",
                                     "view-time-schedule",
                                     "system-users",
                                     "view-financial-list",
                                     "view-financial-category-expense",
                                     "view-bank",
                                     "view-financial-account",
                                     "tag",
                                     "document-edit-verify"};
    return icons[int(level)];
}

TreeNode node(const QString& parent, ProjectLevel level, int id, const QString& text)
{
    return {parent, projectKey(level, id), cutText(text, longestText), iconOf(level)};
}

// A title of blanks counts as missing.
QString titleOr(const QString& title, const QString& otherwise)
{
    return title.trimmed().isEmpty() ? otherwise.trimmed() : title.trimmed();
}

QString statusSuffix(App& app, Projektstatus status)
{
    // A status beyond the completed one gets no suffix; anything up to `Geplant`, including 0,
    // reads as planned.
    if (status > Projektstatus::Abgeschlossen)
        return {};
    const char* word = status <= Projektstatus::Geplant         ? "geplant"
                       : status == Projektstatus::InBearbeitung ? "in Bearbeitung"
                                                                : "abgeschlossen";
    return " - " + app.getCaption(word);
}

/// As wide for the main financing as for a follow-up one, so that the texts line up.
QString paddedPhase(App& app, int phase)
{
    // The blank makes "HF " as long as "NF2".
    return phaseSign(app, phase) + (phase > 0 ? "" : " ");
}

QString costPositionText(App& app, int phase, const QString& costGroup, Kostenstatus status)
{
    const QString text = paddedPhase(app, phase) + " - " + costGroup.trimmed();
    if (status < Kostenstatus::Geplant)
        return text;
    constexpr const char* words[] = {"geplant", "gültig", "abgerechnet", "abgeschlossen"};
    // Status 1 picks the first word, and 4 or more the last, so a number above the enumeration
    // stays within the array.
    return text + " - " + app.getCaption(words[std::min(int(status), 4) - 1]);
}

// Adds the section and its fixed child nodes. These carry the section's id, so their level alone
// tells them apart.
void addSection(std::vector<TreeNode>& nodes, App& app, const Row& section)
{
    const int id = section.key();
    nodes.push_back(node(projectKey(Projekt, section[bgabschnitte.proj_id]), Bauabschnitt, id,
                         sectionNodeText(app, section)));
    const auto addOverview = [&](ProjectLevel level, const char* caption) {
        nodes.push_back(node(projectKey(Bauabschnitt, id), level, id, app.getCaption(caption)));
    };
    addOverview(Beteiligte, "Beteiligte");
    addOverview(Buchungsprotokoll, "Buchungsprotokoll");
    // `projectTree` reads the cost positions under the same flag; the two must agree, or positions
    // would name a parent that is not in the tree.
    if (app.lProtKGrp)
        addOverview(Kostenuebersicht, "Kostenübersicht");
    addOverview(Finanzierungsuebersicht, "Finanzierungsübersicht");
}

// One statement fetches the positions of all sections, with the section query nested in it, rather
// than one for each section.
std::vector<TreeNode> costPositions(App& app, const Select& sections)
{
    const Select positions = from(bagewerke)
                                 .leftJoin(lib_gew, lib_gew.lfdnr == bagewerke.gw_id)
                                 .where(in(bagewerke.ba_id, sections, bgabschnitte.lfdnr))
                                 .orderBy({bagewerke.lfdnr});
    std::vector<TreeNode> nodes;
    for (const auto& [id, section, phase, costGroup, status] :
         app.data().list(positions, bagewerke.lfdnr, bagewerke.ba_id, bagewerke.fiphase,
                         lib_gew.titel, bagewerke.status)) {
        // The parent is the cost overview of the position's section, not the section node itself.
        nodes.push_back(node(projectKey(Kostenuebersicht, section), Kostenposition, id,
                             costPositionText(app, phase, costGroup, status)));
    }
    return nodes;
}

} // namespace

QString projectKey(ProjectLevel level, int id)
{
    // The id is ignored for this level, since the tree has a single such node. Its key has the
    // form of a section's, so `finalCostNodeId` must never be the key of a real section.
    return level == Kostenfeststellung ? treeKey(int(Bauabschnitt), finalCostNodeId)
                                       : treeKey(int(level), id);
}

ProjectLevel projectLevelOf(const QString& key)
{
    // The whole key is compared first, because its level alone would read as `Bauabschnitt`.
    return key == projectKey(Kostenfeststellung, 0) ? Kostenfeststellung
                                                    : ProjectLevel(levelOfKey(key));
}

std::vector<TreeNode> projectTree(App& app, const Row& project,
                                  const std::function<std::vector<Row>()>& sections)
{
    // Not run by itself; it serves as the inner query for positions and plans.
    const Select ofProject = from(bgabschnitte).where(bgabschnitte.proj_id == project.key());
    const std::vector<TreeNode> positions =
        app.lProtKGrp ? costPositions(app, ofProject) : std::vector<TreeNode>();
    const std::vector<Row> plans =
        app.data().rows(fiplakopf, in(fiplakopf.ba_id, ofProject, bgabschnitte.lfdnr));

    std::vector<TreeNode> nodes{node("0", Projekt, project.key(), projectNodeText(app, project))};
    // The statements above have finished by now, and `addSection` only works on the row it is
    // given.
    for (const Row& section : sections())
        addSection(nodes, app, section);
    nodes.insert(nodes.end(), positions.begin(), positions.end());
    for (const Row& plan : plans) {
        // Plans hang below the financing overview, which `addSection` creates for each section
        // regardless of the flag.
        nodes.push_back(node(projectKey(Finanzierungsuebersicht, plan[fiplakopf.ba_id]),
                             Finanzierungsplan, plan.key(), planNodeText(app, plan)));
    }
    nodes.push_back(
        node(projectKey(Projekt, project.key()), Kostenfeststellung, 0, "Kostenfeststellung"));
    return nodes;
}

QString projectNodeText(App& app, const Row& project)
{
    // A project without a title shows its category instead.
    return titleOr(project[bgprojekte.titel], project[projektev.kategorie])
           + statusSuffix(app, project[bgprojekte.status]);
}

QString sectionNodeText(App& app, const Row& section)
{
    // With number 2, no title and the measure "Dach", the text starts with "BA 2: Dach".
    return app.getCaption("BA") + ' ' + QString::number(section[bgabschnitte.banr]) + ": "
           + titleOr(section[bgabschnitte.titel], section[vbgbma.massnahme])
           + statusSuffix(app, section[bgabschnitte.status]);
}

QString planNodeText(App& app, const Row& plan)
{
    const QString text =
        paddedPhase(app, plan[fiplakopf.fiphase]) + " - " + app.getCaption("Status") + ": ";
    const Planstatus status = plan[fiplakopf.status];
    // Below the first status the text ends after the colon, with no word.
    if (status < Planstatus::Vorschlag)
        return text;
    // A plan of the second status reads as reserved or planned, depending on its flag; the array
    // is therefore built anew for each plan.
    const char* const words[] = {"Vorschlag", plan[fiplakopf.reserviert] ? "reserviert" : "geplant",
                                 "genehmigt", "abgeschlossen"};
    return text + app.getCaption(words[std::min(int(status), 4) - 1]);
}

QString statementNodeText(App& app, const Row& statement)
{
    // The date is shown only once the statement is valid; until then it is a draft.
    if (!statement[kf.gueltig])
        return app.getCaption("KF - Entwurf");
    return app.getCaption("KF") + ' ' + app.getCaption("vom") + ' '
           + german::format(statement[kf.festgestelltAm]);
}

QString phaseSign(App& app, int phase)
{
    // The main financing has no number, so 0 and anything below it give "HF".
    return phase > 0 ? app.getCaption("NF") + QString::number(phase) : app.getCaption("HF");
}

} // namespace fondara
