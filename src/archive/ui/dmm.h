#pragma once

#include "framework/form_lu.h"
#include "framework/open_views.h"

namespace fondara {

class MarkGrid;
class PageFrame;

/// Routing slips: the user's outbox and inbox, with the positions of the current slip, and the
/// clerk selection that makes an unsent slip's list.
class Dmm : public FormLu
{
public:
    static constexpr Right irightid = Right::Distribution;
    enum class Box { Outbox = 1, Inbox = 2 };

    /// Opened with 1 for the current record, whose alias gives the theme, or with 0 for the inbox.
    Dmm(Desk& desk, const Arguments& arguments);

    // The toolbar.
    void sendVT();
    void quitVT();
    void insertVT();
    void deleteVT();
    void runForm();

    bool newRecord() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void copy() override { newRecord(); }
    void procShortCut() override {}
    /// It is open already.
    void dmm() override {}

    Box box() const { return m_box; }

private:
    bool init() override;
    void activate() override;
    void unload() override;

    void showBox(Box box);
    void headChanged();
    void rereadHeads(int head);
    void rereadPositions(int position);
    /// What was typed into the current position, stored when its number is left.
    void storePosition();
    bool settled();
    bool isUnsent() const;
    bool isMine(const Row& position) const;
    void saveClerkList();
    void readClerkList();
    void runKf();

    int m_mode;
    Cursor* m_caller; ///< whose alias gives the theme
    QString m_vkTab;
    QString m_thema;
    Box m_box = Box::Inbox;
    bool m_isFirstActivation = true;
    OpenViews m_views;
    Cursor& m_heads;
    Cursor& m_positions;
    Cursor& m_clerks;
    PageFrame* m_pages = nullptr;
    MarkGrid* m_clerkGrid = nullptr;
};

} // namespace fondara
