/*
 * Holds the steps that the record forms share, from placing the cursors through new, copy, save
 * and delete to closing, and some builders for their amount and year boxes. A save reaches
 * storeAlso() on one of two ways: from storeChanges() when the row was edited, or straight from
 * save() when it was not. refresh() and unload() write the key of the shown row to the id behind
 * selectedId, if the form has set one. unload() also ends the filter exemptions, since the cursors
 * live on after the form.
 */
#include "projects/ui/forms/record_form.h"

#include "framework/form_steps.h"
#include "framework/forms.h"
#include "projects/tables/project_views.h"

#include <QLayout>

namespace fondara {

bool RecordForm::showProject()
{
    Cursor& projects = app().workspace().open(db::projektev);
    // Asked before showRow(), while the filter still hides the row. The flag is only ever added
    // to, because a later call may find the row already exempted, and unload() must still end that
    // exemption.
    m_revealsProject |= projects.positionOfKey(app().nProjektId) < 0;
    const bool found = showRow(projects, app().nProjektId);
    return found || app().report(Outcome(conflict("Das Projekt wurde nicht gefunden!")));
}

bool RecordForm::showSection()
{
    if (!showProject())
        return false;
    Cursor& sections = app().workspace().open(db::vbgbma);
    sections.requeryInPlace();
    // With nBaId at 0 no particular section is wanted and the current row will do; with 7, row 7
    // itself must be found.
    const bool found = app().nBaId > 0 ? showRow(sections, app().nBaId) : sections.hasRow();
    return found || app().report(Outcome(conflict("Der Bauabschnitt wurde nicht gefunden!")));
}

// Applies to an existing row that may be edited. For a new row newRecord() sets the focus.
void RecordForm::activate()
{
    if (lFormStart() && !lNeu && !viewModus)
        focus(firstFocus);
    EditForm::activate();
}

void RecordForm::refresh()
{
    EditForm::refresh();
    if (selectedId && tabelle())
        *selectedId = rows().key();
}

bool RecordForm::newRecord()
{
    // Taken before startRow() moves the cursor to the new row, and kept only once that has
    // succeeded, so a refused start leaves the earlier value alone.
    const int shown = rows().key();
    if (!mayStartRow() || !startRow())
        return false;
    m_keyBeforeNew = shown;
    refresh();
    focus(focusSetzenAuf);
    return true;
}

void RecordForm::copy()
{
    if (!mayStartRow() || !rows().hasRow())
        return;
    // Held here because newRecord() moves the cursor; read later, the current row would be the new
    // one with its defaults.
    const Row source = rows().row();
    if (!newRecord())
        return;
    std::vector<const Field*> own = notCopied();
    // The key joins the fields left out, or the copy would take over the identity of its source.
    // The fields left out keep the defaults that startRow() gave them.
    own.push_back(&source.relation().keyField());
    for (const Field* field : source.relation().fields()) {
        if (std::ranges::find(own, field) == own.end())
            rows().setValueAt(rows().position(), *field, source.value(*field));
    }
    refresh();
}

bool RecordForm::save()
{
    if (!commitInput() || !checkComplete())
        return false;
    // Without a row there is nothing to store, and the save counts as done.
    if (!rows().hasRow())
        return true;
    const Row shown = rows().row();
    // An unedited row has no changes to store, yet storeAlso() must still run, so it gets a
    // write() of its own with the shown row as the state before.
    const bool saved = iSetState() == EditState::None
                           ? write([&] { return storeAlso(shown), Outcome(); })
                           : EditForm::save();
    // What was entered may take the row out of the caller's list, but not out of this form.
    if (showRow(rows(), shown.key()) && saved)
        rows().refreshRow(shown.key());
    refresh();
    return saved;
}

Outcome RecordForm::storeChanges(Cursor::Overwrite overwrite)
{
    // Read before the base class stores, because afterwards the old values would be gone and
    // storeAlso() needs them. A failed store skips it.
    const Row before = rows().storedRow();
    const Outcome stored = EditForm::storeChanges(overwrite);
    if (stored)
        storeAlso(before);
    return stored;
}

bool RecordForm::deleteRecord(bool mitMeldung)
{
    // For a new row this is the row shown before it: start a new one while 12 is shown, and
    // iLastId becomes 12. For an existing row it is 0.
    iLastId = isNew() ? m_keyBeforeNew : 0;
    return EditForm::deleteRecord(mitMeldung);
}

void RecordForm::unload()
{
    if (selectedId)
        *selectedId = rows().key();
    rows().exemptFromFilter(0);
    if (m_revealsProject)
        app().workspace().open(db::projektev).exemptFromFilter(0);
}

Item totalsGroup(const QString& heading, Cursor& rows, const db::TotalsTable& table,
                 QWidget& planned, QWidget& actual)
{
    // The box evaluates this on the current row whenever it asks. The amount is captured by value
    // but the cursor by reference, so the cursor must outlive the box.
    const auto open = [&rows, amount = table.offen()] {
        return amount.evaluate(rows.row()).as<Money>();
    };
    const auto column = [](const char* caption, QWidget& box) {
        box.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        Label& heading = label(caption);
        heading.setAlignment(Qt::AlignRight);
        heading.setIndent(3);
        heading.describe(&box);
        const VBox both{heading, box};
        both.layout()->setSpacing(2);
        return weighted(1, both);
    };
    return Group{
        heading,
        HBox{
            column("Sollkosten", planned),
            column("Istkosten", actual),
            column("res. + genehmigt",
                   whgBox("txtBetrag3", table.genehmigt, masks::amount).readOnly()),
            column("korrigiert", whgBox("txtBetrag4", table.korrigiert, masks::amount).readOnly()),
            column("gebucht", whgBox("txtBetrag5", table.gebucht, masks::amount).readOnly()),
            column("offen", whgBox("txtBetrag6", open, masks::amount)),
        }};
}

InputBox& yearBox(const QString& name, const Column<int>& year)
{
    return numBox(name, year, masks::year.blankWhenZero());
}

Item yearSpan(QWidget& first, QWidget& last)
{
    return HBox{first, "-", last, stretch};
}

Item financingYears(const db::TotalsTable& table)
{
    return yearSpan(yearBox("txtIfJStart", table.fijstart).readOnly(),
                    yearBox("txtFijEnde", table.fijende).readOnly());
}

Item untabbedMemo(const Column<QString>& info)
{
    MemoBox& memo = memoBox("edtInfo", info);
    // Qt::ClickFocus does not include focus by tab, but the mouse still reaches the text.
    memo.setFocusPolicy(Qt::ClickFocus);
    return memo;
}

} // namespace fondara
