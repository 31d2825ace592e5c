/*
 * Checks on both engines when loeschFreigabe lets a row be deleted: a key that another table still
 * holds is refused with a German message, a free one passes. The first test runs one sequence over
 * pairs of a view and a referring column, the second follows a project through its sections to a
 * financing plan. Rows go straight into the fixture's store, so the order of insert, check and
 * remove is what the tests are about.
 */
#include "shell/logic/loesch_freigabe.h"

#include "accounts/tables/account.h"
#include "archive/tables/distribution.h"
#include "financing/tables/plans.h"
#include "financing/tables/positions.h"
#include "objects/tables/object_views.h"
#include "objects/tables/objects.h"
#include "objects/tables/structure.h"
#include "projects/tables/cost_positions.h"
#include "projects/tables/project_views.h"
#include "projects/tables/projects.h"
#include "projects/tables/sections.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "shell/tables/users.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

using LoeschFreigabe = DataTest;
ON_BOTH_ENGINES(LoeschFreigabe);

TEST_P(LoeschFreigabe, ARowThatIsReferredToStays)
{
    struct Case
    {
        // The cases hold references, so the schema objects named in the table must outlive it.
        const Relation& view;
        const Column<int>& reference;
    };
    // The clerk of a letter, of a distribution entry and of a user, whichever view shows him;
    // the main use and the state of an object, and a kind of use.
    const Case cases[] = {
        {sachbearv, dm_kopf.abs_id},    {fatsbv, dm_verteiler.empf_id},
        {fitsbv, dm_verteiler.abs_id},  {sachbearv, sysuser.sb_id},
        {fatsbv, objekte.fsb_id},       {lib_ofuv, objekte.nua_id},
        {lib_bulav, objekte.bula2_id},  {lib_bula2v, objekte.bula_id},
        {lib_nuav, nutzung.nua_id},     {lib_nuav, objekte.nua_id},
        {lib_dlkv, bgabschnitte.dl_id}, {objektev, bgprojekte.obj_id},
        {eb4, objekte.strue_id},        {vfmalib, ktoprofil.fma_id},
        {vfiplan, fiplapos.fp_id},      {vbgbma, fiplakopf.ba_id},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.view.name() + " by " + c.reference.name()).toStdString());
        // The row goes into the table beneath the view, while the check is asked through the view
        // with the same key.
        const int key = store->insert(*c.view.baseTable());
        // Nothing refers to this second row, so its release shows that the refusal depends on the
        // key and not merely on the table being referred to somewhere.
        const int unused = store->insert(*c.view.baseTable());
        const int referring =
            store->insert(*c.reference.relation().baseTable(), {{c.reference, key}});

        const Outcome refused = loeschFreigabe(*store, c.view, key);
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.message(), "Dieser Datensatz ist noch mit einer Tabelle verknüpft und "
                                     "kann nicht gelöscht werden!");
        EXPECT_TRUE(loeschFreigabe(*store, c.view, unused));

        store->remove(*c.reference.relation().baseTable(), referring);
        EXPECT_TRUE(loeschFreigabe(*store, c.view, key)) << "a removed row protects nothing";
    }
}

TEST_P(LoeschFreigabe, AProjectStaysWhileOneOfItsSectionsHasAPlan)
{
    const int project = store->insert(bgprojekte);
    std::vector<int> sections;
    // Three sections, so that a check which looked at the first one only would wrongly release the
    // project below.
    for (int i = 0; i < 3; ++i)
        sections.push_back(store->insert(bgabschnitte, {{bgabschnitte.proj_id, project}}));
    store->insert(bagewerke, {{bagewerke.ba_id, sections[0]}});
    EXPECT_TRUE(loeschFreigabe(*store, projektev, project)) << "cost positions do not protect";

    // The plan hangs on the last section through ba_id and not on the project, so the reference is
    // two steps away.
    store->insert(fiplakopf, {{fiplakopf.ba_id, sections[2]}});
    EXPECT_FALSE(loeschFreigabe(*store, projektev, project));
    EXPECT_TRUE(loeschFreigabe(*store, projektev, store->insert(bgprojekte)));
}

} // namespace
} // namespace fondara
