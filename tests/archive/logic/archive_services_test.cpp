/*
 * Tests the services that move or delete a record's archive entries and that keep a project's
 * resubmission, by calling them and listing the table afterwards.
 */
#include "archive/logic/archive_links.h"
#include "archive/logic/resubmission.h"
#include "archive/tables/archive.h"
#include "archive/tables/distribution.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

using ArchiveServicesTest = DataTest;
ON_BOTH_ENGINES(ArchiveServicesTest);

TEST_P(ArchiveServicesTest, EntriesOfOneRecordAreMovedOrDeleted)
{
    // Two entries share record and alias, one differs in the record and one in the alias, so a
    // service that compared just one of them would touch too many.
    for (const auto& [id, alias] : {std::pair{1, "KFV"}, {1, "KFV"}, {2, "KFV"}, {1, "VBGBMA"}})
        store->insert(archiv, {{archiv.vk_id, id}, {archiv.vktab, alias}});
    // The aliases are passed in lower case and still match; the new one is stored in capitals.
    changeArchivVK(*store, 1, "kfv", 9, "vfiplan");
    delArchivVK(*store, 1, "vbgbma");
    const auto links =
        store->list(from(archiv).orderBy({archiv.lfdnr}), archiv.vk_id, archiv.vktab);
    EXPECT_EQ(links, (decltype(links){{9, "VFIPLAN"}, {9, "VFIPLAN"}, {2, "KFV"}}));
}

TEST_P(ArchiveServicesTest, AProjectHasOneResubmission)
{
    const QDate july(2026, 7, 1), august(2026, 8, 1);
    setWV(*store, {.projectId = 1, .clerkId = 4, .due = july, .info = "erste"});
    setWV(*store, {.projectId = 2, .clerkId = 4, .due = july, .info = "andere"});
    // The second call for project 1 updates its row: date and text change, while the clerk stays 4
    // although 5 is passed.
    setWV(*store, {.projectId = 1, .clerkId = 5, .due = august, .info = "zweite"});

    const auto& entry = wiedervorlage;
    const auto all = store->list(from(entry).orderBy({entry.lfdnr}), entry.linkid, entry.sb_id,
                                 entry.datum, entry.info);
    EXPECT_EQ(all, (decltype(all){{1, 4, august, "zweite"}, {2, 4, july, "andere"}}));
}

} // namespace
} // namespace fondara
