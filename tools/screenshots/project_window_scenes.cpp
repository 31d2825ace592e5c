/*
 * Walks projverw through its list, object and plan pages, then clicks one tree node for each
 * listed level and shoots it. The node ids come from the ids current on App, the example's first
 * project and one lookup.
 */
#include "example/example.h"
#include "projects/logic/project_tree.h"
#include "projects/tables/participants.h"
#include "screenshots/scenes.h"

using namespace fondara;

SCENE(projverw)
{
    ui.open("projverw");
    ui.choose("cbFilter", "Alle Projekte");
    camera.shoot("liste");
    ui.click("Cbbase2");
    camera.shoot("objekt");

    ui.turnTo("Page2");
    camera.shoot("plan");
    using enum ProjectLevel;
    // Read only after the form is open and turned to Page2, so these are the ids current at that
    // point.
    const int section = ui.app().nBaId;
    const int costPosition = ui.app().nKstPosId;
    // A clerk's row names the section that was saved last, which need not be the first.
    const auto& p = db::bgprojbtlg;
    const int withParticipants = ui.app().data().value(
        from(p).where(p.proj_id == example::firstProject && p.ba_id > 0), p.ba_id);
    const std::tuple<const char*, ProjectLevel, int> nodes[] = {
        {"projekt", Projekt, example::firstProject},
        {"bauabschnitt", Bauabschnitt, section},
        {"beteiligte", Beteiligte, withParticipants},
        {"buchungen", Buchungsprotokoll, section},
        {"kosten", Kostenuebersicht, section},
        {"kostenposition", Kostenposition, costPosition},
        {"finanzierung", Finanzierungsuebersicht, section},
        {"kostenfeststellung", Kostenfeststellung, 0}};
    // The level is part of the key: Bauabschnitt and Buchungsprotokoll share the section's id and
    // still name different nodes.
    for (const auto& [name, level, id] : nodes) {
        ui.clickNode("projtree", projectKey(level, id));
        camera.shoot(name);
    }
}
