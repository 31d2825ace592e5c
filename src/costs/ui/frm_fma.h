#pragma once

#include "framework/form_lu.h"

namespace fondara {

class FrmKf;
class MyTree;

/// The account picker of the statement form ("Finanzierungsmittelarten"): the years, the tree of
/// accounts and their balances. It belongs to the statement form, which shows and hides it; the
/// toolbar's actions on it are the statement form's.
class FrmFma : public FormLu
{
public:
    FrmFma(Desk& desk, FrmKf& statement);

    /// The profile chosen in the tree, 0 unless a profile is.
    int chosenProfile() const;
    /// The year of the current balance row, else the first year of the range.
    int chosenYear() const;
    /// Puts the tree and the balances on the profile and the year of a position.
    void follow(int kpId, int year);
    /// The range of the year lists, and the balances for it.
    void showFromYears();

    bool newRecord() override;
    void copy() override {}
    bool save() override;
    void revert(bool mitMeldung = true) override;
    bool deleteRecord(bool mitMeldung = true) override;
    void print() override;
    void exportData() override;
    bool first() override;
    bool prev() override;
    bool next() override;
    bool last() override;

private:
    void activate() override;
    bool deactivate() override { return true; }
    bool queryUnload() override { return false; }
    void makeFmaFilter();

    FrmKf& m_statement;
    Cursor& m_balances;
    MyTree* m_tree = nullptr;
};

} // namespace fondara
