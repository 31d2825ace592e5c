/*
 * Keeps the register of declared tables and views, and maps their columns to positions in a row.
 * Constructing a Relation enters it in the catalogue, and constructing a Field appends it to its
 * relation, so the order of a struct's members is the order of its columns. A view's row holds the
 * base table's columns first, then its own, and the methods on positions and names all rest on
 * that. Wrong declarations end in a std::logic_error.
 */
#include "store/relation.h"

#include "base/german.h"
#include "base/unicode.h"
#include "store/select.h"

namespace fondara {

namespace {

// Made on first use, so that relations defined as globals in different source files can register
// in whatever order they are constructed. It is complete before the first of them is, and
// therefore outlives them when the program ends.
std::vector<const Relation*>& catalogue()
{
    static std::vector<const Relation*> relations;
    return relations;
}

template<class Named>
const Named* findByName(const std::vector<const Named*>& candidates, const QString& name)
{
    const auto found = std::ranges::find_if(candidates, [&](const Named* candidate) {
        return candidate->name().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == candidates.end() ? nullptr : *found;
}

[[noreturn]] void misuse(const QString& what)
{
    throw std::logic_error(what.toStdString());
}

} // namespace

// The index is the number of columns entered so far, so it has to be taken before push_back() adds
// this one: the first column gets 0.
Field::Field(FieldDeclaration declaration)
    : m_declaration(std::move(declaration))
    , m_index(int(m_declaration.relation->m_own.size()))
{
    m_declaration.relation->m_own.push_back(this);
}

Field::~Field() = default;

Value Field::fitted(const Value& value) const
{
    if (value.isNull())
        return Value::emptyOf(type());
    // Null has been answered above, so a null of another type is accepted.
    if (value.type() != type())
        misuse("a value of the wrong type for " + relation().name() + '.' + name());
    if (type() == Type::Decimal)
        return value.as<Decimal>().rounded(m_declaration.places);
    if (type() != Type::Text)
        return value;

    QString text = value.as<QString>();
    // Nearly every text is stored as it is given.
    if (isPlainText(text) && (width() <= 0 || (text.size() <= width() && !text.endsWith(u' '))))
        return value;
    text = wholeLetters(std::move(text));
    if (text.contains(QChar::Null)) // PostgreSQL cannot hold it
        text.remove(QChar::Null);
    // The cut comes last, so that the width counts only what is stored: `ab`, a null character and
    // `c` at width 3 give `abc`, not `ab`. A memo, with width 0, keeps its length and its trailing
    // blanks.
    return width() > 0 ? cutText(std::move(text), width()) : text;
}

Assignment Assignment::untyped(const Field& field, const Value& value)
{
    return {&field, Term::literal(value, field.type())};
}

SortKey descending(SortKey key)
{
    key.isDescending = true;
    return key;
}

SortKey bytewise(SortKey key)
{
    key.isBytewise = true;
    return key;
}

// `base` is the object itself for a Table, another table for a view on one, and null otherwise.
// The tests of m_base against `this` keep a table's columns from being counted twice.
Relation::Relation(QString name, const Table* base)
    : m_name(std::move(name))
    , m_base(base)
    , m_baseShape(base)
{
    catalogue().push_back(this);
}

Relation::~Relation()
{
    std::erase(catalogue(), this);
}

std::vector<const Field*> Relation::fields() const
{
    std::vector<const Field*> all;
    if (m_base && m_base != this)
        all = m_base->m_own;
    all.insert(all.end(), m_own.begin(), m_own.end());
    return all;
}

int Relation::fieldCount() const
{
    return int(m_own.size() + (m_base && m_base != this ? m_base->m_own.size() : 0));
}

const Field* Relation::findField(const QString& name) const
{
    // A view's own column hides one of the same name in its base table.
    const Field* own = findByName(m_own, name);
    return own || !m_base ? own : findByName(m_base->m_own, name);
}

bool Relation::has(const Field& field) const
{
    return &field.relation() == this || &field.relation() == m_base;
}

// positionOf() has already answered for columns of the base table, and so for a table's own. What
// is left belongs to a view or a work table: on a base of 5 columns, a view's second own column
// has index 1 and position 6.
int Relation::positionOfOwn(const Field& field) const
{
    if (&field.relation() != this)
        misuse(m_name + " has no column " + field.relation().name() + '.' + field.name());
    return field.index() + (m_base ? int(m_base->m_own.size()) : 0);
}

const Field& Relation::fieldAt(int position) const
{
    const size_t inherited = m_base && m_base != this ? m_base->m_own.size() : 0;
    // A position past the end, or a negative one, which becomes a huge size_t, makes at() throw.
    return size_t(position) < inherited ? *m_base->m_own[size_t(position)]
                                        : *m_own.at(size_t(position) - inherited);
}

const Field& Relation::keyField() const
{
    return *(m_base ? m_base->m_own : m_own).at(0);
}

FieldDeclaration Relation::declaration(const char* name, Type type, int width, int places)
{
    return {.relation = this, .name = name, .type = type, .width = width, .places = places};
}

Declared<bool> PlainRelation::flag(const char* name)
{
    return declare<bool>(name);
}

Declared<Money> PlainRelation::money(const char* name)
{
    return declare<Money>(name);
}

Declared<Decimal> PlainRelation::decimal(const char* name, int places)
{
    return declare<Decimal>(name, 0, places);
}

Declared<QString> PlainRelation::text(const char* name, int width)
{
    return declare<QString>(name, width);
}

Declared<QString> PlainRelation::memo(const char* name)
{
    return declare<QString>(name);
}

Declared<QDate> PlainRelation::date(const char* name)
{
    return declare<QDate>(name);
}

Declared<QDateTime> PlainRelation::dateTime(const char* name)
{
    return declare<QDateTime>(name);
}

Table::Table(QString name, Place place) : PlainRelation(std::move(name), this), m_place(place) {}

Declared<int> Table::key(const char* name, const char* sequence)
{
    // keyField() takes the first column for the key. This runs before the Column that it
    // initialises is entered, so the count must still be 0.
    if (fieldCount() > 0)
        misuse("the key of " + this->name() + " is not its first column");
    m_sequence = sequence ? QString(sequence) : this->name();
    return integer(name);
}

const Column<int>& Table::keyColumn() const
{
    if (m_sequence.isEmpty())
        misuse(name() + " has no key");
    return static_cast<const Column<int>&>(keyField());
}

std::vector<Table::Index> Table::indexes() const
{
    std::vector<Index> all = m_indexes;
    for (const Field* field : fields()) {
        // A column that is both indexed and owned still gets a single index.
        if (field->declaration().indexed || field->declaration().owner)
            all.push_back({{field}});
    }
    return all;
}

void Table::index(std::vector<const Field*> fields)
{
    m_indexes.push_back({std::move(fields), false});
}

void Table::unique(std::vector<const Field*> fields)
{
    m_indexes.push_back({std::move(fields), true});
}

void View::withhold(const Column<QString>& column)
{
    if (&column.relation() != baseTable())
        misuse(name() + " withholds a column of another table");
    m_withheld.push_back(&column);
}

Select View::rows(const Selection&) const
{
    if (!baseTable())
        misuse(name() + " does not say where its rows come from");
    return from(*baseTable());
}

const std::vector<const Relation*>& allRelations()
{
    return catalogue();
}

const Relation* findRelation(const QString& name)
{
    return findByName(catalogue(), name);
}

std::vector<const Table*> tablesIn(Place place)
{
    std::vector<const Table*> tables;
    for (const Relation* relation : catalogue()) {
        // Only a table is its own base: a view has another one or none, a work table none.
        if (relation->baseTable() == relation && relation->baseTable()->place() == place)
            tables.push_back(relation->baseTable());
    }
    // The catalogue's order depends on how the globals were constructed, so it is not one to rely
    // on.
    std::ranges::sort(tables, {}, &Table::name);
    return tables;
}

QString cutText(QString text, int width)
{
    if (text.size() > width) {
        qsizetype end = 0;
        // Counts a surrogate pair as one character and never splits it: a letter, a pair and a
        // letter at width 2 move `end` from 0 to 1 to 3, which keeps the pair whole.
        for (int taken = 0; taken < width && end < text.size(); ++taken)
            end += text.at(end).isHighSurrogate() ? 2 : 1;
        text.truncate(end);
    }
    // Trimmed after the cut, which can leave a blank at the end: `ab cd` at width 3 is first `ab `
    // and then `ab`.
    return german::trimmedRight(std::move(text));
}

} // namespace fondara
