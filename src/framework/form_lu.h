#pragma once

#include "framework/dbf_steuer.h"

namespace fondara {

/// A data form: a window with a record controller, which asks the save question whenever the
/// clerk moves to another row, leaves the window or closes it.
class FormLu : public BaseForm, public DbfSteuer
{
public:
    FormLu(Desk& desk, const QString& name, const QString& caption);

    /// Normally a refresh puts a table that has lost its current row on its last row.
    bool toleratesNoRow = false;

    bool checkData(bool frage = true) override;
    /// Refuses while a required control is empty.
    bool save() override;
    void refresh() override;

    /// The first required control that is empty; null when all are filled.
    Control* firstMissing() const;
    /// False, with a message and the focus on the first gap, while a required control is empty.
    bool checkComplete();

    /// Whether the current row is the first and whether it is the last of the controller's table;
    /// both for a single row, neither without a current row.
    std::array<bool, 2> aStatus() const;

    Cursor* defaultCursor() const override { return tabelle(); }
    void noteEdited(Cursor& cursor) override { alsoEdits(cursor); }

protected:
    void activate() override;
    bool deactivate() override { return askOnLeaving(); }
    bool queryUnload() override { return askOnLeaving(); }

    /// The save question, which for a new row is asked whatever the user's rights.
    bool askOnLeaving();

private:
    bool askToSave();
    bool settle(bool keep);
};

} // namespace fondara
