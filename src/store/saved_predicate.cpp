/*
 * Turns a condition into compact JSON text and back. Saving walks the tree of terms and writes
 * literals with their type, fields by name and operators by the name in their definition. Loading
 * rebuilds the arguments first and derives each operator's result type from theirs, because that
 * type is not stored. Anything that does not fit goes through require(), whose exception
 * loadPredicate() turns into a refusal.
 */
#include "store/saved_predicate.h"

#include "store/node.h"

#include <QJsonArray>
#include <QJsonDocument>

// Every term is a JSON array that starts with what it is:
//     ["and", ["=", ["field", "status"], ["integer", "2"]], ["field", "marker"]]

namespace fondara {

namespace {

// Thrown by require() and caught in loadPredicate(). It carries no detail, since all damage gets
// the same message.
struct Damaged
{};

// In the order of Type and of TextMatch.
const QStringList typeNames{"integer", "flag", "money", "decimal", "string", "date", "moment"};
// The enum's number picks the name on saving and the name's index becomes the enum on loading, so
// list and enum must change together. Stored texts contain these names, so a renamed entry is no
// longer recognised in them.
const QStringList matchNames{"is", "begins", "contains"};

// The content is a string or null, so the scaled whole numbers of money and decimals never pass
// through a floating-point number. A true flag becomes ["flag", "1"].
QJsonArray saveValue(const Value& value, Type type)
{
    QJsonValue content;
    if (value.isNull())
        content = QJsonValue::Null;
    else if (type == Type::Flag)
        content = value.as<bool>() ? "1" : "0";
    else if (type == Type::Money)
        content = QString::number(value.as<Money>().scaled());
    else if (type == Type::Decimal)
        content = QString::number(value.as<Decimal>().scaled());
    else if (type == Type::Date)
        content = value.as<QDate>().toString(Qt::ISODate);
    else if (type == Type::DateTime)
        content = value.as<QDateTime>().toString(Qt::ISODate);
    else
        content = value.toText();
    return {typeNames[int(type)], content};
}

QJsonArray save(const Term& term)
{
    // An unset term inside a condition holds for every row, so it is written as the constant true.
    if (!term.isSet())
        return saveValue(true, Type::Flag);
    const Node& node = term.node();
    if (node.kind == Node::Kind::Literal)
        return saveValue(node.values[0], node.type);
    // A field with a qualifier does not match here and ends in the exception below.
    if (node.kind == Node::Kind::Field && node.qualifier.isEmpty())
        return {"field", node.field->name()};

    QJsonArray saved;
    if (node.kind == Node::Kind::In)
        saved.append("in");
    else if (node.kind == Node::Kind::Match)
        saved.append(matchNames[int(node.match)]);
    else if (node.kind == Node::Kind::Call && definitionOf(node.op).evaluate)
        saved.append(definitionOf(node.op).name);
    else
        throw std::logic_error("a condition that reads other tables cannot be saved");
    // Arguments come before constants, because constantsOf() takes everything after the first
    // argument as constants on loading. A list test reads ["in", ["field", "status"], ["integer",
    // "1"], ["integer", "2"]].
    for (const Term& argument : node.arguments)
        saved.append(save(argument));
    for (const Value& value : node.values)
        saved.append(saveValue(value, value.type()));
    return saved;
}

void require(bool condition)
{
    if (!condition)
        throw Damaged();
}

Value loadValue(const QJsonValue& content, Type type)
{
    // Null is a valid content for every type; whether it is allowed where it stands is for the
    // caller to check.
    if (content.isNull())
        return {};
    require(content.isString());
    const QString text = content.toString();
    bool isValid = true;
    Value value = text;
    if (type == Type::Integer)
        value = text.toInt(&isValid);
    else if (type == Type::Flag)
        value = text.toInt(&isValid) != 0;
    else if (type == Type::Money)
        value = Money::fromScaled(text.toLongLong(&isValid));
    else if (type == Type::Decimal)
        value = Decimal::fromScaled(text.toLongLong(&isValid));
    else if (type == Type::Date)
        value = QDate::fromString(text, Qt::ISODate);
    else if (type == Type::DateTime)
        value = QDateTime::fromString(text, Qt::ISODate);
    // Dates and moments do not touch isValid, so for them only the test for null remains.
    require(isValid && !value.isNull());
    return value;
}

/// The type that `op` gives for arguments of these types.
Type resultType(Operator op, const std::vector<Type>& given)
{
    using enum Type;
    // The last argument's type is read next, which needs at least one argument.
    require(!given.empty());
    const Type last = given.back();
    const bool isNumber = last == Integer || last == Money || last == Decimal;
    // Compares the whole list, so a wrong number of arguments fails like a wrong type. Adding
    // Money and Integer takes Integer as `last`, wants two Integers and is refused.
    const auto takes = [&](const std::vector<Type>& wanted, Type result, bool possible = true) {
        require(possible && given == wanted);
        return result;
    };
    // clang-format off
    switch (op) {
    case Operator::And: case Operator::Or: return takes({Flag, Flag}, Flag);
    case Operator::Not: return takes({Flag}, Flag);
    // Wanting `last` itself accepts a single argument of any type.
    case Operator::IsNull: return takes({last}, Flag);
    case Operator::StartsWith: return takes({Text, Text}, Flag);
    case Operator::Add: case Operator::Subtract: return takes({last, last}, last, isNumber);
    case Operator::Negate: case Operator::Absolute: return takes({last}, last, isNumber);
    case Operator::RoundToUnits: return takes({Money}, Money);
    case Operator::Concatenate: return takes({Text, Text}, Text);
    case Operator::Left: return takes({Text, Integer}, Text);
    case Operator::TrimmedStart: return takes({Text}, Text);
    case Operator::NumberText: return takes({Integer}, Text);
    case Operator::Year: return takes({Date}, Integer);
    case Operator::Choose: return takes({Flag, last, last}, last);
    case Operator::Coalesce: return takes({last, last}, last);
    // Covers the comparisons, which must stay contiguous in Operator from Equal to GreaterOrEqual;
    // any other operator without a case is refused.
    default: return takes({last, last}, Flag, op >= Operator::Equal && op <= Operator::GreaterOrEqual);
    }
    // clang-format on
}

/// The constants after the first argument, which are all of its type.
std::vector<Value> constantsOf(const std::vector<Term>& arguments)
{
    std::vector<Value> values;
    // Needs at least one argument, which load() ensures by asking for two elements.
    for (const Term& argument : std::span(arguments).subspan(1)) {
        // Loading has already turned the constants into literal terms, so a field or a nested
        // condition in their place is refused here, as is null.
        require(argument.node().kind == Node::Kind::Literal
                && argument.type() == arguments[0].type() && !argument.node().values[0].isNull());
        values.push_back(argument.node().values[0]);
    }
    return values;
}

Term load(const QJsonArray& saved, const Relation& relation)
{
    // Also catches what is no array at all, since toArray() gives an empty one for it, as does a
    // document that could not be parsed.
    require(saved.size() >= 2);
    const QString head = saved[0].toString();
    // Type names are tried first, then "field", "in" and the matches, and operators last, so an
    // operator must not share one of those names.
    if (const auto type = typeNames.indexOf(head); type >= 0)
        return Term::literal(loadValue(saved[1], Type(type)), Type(type));
    if (head == "field") {
        const Field* field = relation.findField(saved[1].toString());
        require(field);
        return *field;
    }

    std::vector<Term> arguments;
    std::vector<Type> types;
    // Loads the arguments depth first and notes their types alongside for the checks below.
    for (qsizetype i = 1; i < saved.size(); ++i)
        types.push_back(arguments.emplace_back(load(saved[i].toArray(), relation)).type());
    if (head == "in")
        return isOneOf(arguments[0], constantsOf(arguments));
    if (const auto match = matchNames.indexOf(head); match >= 0) {
        // Exactly two texts are required, so the list of constants read next has a first element.
        require(types == std::vector{Type::Text, Type::Text});
        return matches(Expr<QString>(arguments[0]), constantsOf(arguments)[0].as<QString>(),
                       TextMatch(match));
    }
    const OperatorDefinition* definition = findOperator(head);
    require(definition);
    // resultType() checks the arguments before the term is built from them.
    return apply(definition->id, resultType(definition->id, types), arguments);
}

} // namespace

QString savePredicate(const Predicate& condition)
{
    if (!condition.isSet())
        return {};
    return QString::fromUtf8(QJsonDocument(save(condition)).toJson(QJsonDocument::Compact));
}

Result<Predicate> loadPredicate(const QString& text, const Relation& relation)
{
    if (text.trimmed().isEmpty())
        return Predicate();
    // An overflow while the terms are built counts as damage as well; other exceptions pass
    // through to the caller.
    try {
        const Term term = load(QJsonDocument::fromJson(text.toUtf8()).array(), relation);
        // A lone ["integer", "2"] loads as a term but is no condition.
        require(term.type() == Type::Flag);
        return Predicate(term);
    } catch (const Damaged&) {
    } catch (const std::overflow_error&) {
    }
    return refuse("Die gespeicherte Bedingung ist beschädigt und wird nicht angewendet.");
}

} // namespace fondara
