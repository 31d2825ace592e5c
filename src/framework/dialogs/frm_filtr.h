#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Puts a filter together from field, condition and value. It is opened with the alias of an open
/// cursor, and hands back a text for loadPredicate, which is empty for no filter.
class FrmFiltr : public BaseForm
{
public:
    FrmFiltr(Desk& desk, const Arguments& arguments);

private:
    bool init() override { return !m_fields.empty(); }
    void addCondition();
    void clearAll();
    Predicate onText(const Field& field, const QString& upper) const;

    const Cursor* m_rows;
    std::vector<const Field*> m_fields;
    int m_field = 0;
    Operator m_operator = Operator::Equal;
    QString m_value;
    std::vector<Predicate> m_conditions;
    QStringList m_shown;
};

} // namespace fondara
