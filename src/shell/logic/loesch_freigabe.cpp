/*
 * Decides whether a row may be deleted by looking for its key in the columns that refer to it.
 * Cost groups and projects have queries of their own, because comparing single columns with the
 * key does not cover them; other relations go through a list that maps views to referring columns.
 * The first hit settles the answer, which becomes either a refusal with a message or an empty
 * outcome. Relations are recognised by their address, so a caller has to pass the global object
 * itself, not a copy.
 */
#include "shell/logic/loesch_freigabe.h"

#include "accounts/tables/account.h"
#include "accounts/tables/account_care.h"
#include "accounts/tables/budget_year.h"
#include "archive/tables/archive.h"
#include "archive/tables/distribution.h"
#include "financing/tables/bookings.h"
#include "financing/tables/need_reports.h"
#include "financing/tables/plans.h"
#include "financing/tables/positions.h"
#include "objects/tables/addresses.h"
#include "objects/tables/inventory.h"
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

namespace fondara {

namespace {

/// The columns that hold keys of some views' rows.
struct Guard
{
    // Views in one entry share the same keys, so any of them leads to the same columns.
    std::vector<const Relation*> views;
    // These may belong to different tables; a single hit in one of them protects the row.
    std::vector<const Column<int>*> references;
};

const std::vector<Guard>& guards()
{
    using namespace db;
    // Built at the first call and kept from then on. The search stops at the first entry that
    // names a view, so a further column for a view belongs in its existing entry; a second entry
    // would not be consulted.
    static const std::vector<Guard> all{
        {{&adressenv}, {&vk_adressen.adress_id}},
        {{&abteilungv}, {&bm_kopf.abt_id}},
        {{&archivortv}, {&archiv.aort_id}},
        {{&fatsbv, &fitsbv, &sachbearv},
         {&abteilung.abtlt_id, &bagewerke.sb_id, &bgabschnitte.sb_id, &bgabschnitte.fsb_id,
          &bgprojekte.sb_id, &bgprojekte.fsb_id, &bpba.sb_id, &bpbgfmag.sb_id, &bpktoprofil.sb_id,
          &dm_kopf.abs_id, &dm_verteiler.empf_id, &dm_verteiler.abs_id, &fiplakopf.sb_id,
          &fiplakopf.fsb_id, &ktofuehrer.kf_id, &objekte.sb_id, &objekte.fsb_id, &sysuser.sb_id}},
        {{&eb2}, {&ebene3.e2_id}},
        {{&eb3}, {&ebene4.e3_id}},
        {{&eb4}, {&objekte.strue_id}},
        {{&kassev}, {&ebene4.kasse_id}},
        {{&kgdin276akv},
         {&kgdin276aa.ak_id, &bestand_bk.ak_id, &bestand_gs.ak_id, &bestand_rm.ak_id}},
        {{&lib_aartv}, {&archiv.aart_id}},
        {{&lib_bgkatv}, {&bgprojekte.kat_id}},
        {{&lib_blartenv}, {&objekte.bla_id}},
        {{&lib_bulav, &lib_bula2v}, {&objekte.bula_id, &objekte.bula2_id}},
        {{&lib_dlkv}, {&bgabschnitte.dl_id}},
        {{&lib_dmartenv}, {&dm_kopf.dma_id}},
        {{&lib_gewv}, {&bagewerke.gw_id}},
        {{&lib_mnav}, {&bgabschnitte.ma_id}},
        {{&lib_nuav}, {&objekte.nua_id, &nutzung.nua_id}},
        {{&lib_oav}, {&objekte.oa_id}},
        {{&lib_ofuv}, {&objekte.nua_id}},
        {{&lib_plartv}, {&archiv.av4_id}},
        {{&lib_textev}, {&bm_batexte.txt_id}},
        {{&objektev}, {&bgprojekte.obj_id}},
        {{&sysordnerv}, {&archiv.aord_id}},
        {{&vbgbma}, {&fiplakopf.ba_id}},
        {{&vbagewerke}, {&bpbakst.kstpos_id}},
        {{&vfiplan}, {&fiplapos.fp_id}},
        {{&vfmalib}, {&ktoprofil.fma_id}},
        {{&vktoprofil}, {&bpktoprofil.kp_id, &fiplapos.kp_id}},
    };
    return all;
}

/// A cost group is needed by the groups below it, its plant classes and the estimate rows.
bool isCostGroupInUse(Store& store, int key)
{
    using namespace db;
    // The number and level of the group are needed for the range below, and the key alone does not
    // give them. A key without a row counts as not in use.
    const std::optional<Row> group = store.find(kgdin276, key);
    if (!group)
        return false;
    // 300 has 310 to 390 below it, and 330 has 331 to 339.
    const int level = (*group)[kgdin276.kgebene];
    const int span = level == 1 ? 100 : 10;
    const int low = (*group)[kgdin276.kgrp];
    // Both bounds are exclusive: for 330 with a span of 10, deeper groups from 331 to 339 count,
    // but neither 330 itself nor 340.
    const Predicate below =
        kgdin276.kgebene > level && kgdin276.kgrp > low && kgdin276.kgrp < low + span;
    // From level 3 on, the search for lower groups is left out. The other two tables are asked at
    // every level, unless an earlier hit has already settled it.
    return (level < 3 && store.any(kgdin276, below))
           || store.any(kgdin276ak, kgdin276ak.kg_id == key)
           || store.any(bkkstsch, bkkstsch.kgrp_id == key);
}

bool isReferredTo(Store& store, const Relation& relation, int key)
{
    // The view and its table are both accepted here, whereas the entries in guards() name views.
    if (&relation == &db::kgdin276v || &relation == &db::kgdin276)
        return isCostGroupInUse(store, key);
    // `fiplakopf` does not hold the project's key, so the way leads over `bgabschnitte`. A project
    // whose `bgabschnitte` rows have no `fiplakopf` row is not held by them.
    if (&relation == &db::projektev) {
        return store.any(from(db::fiplakopf)
                             .join(db::bgabschnitte, db::bgabschnitte.lfdnr == db::fiplakopf.ba_id)
                             .where(db::bgabschnitte.proj_id == key));
    }
    const auto guard = std::ranges::find_if(guards(), [&](const Guard& candidate) {
        return std::ranges::count(candidate.views, &relation) > 0;
    });
    return guard != guards().end()
           && std::ranges::any_of(guard->references, [&](const Column<int>* reference) {
                  // The query runs on the table behind the column, so each column listed in
                  // guards() must have a base table. For key 12 of `adressenv` it asks whether a
                  // `vk_adressen` row has `adress_id` 12.
                  return store.any(*reference->relation().baseTable(), *reference == key);
              });
}

} // namespace

Outcome loeschFreigabe(Store& store, const Relation& relation, int key)
{
    // An empty outcome permits the deletion, which remains the caller's task.
    if (!isReferredTo(store, relation, key))
        return {};
    return refuse("Dieser Datensatz ist noch mit einer Tabelle verknüpft und kann nicht gelöscht "
                  "werden!");
}

} // namespace fondara
