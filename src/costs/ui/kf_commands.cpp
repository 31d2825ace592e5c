// The record actions of the statement form: they work on the statement as a whole.

#include "base/clock.h"
#include "costs/logic/statement_booking.h"
#include "costs/logic/statement_entries.h"
#include "costs/logic/statement_letter.h"
#include "costs/tables/statements.h"
#include "costs/ui/frm_fma.h"
#include "costs/ui/kf_form.h"
#include "desktop/launch.h"
#include "framework/controls/page_frame.h"
#include "framework/grid/grid.h"

namespace fondara {

using namespace db;

// An inner page counts only while the outer frame is on its first page. newRecord and deleteRecord
// rely on this before they touch a position.
bool FrmKf::isOn(InnerPage page) const
{
    return m_pages->activePage() == 1 && m_inner->activePage() == page;
}

void FrmKf::showPicker(bool shown)
{
    // Stays false until activate has created the picker.
    m_isPickerShown = shown && m_picker;
    if (!m_picker)
        return;
    // Year range and balances are renewed before the picker appears, so that it never opens on old
    // figures.
    if (shown)
        m_picker->showFromYears();
    desk().setFormVisible(*m_picker, shown);
    if (!shown)
        desk().activate(*this);
    refresh();
}

// Taken from the cursor, so the letter also gets marks and texts that have not been saved with
// cmdSpeichern.
std::vector<Row> FrmKf::distribution() const
{
    return m_kfverteiler.rows();
}

/// The head of a draft, with what the clerk has typed into it, and its figures.
bool FrmKf::storeHead()
{
    // True here means that there is nothing to store: the statement is valid, or its row is not in
    // kf.
    if (!isDraft() || !app().data().find(kf, m_work.kfId))
        return true;
    if (!commitInput())
        return false;
    // Summed from the working rows in m_work, not read back from the database.
    const HeadFigures head = figures();
    const bool stored = write([&]() -> Outcome {
        // A failed store ends the write here, so no figures are stored for a head that was
        // refused.
        if (const Outcome changes = m_statements.store(Cursor::Overwrite::Yes); !changes)
            return changes;
        storeHeadFigures(app().data(), m_work.kfId, head);
        return {};
    });
    m_statements.requery();
    m_statements.locateKey(m_work.kfId);
    return stored;
}

// False when the clerk says no, when open input cannot be committed or when the booking fails.
bool FrmKf::book()
{
    if (!isDraft()
        || app().msgBox("Soll die Kostenfeststellung gültig gebucht werden?",
                        box::yesNo | box::question, "KF - Buchungsabfrage")
               != Answer::Yes)
        return false;
    if (!commitInput())
        return false;
    // Booking works on a copy. If it fails, m_work still holds the draft as it was.
    StatementWork work = m_work;
    const HeadFigures head = figures();
    const bool booked = write(
        [&]() -> Outcome {
            if (const Outcome changes = m_statements.store(Cursor::Overwrite::Yes); !changes)
                return changes;
            return bookStatement(app().data(), work, head);
        },
        "Es wurde nichts gebucht. Die Kostenfeststellung ist weiterhin ein Entwurf.");
    // Runs after a failed booking too, so that the cursor is on this statement in both cases.
    m_statements.requery();
    m_statements.locateKey(m_work.kfId);
    if (!booked)
        return false;
    m_work = std::move(work);
    m_sections.requeryInPlace();
    app().workspace().reopen(kf_posv);
    m_kfbalst.assign(m_work.sections);
    m_projfpp.assign(m_work.positions);
    refresh();
    return true;
}

// The result tells whether the draft was saved. Booking is offered afterwards, and answering No to
// it still gives true.
bool FrmKf::save()
{
    if (!isDraft()) {
        app().notice("Speichern ist nicht mehr möglich, da KF schon gültig ist!");
        return false;
    }
    if (!FormLu::save())
        return false;
    book();
    return true;
}

void FrmKf::revert(bool)
{
    if (!isDraft()
        || app().msgBox("Änderungen verwerfen?", box::yesNo | box::question, "Kostenfeststellung")
               != Answer::Yes)
        return;
    // The head's entries are dropped, not stored; the positions stay as they are.
    discardInput();
    m_statements.revert();
    write([this] {
        positioniereKf(app().data(), m_work.kfId, m_work.sections);
        return Outcome();
    });
    m_statements.requery();
    m_statements.locateKey(m_work.kfId);
    refresh();
}

// Does one of two things: in a draft it adds a follow-up position for the account chosen in the
// picker, on a valid statement it starts a follow-up statement.
bool FrmKf::newRecord()
{
    if (isDraft()) {
        // The comma operator shows the message first and then yields false as the result.
        if (!isOn(Positions))
            return app().msgBox("Bitte vorher auf die Finanzierungsseite wechseln!"), false;
        if (!m_picker || m_picker->chosenProfile() == 0)
            return app().msgBox("Für die Neuanlage bitte vorher das gewünschte Finanzierungskonto "
                                "auswählen!"),
                   false;
        // Null when there are no positions. It points into the cursor, so it must not be used once
        // showWork has assigned new rows.
        const Row* current = m_projfpp.hasRow() ? &m_projfpp.row() : nullptr;
        const Result<int> added = addFollowUpPosition(
            app().data(), m_work, m_picker->chosenProfile(), m_picker->chosenYear(), current);
        if (!app().report(added))
            return false;
        showWork();
        // showWork returns to the row that was current before, so the new one has to be located
        // after it.
        m_projfpp.locate(projfpp.row_id == *added);
        refresh();
        return true;
    }
    if (!closingQuestion())
        return false;
    Result<StatementWork> followUp = Result<StatementWork>(StatementWork{});
    // The failure is passed on as the outcome of the write, so the form keeps its present
    // statement and load is not reached.
    if (!write([&]() -> Outcome {
            followUp = newFollowUpStatement(app().data(), app().nProjektId, m_work.kfId);
            return followUp ? Outcome() : Outcome(followUp.failure());
        }))
        return false;
    load(*followUp, true);
    refresh();
    return true;
}

// In a draft this removes a new follow-up position, otherwise the whole valid statement.
// mitMeldung matters only for the latter.
bool FrmKf::deleteRecord(bool mitMeldung)
{
    if (isDraft()) {
        if (!isOn(Positions) || !m_projfpp.hasRow())
            return false;
        if (!m_projfpp[projfpp.new_]) {
            app().msgBox("Orginal Finanzierungspositionen können nicht gelöscht werden!");
            return false;
        }
        // The cursor only mirrors m_work.positions. The row must be erased there, or showWork
        // would bring it back.
        const int rowId = m_projfpp[projfpp.row_id];
        std::erase_if(m_work.positions,
                      [rowId](const Row& row) { return row[projfpp.row_id] == rowId; });
        showWork();
        refresh();
        return true;
    }
    if (mitMeldung
        && app().msgBox("Möchten Sie diesen Datensatz Löschen?", box::yesNo | box::question,
                        "Achtung!")
               != Answer::Yes)
        return false;
    if (!write([this] { return deleteValidStatement(app().data(), m_work.kfId); }))
        return false;
    // No statement is current now; the section list stays as it was.
    m_work.kfId = 0;
    m_work.positions.clear();
    app().nKfId = 0;
    m_statements.requery();
    // Leaves the form without a current row, which the constructor permits with toleratesNoRow.
    m_statements.movePastLast();
    m_sections.requeryInPlace();
    app().workspace().reopen(kf_baumav);
    m_projfpp.assign({});
    refresh();
    return true;
}

void FrmKf::print()
{
    storeHead();
    FormLu::print();
    m_statements.locateKey(app().nKfId);
}

void FrmKf::exportData()
{
    app().lCopy = true;
    storeHead();
    // Gets the form's working rows, thus also positions that are not booked yet.
    const Result<QString> letter = writeStatementLetter(
        app().data(), {m_work.kfId, m_work.sections, m_work.positions, distribution()},
        app().pfad(Pfad::Reports), app().pfad(Pfad::Local));
    if (!letter) {
        app().notice(letter.message());
        return;
    }
    app().report(desktop::openFile(*letter));
}

void FrmKf::dmm()
{
    BaseForm::dmm();
}

/// The question of closing, before the form turns to another statement. False keeps it.
bool FrmKf::closingQuestion()
{
    if (!commitInput())
        return false;
    // The result is not needed, as queryUnload always returns true. Only input that cannot be
    // committed keeps the form where it is.
    queryUnload();
    storeHead();
    return true;
}

/// The statement moved to becomes the one that the form works on, with all its working rows.
bool FrmKf::moveTo(const std::function<bool(Cursor&)>& step)
{
    if (m_statements.isEmpty() || !closingQuestion())
        return false;
    // After a deletion kfId is 0 and is not found, so the step starts from the first statement.
    if (!m_statements.locateKey(m_work.kfId))
        m_statements.first();
    const int before = m_statements.key();
    step(m_statements);
    const int target = m_statements.key();
    // Nothing to load if the step did not move. The second test covers the time after a deletion:
    // if first() stays on key 7 while kfId is 0, statement 7 is still opened.
    if (target == before && m_work.kfId == target)
        return refresh(), true;
    const Result<StatementWork> opened = openStatement(app().data(), app().nProjektId, target);
    if (!app().report(opened))
        return false;
    load(*opened);
    refresh();
    return true;
}

bool FrmKf::first()
{
    return moveTo([](Cursor& c) { return c.first(); });
}

bool FrmKf::prev()
{
    // At position 0 the step only reports the start; moveTo then finds the key unchanged.
    return moveTo([this](Cursor& c) {
        if (c.position() > 0)
            return c.previous();
        app().msgBox("Datenzeiger Anfang");
        return false;
    });
}

bool FrmKf::next()
{
    // Positions count from 0: of three statements, 0 and 1 can move on, and 2 gives the message.
    return moveTo([this](Cursor& c) {
        if (c.position() < c.count() - 1)
            return c.next();
        app().msgBox("Datenzeiger Ende!");
        return false;
    });
}

bool FrmKf::last()
{
    return moveTo([](Cursor& c) { return c.last(); });
}

} // namespace fondara
