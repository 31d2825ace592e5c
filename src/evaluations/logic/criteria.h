#pragma once

// What a saved definition selects: its check lists, its page conditions and its base condition.
// Every condition is a predicate over named source columns, so that one definition selects the
// same way from the live tables and from a snapshot.

#include "evaluations/tables/definitions.h"
#include "store/store.h"

#include <functional>
#include <optional>

namespace fondara {

/// The columns of the rows that an evaluation reads, by the names that its conditions use:
/// "oa_id", "hhj_id", "fmag_id", ... A column that a missing joined row leaves empty is null.
struct SourceColumns
{
    std::map<QString, Term> terms;
    /// The numeric value of the object's postcode lies between both bounds.
    std::function<Predicate(int low, int high)> plzBetween;

    /// A fault when the source has no such column.
    const Term& operator[](const QString& name) const;
};

/// One part of a selection, with the text that the definition shows for it.
struct Condition
{
    QString text;
    std::function<Predicate(const SourceColumns&)> build;
};

/// A conjunction of conditions. An empty one selects every row.
class Conditions
{
public:
    void add(Condition condition) { m_parts.push_back(std::move(condition)); }
    void add(const std::optional<Condition>& condition);
    bool isEmpty() const { return m_parts.empty(); }

    /// The parts joined by " AND ", after `start` when it is given.
    QString rendering(const QString& start = {}) const;
    Predicate over(const SourceColumns& columns) const;

private:
    std::vector<Condition> m_parts;
};

/// The condition of a check list over `field` from the tokens of its marks (see markClause): the
/// marked rows, or none of the unmarked ones, which a row without a value fails too.
std::optional<Condition> listCondition(const std::vector<int>& ids, const QString& tokens,
                                       const QString& field, bool positiveOnly = false);

/// A check list of the criteria pages.
struct CheckListInfo
{
    const char* name; ///< the list's object name: "grdOA"
    db::Sysabfragen::CheckList db::Sysabfragen::*list;
    const Relation* view; ///< whose rows it offers
    const char* field;    ///< the source column that it compares
    Kriterium code;       ///< as a criterion; Keines when it cannot be one
};
const std::vector<CheckListInfo>& checkLists();
const CheckListInfo& checkList(const char* name);
/// The list whose rows are the groups of `code`; null for codes 8 to 10 and unknown ones.
const CheckListInfo* checkListOf(Kriterium code);

/// The rows of the check lists, read once per run.
class ListRows
{
public:
    ListRows(Store& data, const Selection& selection) : m_data(data), m_selection(selection) {}
    const std::vector<Row>& rows(const Relation& view);
    std::vector<int> ids(const Relation& view);

private:
    Store& m_data;
    const Selection& m_selection;
    std::map<const Relation*, std::vector<Row>> m_rows;
};

/// The grouping choices in the order of their captions.
struct Grouping
{
    const char* caption;
    Kriterium code;
};
const std::vector<Grouping>& groupings();
QString groupingCaption(Kriterium code);

/// The page switch that shows the list of `code`, so that its rows can be marked.
const Column<bool>* switchOf(Kriterium code);

/// The base condition: years, period, building and category.
Conditions baseConditions(const Row& definition);

/// The page conditions of types 1 to 5; types 1 and 2 skip the lists of their criterion and
/// reference.
Conditions pageConditions(const Row& definition, ListRows& lists);
/// Those of type 7.
Conditions accountPageConditions(const Row& definition, ListRows& lists);
/// Those of type 6, over the columns `fmag_id` and `kp_id` of `kplst1v`.
Conditions accountListConditions(const Row& definition, ListRows& lists);

/// The longest rendering that a run accepts.
inline constexpr int maxRenderingLength = 960;

} // namespace fondara
