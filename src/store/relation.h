#pragma once

// Tables and views are declared as structs whose members are their columns:
//
//     struct Fiplapos : Table
//     {
//         Fiplapos() : Table("fiplapos") {}
//         Column<int> lfdnr = key("lfdnr");
//         Column<int> fp_id = integer("fp_id").withIndex();
//         Column<Money> betrag2 = money("betrag2");
//         const Column<Money>& genehmigt = betrag2;
//     };
//     extern const Fiplapos fiplapos; // and `const Fiplapos fiplapos;` in the .cpp file

#include "store/functions.h"
#include "store/selection.h"

namespace fondara {

class Relation;
class Table;

/// Which store a table lives in.
enum class Place {
    Program, ///< the program folder, shared by all clients
    Data,    ///< the data folder of one client
    Local,   ///< the working folder of one workstation
};

/// All that is declared about a column.
struct FieldDeclaration
{
    Relation* relation = nullptr;
    QString name;
    Type type = Type::Integer;
    int width = 0;                ///< of a text; 0 is a memo of any length
    int places = Decimal::places; ///< of a Decimal
    Value initial;
    int Selection::*initialChoice = nullptr;
    QString Selection::*initialText = nullptr;
    bool initialNow = false;
    bool indexed = false;
    const Table* owner = nullptr;
    Term source; ///< what a view's column shows
};

template<class T>
struct Declared : FieldDeclaration
{
    /// What a new row holds when the insert does not say.
    Declared initially(T value) && { return set(initial, Value(std::move(value))); }
    /// A new row takes it from the workstation's selection: `&Selection::nSbId`.
    Declared initiallyFrom(int Selection::*choice) && { return set(initialChoice, choice); }
    /// A new text takes it from the workstation: `&Selection::cUserKurz`.
    Declared initiallyFrom(QString Selection::*choice) && requires std::same_as<T, QString>
    {
        return set(initialText, choice);
    }
    /// A new row takes today's date, or the present moment.
    Declared initiallyNow() && { return set(initialNow, true); }
    Declared withIndex() && { return set(indexed, true); }
    /// Holds a key of `table`; deleting that row deletes this one too. Implies an index.
    Declared ownedBy(const Table& table) && { return set(owner, &table); }

private:
    template<class Member, class Content>
    Declared set(Member& member, Content content)
    {
        member = std::move(content);
        return *this;
    }
};

/// A column whose type is known only at run time. Write Column<T> where you can.
class Field
{
public:
    explicit Field(FieldDeclaration declaration);
    Field(const Field&) = delete;
    ~Field();

    const FieldDeclaration& declaration() const { return m_declaration; }
    const Relation& relation() const { return *m_declaration.relation; }
    const QString& name() const { return m_declaration.name; }
    Type type() const { return m_declaration.type; }
    int width() const { return m_declaration.width; }

    /// Position among the columns that its relation declares itself.
    int index() const { return m_index; }

    /// The value as this column would store it: a text cut to the width and without trailing
    /// blanks, a Decimal rounded to the places, null as the empty value.
    Value fitted(const Value& value) const;

private:
    FieldDeclaration m_declaration;
    int m_index;
};

template<class T>
class Column : public Field
{
public:
    using ValueType = T;

    Column(Declared<T> declaration) : Field(std::move(declaration)) {}
};

/// A column and what it is to become, in an insert or an update.
struct Assignment
{
    template<class T>
    Assignment(const Column<T>& column, const std::type_identity_t<Expr<T>>& expression)
        : field(&column)
        , term(expression)
    {}

    /// For code that learns its fields only at run time.
    static Assignment untyped(const Field& field, const Value& value);

    const Field* field;
    Term term;

private:
    Assignment(const Field* field, const Term& term) : field(field), term(term) {}
};
using Assignments = std::vector<Assignment>;

/// One step of the order of a cursor. Texts are in German order unless it says otherwise.
struct SortKey
{
    template<Operand A>
    SortKey(const A& operand) : term(operand)
    {}
    explicit SortKey(const Term& term) : term(term) {}

    Term term;
    bool isDescending = false;
    bool isBytewise = false;
};
using Order = std::vector<SortKey>;

SortKey descending(SortKey key);
SortKey bytewise(SortKey key);

/// The shape of rows: a Table, a View or a WorkTable.
class Relation
{
public:
    Relation(const Relation&) = delete;
    virtual ~Relation();

    const QString& name() const { return m_name; }

    /// The table that changes are written to: a table itself, a view's base table, or none.
    const Table* baseTable() const { return m_base; }

    /// A view has all columns of its base table first, then its own.
    std::vector<const Field*> fields() const;
    int fieldCount() const;
    /// By name, in any letter case.
    const Field* findField(const QString& name) const;
    bool has(const Field& field) const;
    /// Position of `field` in a row; a fault when the relation does not have it.
    int positionOf(const Field& field) const
    {
        // A table's own columns, also in a view on it, stand at their index.
        return &field.relation() == m_baseShape ? field.index() : positionOfOwn(field);
    }
    /// The field at a position of a row.
    const Field& fieldAt(int position) const;

    /// The integer by which a row is found again: the base table's key, else the first column.
    const Field& keyField() const;

    /// The order in which its rows are read; by key when empty.
    virtual Order order() const { return {}; }

    /// A column of the base table whose value this relation never reads: its rows hold "*" there
    /// where the table holds a text, and "" where it holds none. What is written to it is stored.
    bool withholds(const Field& field) const
    {
        return std::ranges::find(m_withheld, &field) != m_withheld.end();
    }
    /// It withholds a column: a relation of secrets, which no printout shows.
    bool withholdsAny() const { return !m_withheld.empty(); }

protected:
    Relation(QString name, const Table* base);

    template<class T>
    Declared<T> declare(const char* name, int width = 0, int places = Decimal::places)
    {
        return {declaration(name, typeOf<T>(), width, places)};
    }

private:
    friend class Field;
    friend class View;

    FieldDeclaration declaration(const char* name, Type type, int width, int places);
    int positionOfOwn(const Field& field) const;

    QString m_name;
    const Table* m_base;
    std::vector<const Field*> m_withheld;
    /// m_base as a relation, which this header cannot convert to.
    const Relation* m_baseShape;
    std::vector<const Field*> m_own;
};

/// A relation with columns of its own, as opposed to a view.
class PlainRelation : public Relation
{
protected:
    using Relation::Relation;

    /// `integer<Status>("status")` holds an enum.
    template<class T = int>
    Declared<T> integer(const char* name)
    {
        return declare<T>(name);
    }
    Declared<bool> flag(const char* name);
    Declared<Money> money(const char* name);
    Declared<Decimal> decimal(const char* name, int places);
    Declared<QString> text(const char* name, int width);
    Declared<QString> memo(const char* name);
    Declared<QDate> date(const char* name);
    Declared<QDateTime> dateTime(const char* name);
};

/// Rows that live only in a cursor. Its first column should be an integer that tells them apart.
class WorkTable : public PlainRelation
{
protected:
    explicit WorkTable(QString name) : PlainRelation(std::move(name), nullptr) {}
};

/// A stored table. Its first column is its key.
class Table : public PlainRelation
{
public:
    struct Index
    {
        std::vector<const Field*> fields;
        bool isUnique = false;
    };

    Place place() const { return m_place; }
    const Column<int>& keyColumn() const;
    const QString& keySequence() const { return m_sequence; }
    std::vector<Index> indexes() const;
    /// Whether the engine leaves its values unchecked, see takesValuesUnchecked().
    bool isUnchecked() const { return m_isUnchecked; }

protected:
    explicit Table(QString name, Place place = Place::Data);

    /// For a table of many wide rows that only the program writes, each with values that its
    /// fields have fitted: the embedded engine then neither checks each column's type nor that it
    /// holds a value, which costs it more than storing a row whose columns are mostly left at their
    /// defaults. What is stored, and read back, is the same.
    void takesValuesUnchecked() { m_isUnchecked = true; }

    /// A row that is inserted with key 0 gets the next number; no number is given out twice.
    /// Tables that name the same `sequence` share their numbers.
    Declared<int> key(const char* name, const char* sequence = nullptr);

    // Indexes over several columns, declared in the constructor's body.
    void index(std::vector<const Field*> fields);
    void unique(std::vector<const Field*> fields);

private:
    Place m_place;
    QString m_sequence;
    std::vector<Index> m_indexes;
    bool m_isUnchecked = false;
};

/// A named query whose parameters come from the workstation's selection:
///
///     struct Vfiplapos : View
///     {
///         Vfiplapos() : View("vfiplapos", fiplapos) {}
///         Column<QString> fmag = shown("fmag", db::fmag.titel);
///         Column<bool> marker = work<bool>("marker");
///         Select rows(const Selection& selection) const override;
///     };
///
/// Its rows also have every column of the base table: `row[db::fiplapos.betrag2]`.
class View : public Relation
{
public:
    /// Where the rows come from; the base table must take part under its own name. By default,
    /// the whole base table.
    virtual Select rows(const Selection& selection) const;

    Place place() const { return baseTable() ? baseTable()->place() : Place::Data; }

protected:
    View(QString name, const Table& base) : Relation(std::move(name), &base) {}

    /// A view that cannot be written to. It has only the columns that it declares.
    explicit View(QString name) : Relation(std::move(name), nullptr) {}

    /// A joined or computed column. It is never written back.
    template<Operand A>
    Declared<typename A::ValueType> shown(const char* name, const A& source)
    {
        auto declared = declare<typename A::ValueType>(name);
        declared.source = source;
        return declared;
    }

    /// A column that lives only in the cursor: never stored, never a change, never a conflict.
    template<class T>
    Declared<T> work(const char* name)
    {
        return declare<T>(name);
    }

    /// See Relation::withholds. A secret, such as a password's hash, then reaches no cursor.
    void withhold(const Column<QString>& column);
};

/// Every table, view and work table that this program has declared, in no particular order.
const std::vector<const Relation*>& allRelations();
const Relation* findRelation(const QString& name);
/// Sorted by name.
std::vector<const Table*> tablesIn(Place place);

/// The first `width` characters, without trailing blanks.
QString cutText(QString text, int width);

} // namespace fondara
