/*
 * Reads the text of a layout expression into a tree of Node by recursive descent.
 * parseExpression() runs one Parser over one text; parse() starts at the loosest operator and each
 * level calls the next tighter one: or, and, not, comparison, sum, product, minus sign, and last a
 * value, name, call or parenthesis, which leads back to the top. The levels share the position
 * m_at, which marks how far the text has been read, and the nesting count m_depth. Names are
 * checked while they are read, and a fault ends the reading with a LayoutError from fail().
 */
#include "office/report/expression_tree.h"

#include "base/mask.h"

#include <map>

namespace fondara::report {

namespace {

/// Deeper nesting than this is no layout a person wrote.
constexpr int maxDepth = 64;

class Parser
{
public:
    Parser(const QString& text, const Names& names) : m_text(text), m_names(names) {}

    // Null stands for an empty or blank text. Whatever is left after a full expression is a fault:
    // in "1 2" the 2 remains, and the message gives position 3.
    std::unique_ptr<Node> parse()
    {
        skipBlanks();
        if (m_at == m_text.size())
            return nullptr;
        auto root = disjunction();
        skipBlanks();
        if (m_at != m_text.size())
            fail("unerwartetes Zeichen");
        return root;
    }

private:
    // The position in the message counts from 1 and refers to the whole text, even where the
    // quoted text is cut to 200 characters. It is taken from m_at, so a caller that wants to point
    // at the start of a name sets m_at back first.
    [[noreturn]] void fail(const QString& what) const
    {
        throw LayoutError(QString("Fehler im Ausdruck »%1« an Stelle %2: %3")
                              .arg(m_text.left(200))
                              .arg(m_at + 1)
                              .arg(what)
                              .toStdString());
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    // Moves past `symbol` if it comes next. Blanks are skipped even when it does not, so a failed
    // attempt may still move m_at.
    bool take(QLatin1String symbol)
    {
        skipBlanks();
        if (!QStringView(m_text).sliced(m_at).startsWith(symbol))
            return false;
        m_at += symbol.size();
        return true;
    }

    /// A word such as "and", not the beginning of a longer name.
    bool takeWord(const char* word)
    {
        skipBlanks();
        const QStringView rest = QStringView(m_text).sliced(m_at);
        const int length = int(qstrlen(word));
        if (!rest.startsWith(QLatin1String(word), Qt::CaseInsensitive)
            || (rest.size() > length && (rest[length].isLetterOrNumber() || rest[length] == '_')))
            return false;
        m_at += length;
        return true;
    }

    std::unique_ptr<Node> make(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b = {})
    {
        auto node = std::make_unique<Node>();
        node->op = op;
        node->children.push_back(std::move(a));
        if (b)
            node->children.push_back(std::move(b));
        return node;
    }

    /// Makes `node` a chain of `op`, so that a long run of terms is one flat node rather than a
    /// tree as deep as it is long, which evaluating and freeing would recurse through.
    static Node& chainOf(std::unique_ptr<Node>& node, Op op)
    {
        // A node that already is a chain of `op` is extended, even if it came out of parentheses:
        // "(a or b) or c" gives one Or with three children.
        if (node->op != op) {
            auto chain = std::make_unique<Node>();
            chain->op = op;
            chain->children.push_back(std::move(node));
            node = std::move(chain);
        }
        return *node;
    }

    // Holds one level of nesting for as long as it lives, so that hostile or broken depth ends in
    // a LayoutError rather than an exhausted stack. The outermost disjunction() takes level 1 and
    // each parenthesis one more: 63 nested parentheses reach 64 and pass, one more fails.
    struct Deeper
    {
        explicit Deeper(Parser& parser) : parser(parser)
        {
            if (++parser.m_depth > maxDepth)
                parser.fail("zu tief verschachtelt");
        }
        ~Deeper() { --parser.m_depth; }
        Parser& parser;
    };

    std::unique_ptr<Node> disjunction()
    {
        const Deeper deeper(*this);
        auto node = conjunction();
        while (takeWord("or")) {
            auto next = conjunction();
            chainOf(node, Op::Or).children.push_back(std::move(next));
        }
        return node;
    }

    std::unique_ptr<Node> conjunction()
    {
        auto node = negation();
        while (takeWord("and")) {
            auto next = negation();
            chainOf(node, Op::And).children.push_back(std::move(next));
        }
        return node;
    }

    // Binds looser than a comparison: "not a = b" negates the result of "a = b".
    std::unique_ptr<Node> negation()
    {
        if (takeWord("not")) {
            const Deeper deeper(*this);
            return make(Op::Not, negation());
        }
        return comparison();
    }

    // Takes at most one operator. In "a < b < c" the second "<" is left over, and parse() reports
    // it.
    std::unique_ptr<Node> comparison()
    {
        auto node = sum();
        // The first match wins, so the longer symbols must stand before their beginnings: were "<"
        // tried before "<=", the "=" would be left for sum(), which cannot start with it.
        static const std::pair<const char*, Op> operators[] = {
            {"<>", Op::Unequal},      {"!=", Op::Unequal}, {"<=", Op::LessEqual},
            {">=", Op::GreaterEqual}, {"==", Op::Equal},   {"=", Op::Equal},
            {"<", Op::Less},          {">", Op::Greater}};
        for (const auto& [symbol, op] : operators) {
            if (take(QLatin1String(symbol)))
                return make(op, std::move(node), sum());
        }
        return node;
    }

    std::unique_ptr<Node> sum()
    {
        auto node = product();
        while (const std::optional<Step> step = takeStep({{"+", Step::Add}, {"-", Step::Subtract}}))
            extend(node, *step, product());
        return node;
    }

    std::unique_ptr<Node> product()
    {
        auto node = unary();
        while (const std::optional<Step> step =
                   takeStep({{"*", Step::Multiply}, {"/", Step::Divide}}))
            extend(node, *step, unary());
        return node;
    }

    std::optional<Step> takeStep(std::initializer_list<std::pair<const char*, Step>> steps)
    {
        for (const auto& [symbol, step] : steps) {
            if (take(QLatin1String(symbol)))
                return step;
        }
        return std::nullopt;
    }

    // Adds a step and a child together, which keeps the steps one fewer than the children. A chain
    // can mix both kinds of operator: "2 * 3 + 4" becomes the children 2, 3, 4 with Multiply, Add,
    // which is right only because steps apply strictly from the left. In "2 + 3 * 4" the product
    // is a chain of its own and the second child of the sum.
    static void extend(std::unique_ptr<Node>& node, Step step, std::unique_ptr<Node> next)
    {
        Node& chain = chainOf(node, Op::Arithmetic);
        chain.steps.push_back(step);
        chain.children.push_back(std::move(next));
    }

    // The sign binds tighter than "*" and "/": "-a * b" multiplies the negated a. It calls itself
    // for "--a", so each sign counts as a level of nesting.
    std::unique_ptr<Node> unary()
    {
        if (take(QLatin1String("-"))) {
            const Deeper deeper(*this);
            return make(Op::Negate, unary());
        }
        return primary();
    }

    std::unique_ptr<Node> primary()
    {
        skipBlanks();
        if (m_at == m_text.size())
            fail("Ausdruck unvollständig");
        const QChar c = m_text[m_at];
        if (c == '(') {
            ++m_at;
            // Parentheses leave no node of their own; the shape of the tree alone keeps their
            // grouping.
            auto inner = disjunction();
            if (!take(QLatin1String(")")))
                fail("\")\" fehlt");
            return inner;
        }
        if (c == '"' || c == '\'')
            return text(c);
        if (c.isDigit())
            return number();
        if (c.isLetter() || c == '_')
            return name();
        fail("unerwartetes Zeichen");
    }

    std::unique_ptr<Node> literal(Value value)
    {
        auto node = std::make_unique<Node>();
        node->value = std::move(value);
        return node;
    }

    // There is no escape sign: a text ends at the next quote of the kind that opened it, and may
    // hold the other kind. When none follows, m_at still stands on the opening quote, and the
    // message points there.
    std::unique_ptr<Node> text(QChar quote)
    {
        const qsizetype end = m_text.indexOf(quote, m_at + 1);
        if (end < 0)
            fail("Anführungszeichen nicht geschlossen");
        QString content = m_text.mid(m_at + 1, end - m_at - 1);
        m_at = end + 1;
        return literal(std::move(content));
    }

    std::unique_ptr<Node> number()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == '.'))
            ++m_at;
        const QString digits = m_text.mid(start, m_at - start);
        // Expressions write a decimal point, but the mask is given a comma in its place. The loop
        // above also accepts "1.2.3", which the count of points turns away.
        const auto parsed = Mask("999999999999.999999").parse(QString(digits).replace('.', ','));
        if (!parsed || digits.count('.') > 1)
            fail("keine Zahl");
        // Only a number without a point becomes a whole number: "12" does, while "12.0" stays a
        // decimal.
        if (!digits.contains('.'))
            return literal(fromWide(parsed->roundedUnits()));
        return literal(*parsed);
    }

    // Decides in a fixed order: true or false, a function if a parenthesis follows, a column of
    // another cursor if a point follows, a printed column, then a variable. A column thus hides a
    // variable of the same name.
    std::unique_ptr<Node> name()
    {
        const qsizetype start = m_at;
        const auto isNameChar = [&] {
            return m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == '_');
        };
        while (isNameChar())
            ++m_at;
        const QString first = m_text.mid(start, m_at - start);
        if (first.compare("true", Qt::CaseInsensitive) == 0)
            return literal(true);
        if (first.compare("false", Qt::CaseInsensitive) == 0)
            return literal(false);
        if (take(QLatin1String("(")))
            return call(first);
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            const qsizetype dot = m_at++;
            const qsizetype second = m_at;
            while (isNameChar())
                ++m_at;
            const QString column = m_text.mid(second, m_at - second);
            if (column.isEmpty() || !m_names.isOther(first, column)) {
                // Back to the point, so that the message does not give the end of the name.
                m_at = dot;
                fail("unbekanntes Feld " + first + "." + column);
            }
            auto node = std::make_unique<Node>();
            node->op = Op::Other;
            node->name = first;
            node->field = column;
            return node;
        }
        auto node = std::make_unique<Node>();
        if (const int column = m_names.column(first); column >= 0) {
            node->op = Op::Column;
            node->column = column;
        } else if (m_names.isVariable(first)) {
            node->op = Op::Variable;
            node->name = first;
        } else {
            m_at = start;
            fail("unbekanntes Feld " + first);
        }
        return node;
    }

    std::unique_ptr<Node> call(const QString& function)
    {
        // The fewest and the most arguments of each function, under its name in lower case. A new
        // function needs an entry here to be read at all.
        static const std::map<QString, std::pair<int, int>> arities = {
            {"sum", {1, 1}},   {"count", {0, 1}}, {"iif", {3, 3}},   {"format", {2, 2}},
            {"str", {1, 1}},   {"trim", {1, 1}},  {"upper", {1, 1}}, {"left", {2, 2}},
            {"right", {2, 2}}, {"len", {1, 1}},   {"year", {1, 1}},  {"month", {1, 1}},
            {"day", {1, 1}},   {"empty", {1, 1}}, {"nvl", {2, 2}},   {"abs", {1, 1}},
            {"round", {2, 2}}};
        const QString lower = function.toLower();
        const auto arity = arities.find(lower);
        if (arity == arities.end())
            fail("unbekannte Funktion " + function);

        auto node = std::make_unique<Node>();
        // The aggregates get operators of their own; the other functions share Op::Call and are
        // told apart by the name in lower case.
        node->op = lower == "sum" ? Op::Sum : lower == "count" ? Op::Count : Op::Call;
        node->name = lower;
        // A call counts as one level, and each argument's disjunction() as another while it is
        // read, so nested calls use up the depth twice as fast as parentheses.
        const Deeper deeper(*this);
        if (!take(QLatin1String(")"))) {
            do
                node->children.push_back(disjunction());
            while (take(QLatin1String(",")));
            if (!take(QLatin1String(")")))
                fail("\")\" fehlt");
        }
        // An empty list such as in "count()" has passed the reading above; only this check turns
        // "sum()" away.
        const int count = int(node->children.size());
        if (count < arity->second.first || count > arity->second.second)
            fail("falsche Zahl von Argumenten für " + function);
        return node;
    }

    // Both are references, so the text and the names must outlive the Parser.
    const QString& m_text;
    const Names& m_names;
    qsizetype m_at = 0;
    int m_depth = 0;
};

} // namespace

std::unique_ptr<Node> parseExpression(const QString& text, const Names& names)
{
    return Parser(text, names).parse();
}

} // namespace fondara::report
