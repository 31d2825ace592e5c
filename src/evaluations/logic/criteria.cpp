/*
 * Turns the stored definition of an evaluation into conditions on its source rows. Each condition
 * pairs a text for the rendering with a function that builds the predicate, and the two have to be
 * kept in step by hand. The functions ending in Conditions read the switches and marks of the
 * definition and gather the parts; rendering() joins their texts, and over() builds the predicate
 * once the columns of a source are known. The check lists tie a list's name to its definition
 * columns, its view and the field it filters, and ListRows keeps the rows of those views for the
 * length of its life.
 */
#include "evaluations/logic/criteria.h"

#include "accounts/tables/account.h"
#include "objects/tables/structure.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

#include "shell/logic/id_tokens.h"

namespace fondara {

namespace {

using db::sysabfragen;

Term number(int value)
{
    return Term::literal(Value(value), Type::Integer);
}

// The text and the predicate come from the same field and value. The column is looked up only when
// the predicate is built, so one condition can serve sources that name their columns differently;
// the lambda holds copies because it outlives this call.
Condition equality(const QString& field, int value)
{
    return {field + "=" + QString::number(value), [field, value](const SourceColumns& columns) {
                return comparison(Operator::Equal, columns[field], number(value));
            }};
}

// Both ends belong to the range; with low above high no row matches.
Predicate inRange(const Term& term, int low, int high)
{
    return comparison(Operator::GreaterOrEqual, term, number(low))
           && comparison(Operator::LessOrEqual, term, number(high));
}

// One switch alone asks for its own value, 1 or 2, and so leaves out rows with bereich 3. Neither
// switch gives no condition. Both give none either, unless bothMeansAll is set: then the values 1
// to 3 pass and a bereich outside them still drops out.
std::optional<Condition> areaCondition(const Row& definition, bool bothMeansAll)
{
    const bool aussen = definition[sysabfragen.aussen];
    const bool innen = definition[sysabfragen.innen];
    if (aussen && !innen)
        return equality("bereich", 1);
    if (innen && !aussen)
        return equality("bereich", 2);
    if (aussen && innen && bothMeansAll)
        return Condition{"between(bereich,1,3)", [](const SourceColumns& columns) {
                             return inRange(columns["bereich"], 1, 3);
                         }};
    return std::nullopt;
}

// Both switches on or both off select nothing in particular, so they add no condition; otherwise
// the one that is on decides between swv_id 1 and 0.
std::optional<Condition> statusCondition(const Row& definition)
{
    const bool improving = definition[sysabfragen.wertverbessernd];
    if (improving == definition[sysabfragen.instandsetzung])
        return std::nullopt;
    return equality("swv_id", improving ? 1 : 0);
}

// The first range leads: unless both its ends are above 0 there is no condition at all, whatever
// the second one holds. An incomplete second range is ignored, so 20000 to 21999 with 24000 to 0
// gives just BETWEEN(plz,20000,21999).
std::optional<Condition> postcodeCondition(const Row& definition)
{
    const int from1 = definition[sysabfragen.plz1Von], to1 = definition[sysabfragen.plz1Bis];
    const int from2 = definition[sysabfragen.plz2Von], to2 = definition[sysabfragen.plz2Bis];
    if (from1 <= 0 || to1 <= 0)
        return std::nullopt;
    const auto text = [](int from, int to) {
        return QString("BETWEEN(plz,%1,%2)").arg(from).arg(to);
    };
    if (from2 <= 0 || to2 <= 0)
        return Condition{text(from1, to1), [=](const SourceColumns& columns) {
                             return columns.plzBetween(from1, to1);
                         }};
    // The brackets are needed because rendering() joins the parts with AND, which would otherwise
    // bind more tightly than this OR.
    return Condition{"(" + text(from1, to1) + " OR " + text(from2, to2) + ")",
                     [=](const SourceColumns& columns) {
                         return columns.plzBetween(from1, to1) || columns.plzBetween(from2, to2);
                     }};
}

// The switch is tested before the ids are fetched, so the view of a list that is off is not read
// for it.
std::optional<Condition> listPart(const Row& definition, ListRows& lists, const char* name,
                                  bool positiveOnly = false)
{
    const CheckListInfo& info = checkList(name);
    // info.list points to a member of the definition table, which groups the switch and the marks
    // of one list.
    const auto& list = sysabfragen.*info.list;
    if (!definition[list.isOn])
        return std::nullopt;
    return listCondition(lists.ids(*info.view), definition[list.marks], info.field, positiveOnly);
}

} // namespace

// Throws on an unknown column instead of skipping the condition, which would silently widen the
// result. It shows when over() runs, not when the condition is added.
const Term& SourceColumns::operator[](const QString& name) const
{
    const auto found = terms.find(name);
    if (found == terms.end())
        throw std::logic_error("Die Auswertung kennt die Spalte " + name.toStdString() + " nicht.");
    return found->second;
}

// Lets the functions that may yield no condition be passed straight in; an empty one leaves no
// trace in text or predicate.
void Conditions::add(const std::optional<Condition>& condition)
{
    if (condition)
        add(*condition);
}

// The texts follow the order in which the conditions were added, with a non-empty start before
// them.
QString Conditions::rendering(const QString& start) const
{
    QStringList texts;
    if (!start.isEmpty())
        texts << start;
    for (const Condition& part : m_parts)
        texts << part.text;
    return texts.join(" AND ");
}

Predicate Conditions::over(const SourceColumns& columns) const
{
    std::vector<Predicate> parts;
    for (const Condition& part : m_parts)
        parts.push_back(part.build(columns));
    return parts.empty() ? Predicate() : allOf(parts);
}

// markClause() settles which ids the clause names and whether they are wanted or excluded. If it
// names none, the list restricts nothing and there is no condition. For ids 3 and 7, excludes lets
// through rows that have a value other than these two; otherwise just rows with 3 or 7 pass.
std::optional<Condition> listCondition(const std::vector<int>& ids, const QString& tokens,
                                       const QString& field, bool positiveOnly)
{
    const MarkClause clause = markClause(ids, tokens, positiveOnly);
    if (clause.ids.empty())
        return std::nullopt;
    std::vector<Value> values(clause.ids.begin(), clause.ids.end());
    return Condition{clause.text(field), [field, values, clause](const SourceColumns& columns) {
                         const Term& term = columns[field];
                         // A row without a value is no row of the list, and so fails as well.
                         return clause.excludes ? !isNull(term) && !isOneOf(term, values)
                                                : isOneOf(term, values);
                     }};
}

// Names have to be unique, and so do codes other than Keines, because the searches below return
// the first hit. The field must be a key in the SourceColumns of each source the list is applied
// to. The table is built once and never changed, so references and pointers to its entries stay
// valid.
const std::vector<CheckListInfo>& checkLists()
{
    using S = db::Sysabfragen;
    static const std::vector<CheckListInfo> lists = {
        {"grdFMAG", &S::gruppenkonten, &db::vfmaglib, "fmag_id", Kriterium::Keines},
        {"grdKP", &S::kontenprofile, &db::vktoprofil, "kp_id", Kriterium::Keines},
        {"grdOAGrp", &S::objektartGruppen, &db::lib_oagrpv, "grp_id", Kriterium::ObjektartGruppe},
        {"grdOA", &S::objektarten, &db::lib_oav, "oa_id", Kriterium::Objektart},
        {"grdNUA", &S::objektnutzungen, &db::lib_ofuv, "nua_id", Kriterium::Objektnutzung},
        {"grdBula", &S::denkmalstatus, &db::lib_bulav, "bula_id", Kriterium::Denkmalstatus},
        {"grdSpg", &S::sperrgruende, &db::lib_spgv, "spg_id", Kriterium::Keines},
        {"grdKokla", &S::kostenklassen, &db::lib_koklav, "hstk", Kriterium::Kostenklasse},
        {"grdPKAT", &S::projektkategorien, &db::lib_bgkatv, "kat_id", Kriterium::Projektkategorie},
        {"grdPFASB", &S::sachbearbeiter, &db::fatsbv, "sb_id", Kriterium::Sachbearbeiter},
        {"grdBAA", &S::bauabschnittsarten, &db::lib_mnav, "ma_id", Kriterium::Bauabschnittsart},
        {"grdDLK", &S::dringlichkeiten, &db::lib_dlkv, "dl_id", Kriterium::Dringlichkeit},
        {"grdeb2", &S::propsteien, &db::eb2, "eb2id", Kriterium::Propstei},
        {"grdeb3", &S::dekanate, &db::eb3, "eb3id", Kriterium::Dekanat},
        {"grdeb4", &S::kirchengemeinden, &db::eb4, "strue_id", Kriterium::Kirchengemeinde},
        {"grdBula2", &S::bundeslaender, &db::lib_bula2v, "bula2_id", Kriterium::Bundesland},
    };
    return lists;
}

// Compares the characters, case included. The names are written in the code, so an unknown one is
// a programming error and throws.
const CheckListInfo& checkList(const char* name)
{
    for (const CheckListInfo& info : checkLists()) {
        if (qstrcmp(info.name, name) == 0)
            return info;
    }
    throw std::logic_error(std::string("Keine Auswahlliste ") + name);
}

const CheckListInfo* checkListOf(Kriterium code)
{
    // Several lists carry Keines; without this test the search would return the first of them,
    // grdFMAG. A null result also comes for codes without a check list, such as Haushaltsjahr.
    if (code == Kriterium::Keines)
        return nullptr;
    for (const CheckListInfo& info : checkLists()) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

// The address of the view is the key, so a view is read once for each ListRows and later changes
// to its data are not seen. The relation has to be a View, else the cast throws.
const std::vector<Row>& ListRows::rows(const Relation& view)
{
    auto found = m_rows.find(&view);
    if (found == m_rows.end())
        found =
            m_rows.emplace(&view, m_data.rows(dynamic_cast<const View&>(view), m_selection)).first;
    return found->second;
}

std::vector<int> ListRows::ids(const Relation& view)
{
    std::vector<int> ids;
    for (const Row& row : rows(view))
        ids.push_back(row.key());
    return ids;
}

// The rows stand in the order of their captions. Caption and code can differ: "Bundesland
// Denkmalstatus" is the code Denkmalstatus, while the code Bundesland has the caption "Zuordnung
// Bundesland".
const std::vector<Grouping>& groupings()
{
    static const std::vector<Grouping> rows = {
        {"Ausführungsbereich", Kriterium::Ausfuehrungsbereich},
        {"Bauabschnittsart", Kriterium::Bauabschnittsart},
        {"Bundesland Denkmalstatus", Kriterium::Denkmalstatus},
        {"Dekanat", Kriterium::Dekanat},
        {"Dringlichkeit", Kriterium::Dringlichkeit},
        {"Haushaltsjahr", Kriterium::Haushaltsjahr},
        {"Kirchengemeinde", Kriterium::Kirchengemeinde},
        {"Kostenklasse", Kriterium::Kostenklasse},
        {"Objektart", Kriterium::Objektart},
        {"Objektart-Gruppe", Kriterium::ObjektartGruppe},
        {"Objektnutzung", Kriterium::Objektnutzung},
        {"Projektkategorie", Kriterium::Projektkategorie},
        {"Propstei", Kriterium::Propstei},
        {"Sachbearbeiter fachtechnisch", Kriterium::Sachbearbeiter},
        {"Status Baumassnahme", Kriterium::StatusBaumassnahme},
        {"Zuordnung Bundesland", Kriterium::Bundesland},
    };
    return rows;
}

// Empty for a code that is no grouping, such as Keines.
QString groupingCaption(Kriterium code)
{
    for (const Grouping& grouping : groupings()) {
        if (grouping.code == code)
            return grouping.caption;
    }
    return {};
}

// Null for a criterion without a check list, so callers have to test the result; the area and the
// status are switched by columns of their own.
const Column<bool>* switchOf(Kriterium code)
{
    const CheckListInfo* info = checkListOf(code);
    return info ? &(sysabfragen.*info->list).isOn : nullptr;
}

// The conditions on year, date, building and building category, which auswerteMT7() combines with
// those of the account page. A first year after the last one matches no row.
Conditions baseConditions(const Row& definition)
{
    Conditions conditions;
    const int first = definition[sysabfragen.jahr1];
    const int last = definition[sysabfragen.jahr2];
    if (first == last)
        conditions.add(equality("hhj_id", first));
    else
        conditions.add({QString("BETWEEN(hhj_id,%1,%2)").arg(first).arg(last),
                        [=](const SourceColumns& columns) {
                            return inRange(columns["hhj_id"], first, last);
                        }});

    const QDate from = definition[sysabfragen.azrvon];
    const QDate to = definition[sysabfragen.azrbis];
    // Added even when neither date is set: the text names the fields, not their values, and stays
    // the same for each definition. Each valid date sets its own bound, so a period can be open at
    // either end; with none the part is an empty Predicate.
    conditions.add({"BETWEEN(datum1,azrvon,azrbis)", [=](const SourceColumns& columns) {
                        const Term& date = columns["datum1"];
                        std::vector<Predicate> parts;
                        if (from.isValid())
                            parts.push_back(comparison(Operator::GreaterOrEqual, date,
                                                       Term::literal(from, Type::Date)));
                        if (to.isValid())
                            parts.push_back(comparison(Operator::LessOrEqual, date,
                                                       Term::literal(to, Type::Date)));
                        return parts.empty() ? Predicate() : allOf(parts);
                    }});

    if (const int building = definition[sysabfragen.gebaeudeId]; building > 0)
        conditions.add(equality("geb_id", building));

    if (definition[sysabfragen.nachKategorie]) {
        std::vector<int> wanted;
        if (definition[sysabfragen.kategorieA])
            wanted.push_back(1);
        if (definition[sysabfragen.kategorieB])
            wanted.push_back(2);
        if (definition[sysabfragen.kategorieC])
            wanted.push_back(3);
        // Selection by category with nothing ticked asks for gkat_id 0 and is thus not the same as
        // the switch being off.
        if (wanted.empty())
            conditions.add(equality("gkat_id", 0));
        else {
            QString tokens;
            for (int category : wanted)
                tokens = withToken(tokens, category);
            // Each id passed in is also marked: A and C ticked give the ids 1 and 3 with tokens
            // for both. The dereference relies on listCondition() yielding a condition for such a
            // list.
            conditions.add(*listCondition(wanted, tokens, "gkat_id", true));
        }
    }
    return conditions;
}

Conditions pageConditions(const Row& definition, ListRows& lists)
{
    const auto type = definition[sysabfragen.abfr_id];
    const bool isCrossTable =
        type == Auswertungstyp::Kreuztabelle || type == Auswertungstyp::Kostenaufstellung;
    const Kriterium criterion = definition[sysabfragen.kriterium];
    const Kriterium reference = definition[sysabfragen.bezug];
    // In the two cross table types, the criterion and the reference get no condition here even if
    // their list is switched on. Keines is exempt, because grdSpg carries it: a definition with no
    // reference chosen would otherwise lose that list.
    const auto skipped = [&](Kriterium code) {
        return isCrossTable && code != Kriterium::Keines
               && (code == criterion || code == reference);
    };
    const auto list = [&](const char* name, bool positiveOnly = false) {
        const CheckListInfo& info = checkList(name);
        return skipped(info.code) ? std::nullopt : listPart(definition, lists, name, positiveOnly);
    };

    Conditions conditions;
    conditions.add(list("grdOAGrp"));
    conditions.add(list("grdOA"));
    conditions.add(list("grdNUA"));
    conditions.add(list("grdBula"));
    conditions.add(list("grdSpg", true));
    conditions.add(list("grdPKAT"));
    conditions.add(list("grdDLK"));
    conditions.add(list("grdPFASB"));
    conditions.add(list("grdBAA"));
    // The area and the status have no check list, so the lambda above cannot skip them and they
    // are tested here.
    if (!skipped(Kriterium::Ausfuehrungsbereich))
        conditions.add(areaCondition(definition, false));
    if (!skipped(Kriterium::StatusBaumassnahme))
        conditions.add(statusCondition(definition));
    conditions.add(list("grdeb2"));
    conditions.add(list("grdeb3"));
    conditions.add(list("grdeb4"));
    conditions.add(postcodeCondition(definition));
    conditions.add(list("grdBula2"));
    return conditions;
}

Conditions accountPageConditions(const Row& definition, ListRows& lists)
{
    Conditions conditions;
    const CheckListInfo& profiles = checkList("grdKP");
    // Calls listCondition() directly and not listPart(), so the marks of the profiles count
    // whether or not the switch of their list is on.
    conditions.add(listCondition(lists.ids(*profiles.view),
                                 definition[sysabfragen.kontenprofile.marks], "kp_id"));
    // With a single building chosen, baseConditions() already narrows the rows to it, and the
    // lists on object, place and postcode are left out. The lists below it still apply.
    if (definition[sysabfragen.gebaeudeId] <= 0) {
        conditions.add(listPart(definition, lists, "grdOAGrp"));
        conditions.add(listPart(definition, lists, "grdOA"));
        conditions.add(listPart(definition, lists, "grdNUA"));
        conditions.add(listPart(definition, lists, "grdBula"));
        conditions.add(listPart(definition, lists, "grdSpg", true));
        conditions.add(postcodeCondition(definition));
        conditions.add(listPart(definition, lists, "grdeb2"));
        conditions.add(listPart(definition, lists, "grdeb3"));
        conditions.add(listPart(definition, lists, "grdeb4"));
        conditions.add(listPart(definition, lists, "grdBula2"));
    }
    conditions.add(listPart(definition, lists, "grdPKAT"));
    conditions.add(listPart(definition, lists, "grdDLK"));
    conditions.add(listPart(definition, lists, "grdPFASB"));
    conditions.add(listPart(definition, lists, "grdBAA"));
    // Unlike on the other page, both switches on add the range 1 to 3 here.
    conditions.add(areaCondition(definition, true));
    conditions.add(statusCondition(definition));
    return conditions;
}

// Uses listPart() for the profiles as well, so here, unlike in accountPageConditions(), their
// marks count only with the switch on.
Conditions accountListConditions(const Row& definition, ListRows& lists)
{
    Conditions conditions;
    conditions.add(listPart(definition, lists, "grdFMAG"));
    conditions.add(listPart(definition, lists, "grdKP"));
    return conditions;
}

} // namespace fondara
