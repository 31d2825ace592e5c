#pragma once

#include "store/cursor.h"

namespace fondara {

class App;
class Desk;

struct Choice
{
    QString text;
    Value value;

    bool operator==(const Choice&) const = default;
};

/// The entries of a drop-down list, in a form or in a grid.
class Choices
{
public:
    /// A fixed list; its texts are translated.
    Choices(std::initializer_list<Choice> fixed);
    /// Asked on every refresh, so it must not read a store.
    explicit Choices(std::function<std::vector<Choice>()> computed);
    /// The rows of the shared cursor on `lookup`: it shows `titel` or `bezeich_sb` and gives the
    /// key. The cursor is read anew when the list gets the focus, and follows the choice.
    Choices(const Relation& lookup, const QString& alias = {});

    Choices showing(const Term& text) &&;
    Choices giving(const Field& value) &&;
    Choices where(const Predicate& condition) &&;
    /// A first entry that stands for none.
    Choices orNone(const QString& text = {}) &&;
    /// A right click opens the library editor under this caption.
    Choices library(const QString& caption = "Bibliothek") &&;

    std::vector<Choice> entries(App& app) const;
    QString textOf(App& app, const Value& value) const;
    /// Null for a list that is no lookup.
    Cursor* cursor(App& app) const;
    void reread(App& app) const;
    /// Puts the lookup's cursor on the chosen row.
    void follow(App& app, const Value& value) const;

    bool hasLibrary() const { return m_lookup && !m_libraryCaption.isEmpty(); }
    void openLibrary(Desk& desk, const Value& value) const;

private:
    std::vector<Choice> m_fixed;
    std::function<std::vector<Choice>()> m_computed;
    const Relation* m_lookup = nullptr;
    QString m_alias;
    Term m_text;
    const Field* m_value = nullptr;
    Predicate m_where;
    std::optional<QString> m_none;
    QString m_libraryCaption;
};

} // namespace fondara
