/*
 * Keeps the account tree in `kvtree`, a copy built from group accounts, profiles and types, and
 * reads it back as nodes. addNodes() does the building for a single group account as well as for
 * the whole tree; callers first remove the nodes it is going to write. Changes to the copy run
 * while a Store::Unrecorded object exists. Parents and children are linked only by the texts that
 * accountKey() makes, so all writers have to use it.
 */
#include "accounts/logic/account_tree.h"

#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "accounts/tables/year_rows.h"

namespace fondara {

using namespace db;
using enum AccountLevel;

namespace {

const QString top = "0";
const QString rootText = "Finanzierungskonten";

// A title of blanks counts as missing, so no node appears without a readable text.
QString titleOr(const QString& title, const QString& standIn)
{
    return title.trimmed().isEmpty() ? standIn : title.trimmed();
}

Row nodeRow(Store& store, const TreeNode& node, bool isPayable)
{
    return store.newRow(kvtree, {{kvtree.key, node.key},
                                 {kvtree.parent, node.parent},
                                 {kvtree.text, node.text},
                                 {kvtree.marker1, isPayable}});
}

/// `groups` names columns of `fmag`.
void addNodes(Store& store, const Predicate& groups)
{
    std::vector<Row> rows;
    for (const Row& group : store.rows(fmag, groups)) {
        const TreeNode node{accountKey(Root), accountKey(Group, group.key()),
                            titleOr(group[fmag.titel], "Gruppenkonto??")};
        rows.push_back(nodeRow(store, node, group[fmag.auszahlbar]));
    }
    const Select profiles = from(ktoprofil)
                                .join(fmag, fmag.lfdnr == ktoprofil.fmag_id)
                                .leftJoin(fmae, fmae.lfdnr == ktoprofil.fma_id)
                                .where(groups);
    for (const auto& [id, group, title, isPayable] :
         store.list(profiles, ktoprofil.lfdnr, fmag.lfdnr, fmae.titel, fmag.auszahlbar)) {
        // The mark comes from the group account, not from the profile's own `auszahlbar`, so a
        // group and its profiles are shown or hidden together.
        const TreeNode node{accountKey(Group, group), accountKey(Profile, id),
                            titleOr(title, "Finanzierungskonto??")};
        rows.push_back(nodeRow(store, node, isPayable));
    }
    store.insertAll(kvtree, std::move(rows));
}

void deleteBlankGroups(Store& store)
{
    std::vector<int> blank;
    // Two tests are needed: the query finds group accounts without profiles, the loop those whose
    // title is blank after trimming. A blank group account that has a profile stays.
    const Predicate isUnused = !exists(from(ktoprofil).where(ktoprofil.fmag_id == fmag.lfdnr));
    for (const Row& group : store.rows(fmag, isUnused)) {
        if (group[fmag.titel].trimmed().isEmpty())
            blank.push_back(group.key());
    }
    if (blank.empty())
        return;
    // The year rows go first, while their group account still exists; afterwards nothing would be
    // left for them to refer to.
    store.remove(hhj_fmag, in(hhj_fmag.fmag_id, blank));
    store.remove(fmag, in(fmag.lfdnr, blank));
}

} // namespace

std::vector<TreeNode> accountNodes(Store& store, ShownAccounts shown)
{
    // The root is put in front before reading, so it comes first and is there even when the table
    // is empty. A stored root only changes its text.
    std::vector<TreeNode> nodes{{top, accountKey(Root), rootText}};
    for (const Row& row : store.rows(kvtree)) {
        // Tested before the mark, because the root is stored as not payable and would otherwise be
        // dropped.
        if (row[kvtree.parent] == top)
            nodes.front().text = row[kvtree.text];
        else if (shown == ShownAccounts::All || row[kvtree.marker1])
            nodes.push_back({row[kvtree.parent], row[kvtree.key], row[kvtree.text]});
    }
    return nodes;
}

void writeGroupNodes(Store& store, int fmagId)
{
    const QString key = accountKey(Group, fmagId);
    const Store::Unrecorded onlyACopy(store);
    store.transaction([&] {
        // Removes the node and its children, then builds them anew. If the group account no longer
        // exists, nothing is added and this serves as its removal. A profile that moved away from
        // another group account keeps its old node there until that one is written too.
        store.remove(kvtree, kvtree.key == key || kvtree.parent == key);
        addNodes(store, fmag.lfdnr == fmagId);
    });
}

void retitleTypeNodes(Store& store, int fmaId)
{
    const Store::Unrecorded onlyACopy(store);
    store.transaction([&] {
        QStringList keys;
        // A type can occur under many group accounts, so the keys of all its profiles are
        // collected and retitled in one update.
        for (const Row& profile : store.rows(ktoprofil, ktoprofil.fma_id == fmaId))
            keys << accountKey(Profile, profile.key());
        const QString title = store.value(from(fmae).where(fmae.lfdnr == fmaId), fmae.titel);
        store.update(kvtree, in(kvtree.key, keys), {{kvtree.text, titleOr(title, "KP??")}});
    });
}

void treeTabRefresh(Store& store)
{
    store.transaction([&] {
        // Comes before `onlyACopy` exists, because this deletes real accounts and not the copy. It
        // also has to precede addNodes(), which would otherwise give the blank group accounts
        // nodes again.
        deleteBlankGroups(store);
        const Store::Unrecorded onlyACopy(store);
        store.remove(kvtree, Predicate());
        store.insertAll(kvtree, {nodeRow(store, {top, accountKey(Root), rootText}, false)});
        // The empty predicate selects all group accounts; the root was inserted separately because
        // addNodes() does not write it.
        addNodes(store, {});
        addProfileYears(store);
    });
}

} // namespace fondara
