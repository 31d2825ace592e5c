#pragma once

#include "framework/edit_form.h"
#include "framework/layout.h"
#include "projects/tables/projects.h"

namespace fondara {

class InputBox;

/// What the forms of a project, a section, a cost position and an invoice have in common.
class RecordForm : public EditForm
{
public:
    bool newRecord() override;
    void copy() override;
    bool save() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void refresh() override;

protected:
    using EditForm::EditForm;

    Cursor& rows() const { return *tabelle(); }

    /// Puts the shared cursors on the project `nProjektId`, or also on the section `nBaId`.
    bool showProject();
    bool showSection();

    /// Stores the new row with its defaults and makes it the unconfirmed one.
    virtual bool startRow() { return EditForm::newRecord(); }
    /// What belongs to every save, inside its transaction. `before` is the row as it was stored.
    virtual void storeAlso(const Row& /*before*/) {}
    /// The fields that a copy does not take over, because they follow from other records.
    virtual std::vector<const Field*> notCopied() const { return {}; }

    void activate() override;
    void unload() override;
    Outcome storeChanges(Cursor::Overwrite overwrite) override;

    /// The id of the selection that follows the shown row, if any.
    int* selectedId = nullptr;
    /// The control in which the clerk starts on an existing row.
    QString firstFocus;

private:
    int m_keyBeforeNew = 0;
    bool m_revealsProject = false; ///< which the filter of the project list hides
};

/// The six amounts of a project or section. The first two are the form's own boxes.
Item totalsGroup(const QString& heading, Cursor& rows, const db::TotalsTable& table,
                 QWidget& planned, QWidget& actual);
/// Blank while no year is known.
InputBox& yearBox(const QString& name, const Column<int>& year);
/// Two years with a dash between them.
Item yearSpan(QWidget& first, QWidget& last);
/// The years of the financing, which only the sums write.
Item financingYears(const db::TotalsTable& table);
/// The info text, which the tab key passes over.
Item untabbedMemo(const Column<QString>& info);

} // namespace fondara
