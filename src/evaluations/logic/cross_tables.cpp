/*
 * Counts sections and sums money for pairs of a criterion group and a reference group, and turns
 * the pairs that have rows into result rows, with totals per reference behind them. Both
 * evaluations take the same path: slotsOf makes conditions from the groups, CrossTable queries the
 * source per pair of slots and files the cells under both ids, and a walk over the two group lists
 * builds the rows. auswerteMT1 adds percentages and fills awt1ktodtls with the split accounts;
 * auswerteMT2 works on distinct live rows and writes amounts alone. Both refuse with nullResult
 * when no pair has rows.
 */
#include "evaluations/logic/evaluation.h"

#include "accounts/tables/account.h"
#include "evaluations/logic/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "objects/tables/objects.h"

namespace fondara {

namespace {

using db::abfrage;

const QString overAll = "Summenbildung über alles!!!";

/// Which rows of the source one side of a query takes: all groups of a list at once, by the
/// value of the field, or one cost class.
struct Slot
{
    Predicate condition;
    std::optional<Term> key; ///< the field, when the query groups by it
    int id = 0;              ///< the group, when it does not
};

/// A cost class compares `cost`, which is not the list's own field in every type.
std::vector<Slot> slotsOf(const std::vector<CrossGroup>& groups, const EvaluationSource& source,
                          const QString& name, const Term& cost)
{
    if (groups.empty())
        return {};
    // The first group decides for the whole list, so a list must hold either cost classes
    // throughout or none: the loop further down dereferences the bounds of every group unchecked.
    if (!groups.front().costClass) {
        const Term& field = source[name];
        std::vector<Value> ids;
        for (const CrossGroup& group : groups)
            ids.emplace_back(group.id);
        // One slot serves the whole list. The query groups by the field and the id comes back with
        // each record, so the 0 here is not read.
        return {{isOneOf(field, ids), field, 0}};
    }
    std::vector<Slot> slots;
    for (const CrossGroup& group : groups) {
        const auto [low, high] = *group.costClass;
        // The lower bound is excluded and the upper one included, so that adjoining classes share
        // no value: with classes 0 to 100 and 100 to 200, a cost of 100 falls into the first only.
        slots.push_back(
            {comparison(Operator::Greater, cost, Term::literal(low, Type::Money))
                 && comparison(Operator::LessOrEqual, cost, Term::literal(high, Type::Money)),
             std::nullopt, group.id});
    }
    return slots;
}

struct Cell
{
    int cases = 0;
    std::vector<Money> amounts;
};
using Cells = std::map<std::pair<int, int>, Cell>;

// Runs a query in two levels. The inner one condenses the source rows to one row per section and
// group, the outer one counts those rows and adds up their amounts; counting source rows directly
// would count a section once for each of its rows.
struct CrossTable
{
    const EvaluationSource& source;
    Predicate selected;                             ///< base and page conditions
    std::vector<int> accounts;                      ///< the group accounts of the amount columns
    // Must yield an aggregate, because it is evaluated inside the inner, grouped query. The outer
    // query then sums its results over the sections.
    std::function<Expr<Money>(int account)> amount; ///< summed per section
    Term cost;

    /// Cases and amounts of every pair of groups that has rows, by the ids of both.
    Cells cells(const std::vector<Slot>& criteria, const std::vector<Slot>& references) const
    {
        Cells cells;
        // The number of queries is the product of the slots: two field lists need one, three cost
        // classes against a field list three, and three classes against four classes twelve.
        for (const Slot& c : criteria) {
            for (const Slot& r : references)
                read(c, r, cells);
        }
        return cells;
    }

private:
    void read(const Slot& c, const Slot& r, Cells& cells) const
    {
        std::vector<Term> keys;
        if (c.key)
            keys.push_back(*c.key);
        if (r.key)
            keys.push_back(*r.key);
        // A section is the pair of proj_id and ba_id. The group fields stand before it in the key,
        // so a section with rows in two groups yields one row, and later one case, in each of
        // them.
        keys.push_back(source["proj_id"]);
        keys.push_back(source["ba_id"]);
        // One row per section, and then the sections counted and summed.
        Derived sections{"sections",
                         source.rows.where(selected && c.condition && r.condition).groupBy(keys)};
        std::vector<Term> outputs;
        std::vector<Term> groupKeys;
        // The outputs are criterion key, reference key, count and then the accounts, with a key
        // left out where the slot has a fixed id. The loop over the records reads them by
        // position, so both places must change together.
        for (const std::optional<Term>& key : {c.key, r.key}) {
            if (key) {
                groupKeys.push_back(sections.column(Expr<int>(*key)));
                outputs.push_back(groupKeys.back());
            }
        }
        outputs.push_back(countRows());
        for (int account : accounts)
            outputs.push_back(sum(sections.column(amount(account))));
        Select query = from(sections);
        if (!groupKeys.empty())
            query = query.groupBy(groupKeys);
        for (const std::vector<Value>& record : source_store->records(query, outputs)) {
            size_t at = 0;
            const int cId = c.key ? record[at++].as<int>() : c.id;
            const int rId = r.key ? record[at++].as<int>() : r.id;
            Cell cell;
            cell.cases = record[at++].as<int>();
            // Without group keys the outer query is a plain aggregate, which returns one record
            // even when nothing matched. Skipping it keeps the rule that a pair without rows has
            // no cell.
            if (cell.cases == 0)
                continue;
            for (size_t n = 0; n < accounts.size(); ++n)
                cell.amounts.push_back(record[at++].as<Money>());
            cells[{cId, rId}] = cell;
        }
    }

public:
    // Has to be set before cells() is called, since read() dereferences it. It must be the store
    // that holds the tables of `source`.
    Store* source_store = nullptr;
};

Money total(const std::vector<Money>& amounts)
{
    Money sum;
    for (Money amount : amounts)
        sum += amount;
    return sum;
}

/// The caption of a group; a cost class with a blank before "€" where `spaced`.
QString captionOf(const CrossGroup& group, bool spaced)
{
    return group.costClass ? costClassCaption(group, spaced) : group.caption;
}

void showProgress(EvaluationRun& run, const CrossGroup& c, bool spaced)
{
    run.progress("Datenermittlung für " + captionOf(c, spaced) + " " + QString::number(c.id));
}

/// A result row of the criterion item `c` and the reference item `r`, with its count of cases.
Row crossRow(EvaluationRun& run, const CrossGroup& c, const CrossGroup& r, int cases, bool spaced)
{
    Row row = run.newResultRow();
    row.set(abfrage.grp1, c.id);
    row.set(abfrage.grptxt1, captionOf(c, spaced));
    row.set(abfrage.grp2, r.id);
    row.set(abfrage.grptxt2, captionOf(r, spaced));
    row.set(abfrage.num1, cases);
    return row;
}

/// What the group rows of one reference add up to, over all criteria.
struct ReferenceTotal
{
    int cases = 0;
    Money sum1;
    std::vector<Money> amounts;
};

// Picks the rows by their reference id, so the caller passes group rows only; total rows among
// them could be added again. Amount columns count from 1, the vector from 0. The cases are added
// per criterion: a section counted under two criteria counts twice here.
ReferenceTotal referenceTotal(std::span<const Row> groupRows, int referenceId, size_t accounts)
{
    ReferenceTotal total{.amounts = std::vector<Money>(accounts)};
    for (const Row& groupRow : groupRows) {
        if (groupRow[abfrage.grp2] != referenceId)
            continue;
        total.cases += groupRow[abfrage.num1];
        total.sum1 += groupRow[abfrage.sum1];
        for (size_t n = 0; n < accounts; ++n)
            total.amounts[n] += groupRow[abfrage.btrg(int(n) + 1)];
    }
    return total;
}

} // namespace

// The share of `part` in `whole` as a percentage; `whole` must not be zero, which the callers
// ensure by testing for a positive sum. The wide type keeps the product with 10000 from
// overflowing. For 1 of 3 the division gives 3333 hundredths, which the last step brings to the
// scale of Decimal as 33.33.
Decimal percentOf(Money part, Money whole)
{
    // Rounded once, to the two places that the result table keeps.
    constexpr qint64 hundredths = 100 * 100;
    const qint64 scaled =
        arithmetic::divideRounded(arithmetic::Wide(part.scaled()) * hundredths, whole.scaled());
    return Decimal::fromScaled(scaled * (Decimal::scale / 100));
}

Result<> auswerteMT1(EvaluationRun& run, const EvaluationSource& source, const Conditions& page,
                     const std::vector<CrossGroup>& criteria, const QString& criterionField,
                     const std::vector<CrossGroup>& references, const QString& referenceField)
{
    run.repId = 300;
    Store& local = run.local();
    // The split table is rebuilt on every run, before anything is known about the result. A run
    // that ends in a refusal has therefore already replaced the details of the previous one.
    local.dropTable(db::awt1ktodtls);
    local.createTable(db::awt1ktodtls);

    const std::vector<Row> accountRows = groupAccounts(run);
    std::vector<int> accounts;
    // Takes the accounts from the front without gaps, so that accounts[n], accountRows[n] and
    // amount column n + 1 mean the same account. The split below relies on this; accounts beyond
    // the last column are left out.
    for (size_t n = 0; n < accountRows.size() && n < size_t(db::Abfrage::amountCount); ++n)
        accounts.push_back(accountRows[n].key());

    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns), page.over(source.columns)});
    const Term cost = source["hstk"];
    const std::vector<Slot> cSlots = slotsOf(criteria, source, criterionField, cost);
    const std::vector<Slot> rSlots = slotsOf(references, source, referenceField, cost);
    const Expr<Money> net = source.net();
    const Predicate binding = source.isBinding();
    const auto fmagId = source.get<int>("fmag_id");

    // The lambda holds `net`, `fmagId` and `binding` by reference, and the table holds `source`
    // the same way, so all of them have to outlive the calls of cells().
    CrossTable table{source, selected, accounts,
                     [&](int account) { return sum(net, fmagId == account && binding); }, cost};
    table.source_store = run.readSnapshot ? &local : &run.data;
    const Cells cells = table.cells(cSlots, rSlots);

    // The split group accounts, per criterion group, reference and type of funds.
    for (size_t n = 0; n < accounts.size(); ++n) {
        if (!accountRows[n][db::fmag.splitten])
            continue;
        std::vector<Row> split;
        for (const Slot& c : cSlots) {
            for (const Slot& r : rSlots) {
                std::vector<Term> keys, outputs;
                if (c.key)
                    keys.push_back(*c.key);
                if (r.key)
                    keys.push_back(*r.key);
                keys.push_back(source["fma_id"]);
                outputs = keys;
                outputs.push_back(sum(net));
                // Repeats the conditions of the cells for a single account, but groups by fma_id
                // instead of by section. Only rows with a positive net amount enter, a restriction
                // that the amount columns do not have.
                const Select query =
                    source.rows
                        .where(selected && c.condition && r.condition && fmagId == accounts[n]
                               && binding && net > Money())
                        .groupBy(keys);
                for (const auto& record : table.source_store->records(query, outputs)) {
                    size_t at = 0;
                    Row row(db::awt1ktodtls);
                    row.set(db::awt1ktodtls.grp1, c.key ? record[at++].as<int>() : c.id);
                    row.set(db::awt1ktodtls.grp2, r.key ? record[at++].as<int>() : r.id);
                    row.set(db::awt1ktodtls.fmag_id, accounts[n]);
                    row.set(db::awt1ktodtls.fma_id, record[at++].as<int>());
                    row.set(db::awt1ktodtls.betrag, record[at].as<Money>());
                    split.push_back(row);
                }
            }
        }
        local.insertAll(db::awt1ktodtls, split);
    }

    std::vector<Row> rows;
    int criteriaWithRows = 0;
    // Walking the lists rather than the map gives the result rows the order of the groups, not
    // that of their ids.
    for (const CrossGroup& c : criteria) {
        showProgress(run, c, true);
        const size_t firstOfGroup = rows.size();
        Money criterionTotal;
        for (const CrossGroup& r : references) {
            const auto found = cells.find({c.id, r.id});
            if (found == cells.end())
                continue;
            Row row = crossRow(run, c, r, found->second.cases, true);
            const Money sum1 = total(found->second.amounts);
            for (size_t n = 0; n < accounts.size(); ++n) {
                row.set(abfrage.btrg(int(n) + 1), found->second.amounts[n]);
                // Shares within the row: amounts of 300 and 100 give 75.00 and 25.00. Without a
                // positive sum there is nothing to divide by, and the percentages stay unset.
                if (sum1 > Money())
                    row.set(abfrage.przb(int(n) + 1), percentOf(found->second.amounts[n], sum1));
            }
            row.set(abfrage.sum1, sum1);
            if (sum1 > Money())
                criterionTotal += sum1;
            rows.push_back(std::move(row));
        }
        // The share of each reference in its criterion needs the finished criterion total, hence a
        // second pass over the rows added since firstOfGroup. Only positive sums went into that
        // total: 300, 100 and -50 are measured against 400.
        if (criterionTotal > Money()) {
            for (size_t at = firstOfGroup; at < rows.size(); ++at)
                rows[at].set(abfrage.przs1, percentOf(rows[at][abfrage.sum1], criterionTotal));
        }
        if (rows.size() > firstOfGroup)
            ++criteriaWithRows;
    }

    // With a single criterion the totals would merely repeat its rows. They are gathered in a list
    // of their own, so that referenceTotal keeps seeing group rows alone, and because their shares
    // need the overall sum first.
    if (criteriaWithRows > 1) {
        std::vector<Row> totals;
        for (const CrossGroup& r : references) {
            Row row = run.newResultRow();
            const auto [cases, sum1, amounts] = referenceTotal(rows, r.id, accounts.size());
            if (cases <= 0)
                continue;
            row.set(abfrage.summe, true);
            row.set(abfrage.grptxt1, overAll);
            row.set(abfrage.grp2, r.id);
            row.set(abfrage.grptxt2, captionOf(r, false));
            row.set(abfrage.num1, cases);
            row.set(abfrage.sum1, sum1);
            for (size_t n = 0; n < accounts.size(); ++n) {
                row.set(abfrage.btrg(int(n) + 1), amounts[n]);
                if (sum1 > Money())
                    row.set(abfrage.przb(int(n) + 1), percentOf(amounts[n], sum1));
            }
            totals.push_back(row);
        }
        Money overall;
        for (const Row& row : totals)
            overall += row[abfrage.sum1];
        for (Row& row : totals) {
            if (overall > Money())
                row.set(abfrage.przs1, percentOf(row[abfrage.sum1], overall));
            rows.push_back(std::move(row));
        }
    }

    if (rows.empty())
        return refuse(nullResult);
    addResultRows(run.workspace, std::move(rows));
    return {};
}

Result<> auswerteMT2(EvaluationRun& run, const Conditions& page,
                     const std::vector<CrossGroup>& criteria, const QString& criterionField,
                     const std::vector<CrossGroup>& references, const QString& referenceField)
{
    run.repId = 301;
    static constexpr int columns = 11;
    const EvaluationSource live = liveSource(run.data);

    // The distinct rows of the columns that type 2 reads.
    static const char* const names[] = {"obj_id",   "proj_id", "ba_id",   "hhj_id",   "datum1",
                                        "fmag_id",  "fma_id",  "finsum",  "kat_id",   "dl_id",
                                        "bereich",  "swv_id",  "sb_id",   "ma_id",    "grp_id",
                                        "oa_id",    "nua_id",  "bula_id", "bula2_id", "spg_id",
                                        "strue_id", "eb3id",   "eb2id",   "geb_id",   "gkat_id"};
    // Rows that agree in all the columns read count once. Adding a name to the list can tell apart
    // rows that were equal before, and so change the sums.
    Derived distinctRows{"awt2", live.rows.distinct()};
    EvaluationSource source{from(distinctRows), {}};
    // Conditions written for the live source must now address the derived one, so each name is
    // mapped to the matching output column. Types other than money and date are read as int; a
    // column of another type needs its own case. Conditions can use no names beyond this list.
    for (const char* name : names) {
        const Term& term = live[name];
        Term output;
        switch (term.type()) {
        case Type::Money:
            output = distinctRows.column(Expr<Money>(term));
            break;
        case Type::Date:
            output = distinctRows.column(Expr<QDate>(term));
            break;
        default:
            output = distinctRows.column(Expr<int>(term));
        }
        source.columns.terms.emplace(name, output);
    }
    const Term objects = source["obj_id"];
    // The derived rows carry no postcode, so the objects within the bounds, both included, are
    // looked up first and matched by obj_id. When none lies there, the condition is false and
    // selects nothing.
    source.columns.plzBetween = [&run, objects](int low, int high) {
        std::vector<Value> ids;
        for (const auto& [objnr, plz] :
             run.data.list(from(db::objekte), db::objekte.objnr, db::objekte.plz)) {
            const int value = postcodeValue(plz);
            if (value >= low && value <= high)
                ids.emplace_back(objnr);
        }
        return ids.empty() ? Predicate(false) : isOneOf(objects, ids);
    };

    const std::vector<Row> accountRows = groupAccounts(run);
    std::vector<int> accounts;
    for (size_t n = 0; n < accountRows.size() && n < size_t(columns); ++n)
        accounts.push_back(accountRows[n].key());

    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns), page.over(source.columns)});
    // Here a cost class compares the amount of a single row, so one section can fall into several
    // classes: rows of 50 and 500 make it a case in the class of each.
    const Term cost = source["finsum"];
    const auto finSum = source.get<Money>("finsum");
    const auto fmagId = source.get<int>("fmag_id");
    CrossTable table{source, selected, accounts,
                     [&](int account) { return sum(finSum, fmagId == account); }, cost};
    table.source_store = &run.data;
    const Cells cells = table.cells(slotsOf(criteria, source, criterionField, cost),
                                    slotsOf(references, source, referenceField, cost));

    std::vector<Row> rows;
    std::set<int> criteriaWithRows;
    for (const CrossGroup& c : criteria) {
        showProgress(run, c, false);
        for (const CrossGroup& r : references) {
            const auto found = cells.find({c.id, r.id});
            if (found == cells.end())
                continue;
            Row row = crossRow(run, c, r, found->second.cases, false);
            for (size_t n = 0; n < accounts.size(); ++n)
                row.set(abfrage.btrg(int(n) + 1), found->second.amounts[n]);
            row.set(abfrage.sum1, total(found->second.amounts));
            rows.push_back(std::move(row));
            criteriaWithRows.insert(c.id);
        }
    }
    if (criteriaWithRows.size() > 1) {
        // Total rows are appended to the same vector, so the count of group rows is fixed
        // beforehand. The span is made anew for each reference because push_back may move the
        // elements.
        const size_t groupRows = rows.size();
        for (const CrossGroup& r : references) {
            Row row = run.newResultRow();
            const auto [cases, sum1, amounts] =
                referenceTotal(std::span(rows).first(groupRows), r.id, accounts.size());
            if (cases <= 0)
                continue;
            // Kept as it always was: the total rows are no sum rows and name no reference id.
            row.set(abfrage.grptxt1, overAll);
            row.set(abfrage.grptxt2, captionOf(r, false));
            row.set(abfrage.num1, cases);
            row.set(abfrage.sum1, sum1);
            for (size_t n = 0; n < accounts.size(); ++n)
                row.set(abfrage.btrg(int(n) + 1), amounts[n]);
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty())
        return refuse(nullResult);
    addResultRows(run.workspace, std::move(rows));
    return {};
}

} // namespace fondara
