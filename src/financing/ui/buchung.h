#pragma once

#include "financing/tables/bookings.h"
#include "framework/edit_form.h"
#include "framework/layout.h"

namespace fondara {

class OptionGroup;

/// Books payouts, corrections and repayments on a position of an approved plan, or shows the
/// current row of one of the two logs. The totals above the position follow when it closes.
class Buchung : public EditForm
{
public:
    // The statuses to open it with, besides `viewOnly`, which is `accountLog` for viewing.
    static constexpr int sectionLog = 1;  ///< the current row of `bpabschnitt`
    static constexpr int newBooking = 2;  ///< on the current row of `vfiplapos`
    static constexpr int accountLog = 10; ///< the current row of `bpktoprofilv`

    Buchung(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    void copy() override;
    bool save() override;
    /// Discards a new booking, and cancels any other.
    bool deleteRecord(bool mitMeldung = true) override;
    void print() override;
    bool printRights() override { return false; }
    void refresh() override;

private:
    bool showsAccountLog() const { return nStatus >= accountLog; }
    Cursor& rows() const { return *tabelle(); }
    Buchungsart kind() const { return rows()[m_log.art_id]; }
    Money available() const;

    bool init() override;
    void activate() override;
    void followRow();
    bool queryUnload() override;
    void unload() override;

    Outcome storeChanges(Cursor::Overwrite overwrite) override;
    void readPosition(int positionId);
    void limitAmount();
    void kindChosen();
    bool cancel();

    // In buchung_layout.cpp.
    void layOut();
    Item kindButtons();
    Item entries();
    std::vector<Item> target();
    void showKindButtons();

    const db::BookingLog& m_log;
    int m_openedOn = 0;           ///< the position that was current then
    Row m_position{db::fiplapos}; ///< of the new booking
    std::set<int> m_touched;      ///< the positions whose totals are due
    bool m_isPayable = true;
    QString m_payoutText;
    std::vector<const Relation*> m_ownViews; ///< opened only for this form
    OptionGroup* m_kinds = nullptr;
    Subscription m_moves;
};

} // namespace fondara
