#include "office/report/expression.h"

#include "office/report/expression_tree.h"

#include "base/german.h"
#include "base/mask.h"

namespace fondara::report {

Value fromWide(qint64 number)
{
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        return int(number);
    return Decimal::fromUnits(number);
}

namespace {

// Values.

bool isNumber(const Value& value)
{
    return !value.isNull()
           && (value.type() == Type::Integer || value.type() == Type::Money
               || value.type() == Type::Decimal);
}

Decimal toDecimal(const Value& value)
{
    if (value.isNull())
        return {};
    switch (value.type()) {
    case Type::Integer:
        return Decimal::fromUnits(value.as<int>());
    case Type::Money:
        return Decimal::roundedFrom(value.as<Money>());
    case Type::Decimal:
        return value.as<Decimal>();
    case Type::Flag:
        return Decimal::fromUnits(value.as<bool>() ? 1 : 0);
    default:
        return {};
    }
}

Money toMoney(const Value& value)
{
    return value.type() == Type::Money ? value.as<Money>() : Money::roundedFrom(toDecimal(value));
}

/// Without a conversion, which an amount larger than any decimal would not survive.
bool isZero(const Value& value)
{
    if (!isNumber(value))
        return false;
    switch (value.type()) {
    case Type::Money:
        return value.as<Money>().isZero();
    case Type::Decimal:
        return value.as<Decimal>().isZero();
    default:
        return value.as<int>() == 0;
    }
}

bool isText(const Value& value)
{
    return !value.isNull() && value.type() == Type::Text;
}

QString textOf(const Value& value)
{
    return isText(value) ? value.as<QString>() : value.toText();
}

Value add(const Value& left, const Value& right, bool subtract)
{
    if (!subtract && (isText(left) || isText(right)))
        return textOf(left) + textOf(right);
    if (!left.isNull() && left.type() == Type::Date && isNumber(right)) {
        const qint64 days = toDecimal(right).roundedUnits();
        return left.as<QDate>().addDays(subtract ? -days : days);
    }
    if (subtract && !left.isNull() && !right.isNull() && left.type() == Type::Date
        && right.type() == Type::Date)
        return int(right.as<QDate>().daysTo(left.as<QDate>()));
    if (left.isNull() && right.isNull())
        return {};
    const Value& a = left.isNull() ? Value::emptyOf(right.type()) : left;
    const Value& b = right.isNull() ? Value::emptyOf(left.type()) : right;
    if (!isNumber(a) || !isNumber(b))
        return {};
    if (a.type() == Type::Integer && b.type() == Type::Integer)
        return fromWide(qint64(a.as<int>()) + (subtract ? -1 : 1) * qint64(b.as<int>()));
    if (a.type() == Type::Money || b.type() == Type::Money) {
        const Money sum = subtract ? toMoney(a) - toMoney(b) : toMoney(a) + toMoney(b);
        return sum;
    }
    return subtract ? toDecimal(a) - toDecimal(b) : toDecimal(a) + toDecimal(b);
}

Value multiply(const Value& a, const Value& b)
{
    if (!isNumber(a) || !isNumber(b))
        return {};
    if (a.type() == Type::Integer && b.type() == Type::Integer)
        return fromWide(qint64(a.as<int>()) * b.as<int>());
    if (a.type() == Type::Money && b.type() != Type::Money)
        return a.as<Money>().timesRounded(toDecimal(b));
    if (b.type() == Type::Money && a.type() != Type::Money)
        return b.as<Money>().timesRounded(toDecimal(a));
    return toDecimal(a).timesRounded(toDecimal(b));
}

Value divide(const Value& a, const Value& b)
{
    if (!isNumber(a) || !isNumber(b) || toDecimal(b).isZero())
        return {};
    if (a.type() == Type::Money && b.type() != Type::Money)
        return a.as<Money>().dividedRounded(toDecimal(b));
    return toDecimal(a).dividedRounded(toDecimal(b));
}

int compare(const Value& a, const Value& b)
{
    if (isNumber(a) && isNumber(b))
        return toDecimal(a) < toDecimal(b) ? -1 : toDecimal(a) > toDecimal(b) ? 1 : 0;
    if (isText(a) || isText(b))
        return german::trimmedRight(textOf(a)).compare(german::trimmedRight(textOf(b)));
    if (a.isNull() || b.isNull() || a.type() == b.type())
        return a.compare(b);
    return textOf(a).compare(textOf(b));
}

// Reading.

/// The sums and counts in `node`, itself among them, in the order in which they are written.
std::vector<Node*> aggregatesIn(Node& node)
{
    std::vector<Node*> found;
    std::vector<Node*> left{&node};
    while (!left.empty()) {
        Node* next = left.back();
        left.pop_back();
        if (next->op == Op::Sum || next->op == Op::Count)
            found.push_back(next);
        for (auto child = next->children.rbegin(); child != next->children.rend(); ++child)
            left.push_back(child->get());
    }
    return found;
}

// Evaluating.

Value evaluate(const Node& node, const Scope& scope);

Value callFunction(const Node& node, const Scope& scope)
{
    const auto arg = [&](int index) { return evaluate(*node.children[index], scope); };
    const QString& f = node.name;
    if (f == "iif")
        return isTruthy(arg(0)) ? arg(1) : arg(2);
    if (f == "format")
        return formatValue(arg(0), textOf(arg(1)));
    if (f == "str")
        return textOf(arg(0));
    if (f == "trim")
        return textOf(arg(0)).trimmed();
    if (f == "upper")
        return german::upper(textOf(arg(0)));
    if (f == "left" || f == "right") {
        const int count = int(std::clamp<qint64>(toDecimal(arg(1)).roundedUnits(), 0, 1 << 20));
        const QString text = textOf(arg(0));
        return f == "left" ? text.left(count) : text.right(count);
    }
    if (f == "len")
        return int(textOf(arg(0)).size());
    if (f == "year" || f == "month" || f == "day") {
        const Value date = arg(0);
        if (date.isNull() || date.type() != Type::Date)
            return {};
        const QDate d = date.as<QDate>();
        return f == "year" ? d.year() : f == "month" ? d.month() : d.day();
    }
    if (f == "empty")
        return arg(0).isEmpty();
    if (f == "nvl") {
        const Value first = arg(0);
        return first.isNull() ? arg(1) : first;
    }
    if (f == "abs") {
        const Value v = arg(0);
        if (!isNumber(v))
            return v;
        return compare(v, 0) < 0 ? add(0, v, true) : v;
    }
    if (f == "round") {
        const Value v = arg(0);
        const int places = int(std::clamp<qint64>(toDecimal(arg(1)).roundedUnits(), 0, 6));
        if (!isNumber(v))
            return v;
        if (v.type() == Type::Money)
            return v.as<Money>().rounded(places);
        return toDecimal(v).rounded(places);
    }
    return {};
}

Value evaluate(const Node& node, const Scope& scope)
{
    const auto child = [&](int index) { return evaluate(*node.children[index], scope); };
    switch (node.op) {
    case Op::Literal:
        return node.value;
    case Op::Column:
        return scope.field(node.column);
    case Op::Variable:
        return scope.variable(node.name);
    case Op::Other:
        return scope.other(node.name, node.field);
    case Op::Negate:
        return add(0, child(0), true);
    case Op::Not:
        return !isTruthy(child(0));
    case Op::Arithmetic: {
        Value result = child(0);
        for (size_t index = 1; index < node.children.size(); ++index) {
            const Value next = child(int(index));
            switch (node.steps[index - 1]) {
            case Step::Add:
                result = add(result, next, false);
                break;
            case Step::Subtract:
                result = add(result, next, true);
                break;
            case Step::Multiply:
                result = multiply(result, next);
                break;
            case Step::Divide:
                result = divide(result, next);
                break;
            }
        }
        return result;
    }
    case Op::Equal:
        return compare(child(0), child(1)) == 0;
    case Op::Unequal:
        return compare(child(0), child(1)) != 0;
    case Op::Less:
        return compare(child(0), child(1)) < 0;
    case Op::LessEqual:
        return compare(child(0), child(1)) <= 0;
    case Op::Greater:
        return compare(child(0), child(1)) > 0;
    case Op::GreaterEqual:
        return compare(child(0), child(1)) >= 0;
    case Op::And:
        return std::ranges::all_of(
            node.children, [&](const auto& term) { return isTruthy(evaluate(*term, scope)); });
    case Op::Or:
        return std::ranges::any_of(
            node.children, [&](const auto& term) { return isTruthy(evaluate(*term, scope)); });
    case Op::Call:
        return callFunction(node, scope);
    case Op::Sum:
    case Op::Count:
        return scope.total(node.slot);
    }
    return {};
}

} // namespace

Expression::Expression() = default;

Expression::Expression(const QString& text, const Names& names)
    : m_text(text)
    , m_root(parseExpression(text, names))
{
    if (m_root)
        m_aggregates = aggregatesIn(*m_root);
    for (Node* aggregate : m_aggregates) {
        if (aggregatesIn(*aggregate).size() > 1)
            throw LayoutError(QString("Fehler im Ausdruck »%1«: eine Summe in einer Summe")
                                  .arg(text.left(200))
                                  .toStdString());
    }
}

Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

template<class Work>
auto Expression::failingAsLayout(const Work& work) const
{
    const auto failed = [&](const std::exception& fault) {
        return LayoutError(QString("Fehler im Ausdruck »%1«: %2")
                               .arg(m_text.left(200), QString::fromUtf8(fault.what()))
                               .toStdString());
    };
    try {
        return work();
    } catch (const std::overflow_error& fault) {
        // Such as an amount that grows beyond what money can hold: the layout asks too much.
        throw failed(fault);
    } catch (const std::domain_error& fault) {
        throw failed(fault);
    }
}

Value Expression::evaluate(const Scope& scope) const
{
    return m_root ? failingAsLayout([&] { return report::evaluate(*m_root, scope); }) : Value();
}

bool Expression::isTrue(const Scope& scope) const
{
    return isTruthy(evaluate(scope));
}

void Expression::numberAggregates(int firstSlot)
{
    for (Node* aggregate : m_aggregates)
        aggregate->slot = firstSlot++;
}

void Expression::accumulate(const Scope& scope, std::vector<Value>& totals) const
{
    failingAsLayout([&] {
        for (const Node* aggregate : m_aggregates) {
            Value& total = totals.at(aggregate->slot);
            if (aggregate->op == Op::Count) {
                const bool counts = aggregate->children.empty()
                                    || !report::evaluate(*aggregate->children[0], scope).isEmpty();
                total = add(total.isNull() ? Value(0) : total, counts ? 1 : 0, false);
            } else {
                const Value value = report::evaluate(*aggregate->children[0], scope);
                if (isNumber(value))
                    total = add(total, value, false);
            }
        }
    });
}

QString formatValue(const Value& value, const QString& format, bool blankWhenZero)
{
    if (value.isNull())
        return {};
    if (blankWhenZero && isZero(value))
        return {};
    if (format.isEmpty())
        return textOf(value);
    if (format.compare("date", Qt::CaseInsensitive) == 0)
        return value.type() == Type::Date ? german::format(value.as<QDate>()) : textOf(value);
    if (!isNumber(value))
        return textOf(value);
    const QByteArray pattern = format.toLatin1();
    const Mask mask(pattern.constData());
    if (value.type() == Type::Money)
        return mask.format(value.as<Money>());
    if (value.type() == Type::Integer)
        return mask.format(value.as<int>());
    return mask.format(value.as<Decimal>());
}

bool isTruthy(const Value& value)
{
    if (value.isNull())
        return false;
    if (value.type() == Type::Flag)
        return value.as<bool>();
    return !value.isEmpty();
}

} // namespace fondara::report
