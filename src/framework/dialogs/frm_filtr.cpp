/*
 * Builds a filter condition from parts that the user adds one at a time by field, operator and
 * value. Each part goes into m_conditions, from which the result is made, and as text into
 * m_shown, which is only displayed. OK joins the parts so that all must hold, and hands them back
 * through savePredicate.
 */
#include "framework/dialogs/frm_filtr.h"

#include "base/german.h"
#include "framework/controls/buttons.h"
#include "framework/controls/combo_box.h"
#include "framework/controls/input_box.h"
#include "framework/controls/memo_box.h"
#include "framework/layout.h"
#include "store/saved_predicate.h"

namespace fondara {

namespace {

// The spaces belong to the signs, which addCondition sets between name and value as they are.
std::vector<Choice> operators()
{
    return {{" = ", Operator::Equal},
            {" > ", Operator::Greater},
            {" < ", Operator::Less},
            {" # ", Operator::NotEqual}};
}

Result<Value> parse(const Field& field, const QString& typed)
{
    if (field.type() != Type::Flag) {
        ValueFormat format(field.type(), &field);
        return format.parse(typed);
    }
    // "J" gives true and ".F." false, in any case. An empty entry is in neither list and is
    // refused.
    for (const bool flag : {true, false}) {
        const QStringList words = QString(flag ? "ja j 1 .t. t" : "nein n 0 .f. f").split(u' ');
        if (words.contains(typed, Qt::CaseInsensitive))
            return Value(flag);
    }
    return refuse("Bitte Ja oder Nein eingeben.");
}

} // namespace

FrmFiltr::FrmFiltr(Desk& desk, const Arguments& arguments)
    : BaseForm(desk, "FrmSetFilter", "Set Filter")
    , m_rows(app().workspace().find(arguments.get<QString>(0)))
{
    lModal = isCentred = true;
    hasCloseBox = keepsLayout = isLogged = false;
    uRetVal = "";

    std::vector<Choice> names;
    for (const Field* field : m_rows ? m_rows->relation().fields() : m_fields) {
        const bool isMemo = field->type() == Type::Text && field->width() == 0
                            && !field->declaration().source.isSet();
        if (!isMemo) {
            // The choice's value is the field's index in m_fields, taken just before the field is
            // added there. Memos get no number, so the two lists stay in step.
            names.push_back({field->name(), int(m_fields.size())});
            m_fields.push_back(field);
        }
    }
    const auto accept = [this] {
        // With no conditions the result is the same empty text that Cancel gives.
        finish(m_conditions.empty() ? QString() : savePredicate(allOf(m_conditions)));
    };
    VBox{
        Fields{
            {"Field", comboBox("cboFieldNames", &m_field, Choices([names] { return names; }))},
            {"Condition", comboBox("cboConditions", &m_operator, Choices(operators)).chars(4)},
            {"Value", textBox("txtValues", &m_value)},
            {{},
             HBox{button("cmdAdd", "\\<Add Condition", [this] { addCondition(); }),
                  button("cmdClear", "\\<Clear All", [this] { clearAll(); }), stretch}},
            {"Filter Condition", memoBox("edtFilter", [this] { return m_shown.join(" AND "); })},
        },
        HBox{stretch, button("cmdOK", "OK", accept),
             button("cmdCancel", "Cancel", [this] { finish(""); }).cancels()},
    }
        .attachTo(this);
    designedSize = {480, 280};
}

void FrmFiltr::addCondition()
{
    const Field& field = *m_fields.at(m_field);
    const std::vector<Choice> signs = operators();
    // Relies on m_operator being one of the values in operators().
    const QString sign = std::ranges::find(signs, Value(m_operator), &Choice::value)->text;
    if (field.type() == Type::Text) {
        // For a field ort, the operator = and the entry " Bonn ", the box shows UPPER(ort) =
        // "BONN".
        const QString upper = german::upper(m_value.trimmed());
        m_conditions.push_back(onText(field, upper));
        m_shown.append("UPPER(" + field.name() + ')' + sign + '"' + upper + '"');
        return;
    }
    const Result<Value> value = parse(field, m_value.trimmed());
    // A refused value adds nothing, and the cursor goes back to the entry.
    if (!app().report(value))
        return focus("txtValues");
    m_conditions.push_back(comparison(m_operator, field, Term::literal(*value, field.type())));
    m_shown.append(field.name() + sign + value->toText());
}

Predicate FrmFiltr::onText(const Field& field, const QString& upper) const
{
    const Predicate equal = matches(Expr<QString>(Term(field)), upper, TextMatch::Whole);
    if (m_operator == Operator::Equal || m_operator == Operator::NotEqual)
        return m_operator == Operator::Equal ? equal : !equal;
    // A condition knows no German order, so it lists the cursor's texts that lie on that side.
    std::vector<Value> texts;
    // Rows hidden by the present filter count as well. With Adler, Bonn and Celle, "less than
    // BONN" lists only Adler. The list is fixed when the condition is added, so later rows are not
    // in it.
    for (const Row& row : m_rows->unfilteredRows()) {
        const int order = german::compare(german::upper(row.value(field).toText()), upper);
        // The comparison uses upper case, but the text is listed as it is stored.
        if (m_operator == Operator::Less ? order < 0 : order > 0)
            texts.push_back(row.value(field).toText());
    }
    return isOneOf(field, std::move(texts));
}

// Both lists are emptied together, or the box would show conditions that no longer apply.
void FrmFiltr::clearAll()
{
    m_conditions.clear();
    m_shown.clear();
}

} // namespace fondara
