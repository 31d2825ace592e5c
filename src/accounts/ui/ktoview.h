#pragma once

#include "accounts/ui/account_window.h"

namespace fondara {

class Grid;
class PageFrame;

/// The account viewer: the clerk's accounts year by year, and for the chosen one its sections,
/// its bookings, and the accounts that finance those sections. It changes nothing.
class KtoView : public AccountWindow
{
public:
    static constexpr Right irightid = Right::AccountViewer;

    explicit KtoView(Desk& desk);

    void print() override;

private:
    bool init() override;
    void activate() override;
    void unload() override;

    void showAccount();
    void turned();

    void setzeParam();
    void zeigFP();
    void zeigProjekt();
    void zeigBA();

    Cursor& m_bookings;
    Cursor& m_sections;
    Cursor& m_distribution;
    Cursor& m_accounts;
    Grid* m_accountList = nullptr;
    PageFrame* m_pages = nullptr;
};

} // namespace fondara
