/*
 * Checks two services that write records around a project. pbtlgSave() notes who takes part in a
 * project, section, plan, cost position or booking, and participants() renders those rows as short
 * strings to compare. makeNeuBA() creates a section with defaults drawn from the project. The
 * fixture inserts a clerk, a category and a project that refers to both, so their order of
 * declaration matters.
 */
#include "financing/tables/bookings.h"
#include "projects/logic/new_section.h"
#include "projects/logic/participants.h"
#include "projects/tables/category_links.h"
#include "projects/tables/cost_positions.h"
#include "projects/tables/participants.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

class ProjectServicesTest : public DataTest
{
protected:
    /// "role:name:subject" of each participant, in the order of their rows.
    QStringList participants()
    {
        QStringList all;
        for (const Row& row : store->rows(bgprojbtlg, bgprojbtlg.proj_id == project))
            all << QString("%1:%2:%3")
                       .arg(int(row[bgprojbtlg.pba_id]))
                       .arg(row[bgprojbtlg.pbname], row[bgprojbtlg.titel_a]);
        return all;
    }

    // The leading space and the small letters are deliberate input: rows show the name trimmed and
    // in capitals, with the ß kept.
    const int clerk = store->insert(sachbear, {{sachbear.bezeich_sb, " Müßig"}});
    const int category = store->insert(lib_bgkat, {{lib_bgkat.titel, "Neubau"}});
    const int project = store->insert(bgprojekte, {{bgprojekte.titel, "Dach"},
                                                   {bgprojekte.kat_id, category},
                                                   {bgprojekte.sb_id, clerk},
                                                   {bgprojekte.fsb_id, clerk},
                                                   {bgprojekte.wv_id, 1}});
};
ON_BOTH_ENGINES(ProjectServicesTest);

TEST_P(ProjectServicesTest, AClerkHasOneRowForEachRoleAndFormerClerksStay)
{
    pbtlgSave(*store, BeteiligtAn::Projekt, project);
    store->update(bgprojekte, project, {{bgprojekte.fsb_id, 0}, {bgprojekte.kat_id, 0}});
    pbtlgSave(*store, BeteiligtAn::Projekt, project);
    // Role 1 keeps its clerk, so its row is updated and loses the category. Role 2 changes from
    // the clerk to nobody, which adds a row and leaves the former one as it was, still with
    // "Neubau".
    EXPECT_EQ(participants(), QStringList({"1:MÜßIG:KAT: ???", "2:MÜßIG:Neubau", "2:??:KAT: ???"}));
}

TEST_P(ProjectServicesTest, ARowNamesTheLatestRecordOfItsRole)
{
    const int section = *makeNeuBA(*store, project);
    pbtlgSave(*store, BeteiligtAn::Bauabschnitt, section);
    pbtlgSave(*store, BeteiligtAn::Finanzierungsplan,
              store->insert(fiplakopf, {{fiplakopf.ba_id, section},
                                        {fiplakopf.sb_id, clerk},
                                        {fiplakopf.titel, "Plan"}}));
    const int trade = store->insert(lib_gew, {{lib_gew.titel, "Maler"}});
    pbtlgSave(*store, BeteiligtAn::Kostenposition,
              store->insert(bagewerke, {{bagewerke.ba_id, section},
                                        {bagewerke.sb_id, clerk},
                                        {bagewerke.gw_id, trade}}));
    int booking = 0;
    for (const char* title : {"erste", "zweite"}) {
        booking =
            store->insert(bpba, {{bpba.ba_id, section}, {bpba.sb_id, clerk}, {bpba.titel, title}});
        pbtlgSave(*store, BeteiligtAn::Buchung, booking);
    }
    // No booking has this number, so the call must neither add a row nor change one.
    pbtlgSave(*store, BeteiligtAn::Buchung, 999);

    EXPECT_EQ(participants(),
              QStringList({"3:MÜßIG:BA: ???", "4:MÜßIG:BA: ???", "5:MÜßIG:FP: Plan",
                           "6:??:FP: Plan", "7:MÜßIG:MN: Maler", "9:MÜßIG:zweite"}));
    // Two bookings share the single row of role 9, which carries the title and number of the
    // second; hence six rows, not seven.
    EXPECT_EQ(store->count(bgprojbtlg, bgprojbtlg.ba_id == section), 6);
    EXPECT_EQ(store->count(bgprojbtlg, bgprojbtlg.bu_id == booking), 1);
}

TEST_P(ProjectServicesTest, ARecordWithoutTitleIsNamedByQuestionMarks)
{
    const int section = *makeNeuBA(*store, project);
    pbtlgSave(*store, BeteiligtAn::Finanzierungsplan,
              store->insert(
                  fiplakopf,
                  {{fiplakopf.ba_id, section}, {fiplakopf.sb_id, clerk}, {fiplakopf.titel, "  "}}));
    pbtlgSave(*store, BeteiligtAn::Buchung,
              store->insert(bpba, {{bpba.ba_id, section}, {bpba.sb_id, clerk}}));
    // A title of blanks counts as missing, just like one that was not set. Creating the section
    // adds no participants by itself, so roles 3 and 4 are absent.
    EXPECT_EQ(participants(), QStringList({"5:MÜßIG:FP: ???", "6:??:FP: ???", "9:MÜßIG:BP: ???"}));
}

TEST_P(ProjectServicesTest, ANewSectionTakesItsDefaultsFromTheProject)
{
    const auto& ba = bgabschnitte;
    const auto make = [&] {
        // The section is created while the query is being built, so its row exists when the query
        // runs.
        return store->one(from(ba).where(ba.lfdnr == *makeNeuBA(*store, project)), ba.banr,
                          ba.status, ba.dl_id, ba.titel, ba.fsb_id, ba.swv_id);
    };
    // A plan left under the number the new section will get; creating the section must clear it
    // away.
    store->insert(fiplakopf, {{fiplakopf.ba_id, 1}});
    EXPECT_EQ(make(), std::tuple(1, Projektstatus::Geplant, 0, "Dach", clerk, 1));
    EXPECT_EQ(store->count(fiplakopf), 0);

    make();
    store->remove(ba, ba.banr == 1);
    for (const int urgency : {3, 2})
        store->insert(vk_padlk,
                      {{vk_padlk.kategorie, category}, {vk_padlk.dringlichkeit, urgency}});
    store->update(bgprojekte, project, {{bgprojekte.status, Projektstatus::Abgeschlossen}});
    // The number is the count of sections plus one: with one of two removed, the new one is 2
    // again, not 3. A finished project does not pass on its status, and of the urgencies 3 and 2
    // the section gets 3.
    EXPECT_EQ(make(), std::tuple(2, Projektstatus::InBearbeitung, 3, "Dach", clerk, 1));

    // An unknown project is reported in the result, which therefore has to be checked before it is
    // dereferenced.
    EXPECT_TRUE(makeNeuBA(*store, 999).isConflict());
}

} // namespace
} // namespace fondara
