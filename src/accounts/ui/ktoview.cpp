/*
 * Shows a list of accounts above three pages about the chosen one: its sections, its bookings and
 * its distribution. Each change of row or page leads to showAccount, which publishes year and
 * profile in the application and then reads the data of the visible page. The toolbar commands
 * copy the keys of the current booking or section into the application through setzeParam, and
 * then open other forms for viewing only.
 */
#include "accounts/ui/ktoview.h"

#include "accounts/tables/clerk_views.h"
#include "accounts/tables/section_list.h"
#include "accounts/ui/account_lists.h"
#include "financing/panels/booking_log_grid.h"
#include "financing/panels/toolbars.h"
#include "financing/tables/financing_views.h"
#include "framework/forms.h"
#include "shell/logic/lookups.h"

namespace fondara {

using namespace db;

namespace {

// The values must match the order of the pages in the page frame, since activePage is compared
// with them.
enum ViewerPage { SectionsPage = 1, BookingsPage, DistributionPage };

// The first value says that an existing record is opened, not a new one.
const Arguments forViewing{false, EditForm::viewOnly};
constexpr const char* noSection = "Bitte Bauabschnitt auswählen!";

} // namespace

KtoView::KtoView(Desk& desk)
    : AccountWindow(desk, "frmKtoView", "Kontenviewer")
    , m_bookings(use(bpktoprofilv))
    , m_sections(use(kp_ba_list))
    , m_distribution(use(kp_ktosum))
    , m_accounts(use(sbkpviewlst))
{
    designedSize = {1320, 590};
    setWindowTitle(windowTitle() + ' ' + app().getCaption("für SB:") + ' '
                   + getAngmUser(app().data(), app().nUserID));
    setReport(AccountReport::Sections);
    setTabelle(m_accounts);

    const auto page = [this](const char* name, const char* caption, Grid& list) {
        return Page{
            .name = name, .caption = caption, .content = list, .onEnter = [this] { turned(); }};
    };
    const MonumentMarks monuments(app().data());
    pageFrame("pfkv", {page("Page1", "Bauabschnitts\\<liste",
                            grid("grdkp_ba_list", m_sections, accountLists::sections(monuments))),
                       page("Page2", "Buchungs\\<protokoll",
                            wideGrdBpktoprofilv(m_bookings, "finanztechn. Sachbearbeiter")),
                       page("Page3", "Konten\\<verteilung",
                            grid("grdkp_ktosum", m_distribution, accountLists::distribution()))})
        .keptIn(m_pages);

    Grid& accounts = grid("grdkpbalist", m_accounts, accountLists::clerksAccounts());
    accounts.onRowChanged([this] { showAccount(); }).keptIn(m_accountList);
    Splitter{Qt::Vertical, {weighted(2, accounts), weighted(3, *m_pages)}}.attachTo(this);
}

bool KtoView::init()
{
    if (!readViews())
        return false;
    // The list starts at the current year; if that year has no account, showAccount leaves the
    // year unchanged.
    m_accounts.locate(hhj_fma.hhj_id == app().pnAktJahr);
    addTbKpView(*this, {.zeigFP = [this] { zeigFP(); },
                        .zeigProjekt = [this] { zeigProjekt(); },
                        .zeigBA = [this] { zeigBA(); }});
    return true;
}

/// Another window may have chosen another account meanwhile, and read its bookings.
void KtoView::activate()
{
    FormLu::activate();
    showAccount();
    // On the first activation only, so that later returns to the window do not shift the list
    // under the clerk.
    if (lFormStart()) // the year's other accounts follow its first
        m_accountList->scrollTo(m_accountList->currentIndex(), Grid::PositionAtTop);
}

void KtoView::unload()
{
    // The bookings cursor is also used by other windows, so its condition is lifted but it stays
    // open; the other three are closed.
    restore(m_bookings);
    for (const Cursor* cursor : {&m_distribution, &m_sections, &m_accounts})
        app().workspace().close(cursor->alias());
}

void KtoView::showAccount()
{
    // Without a row there is no year to take over, and the current one must survive for the other
    // windows.
    if (m_accounts.hasRow())
        app().pnAktJahr = m_accounts[hhj_fma.hhj_id];
    app().nKpId = m_accounts[hhj_fma.kp_id];

    // On every page, because the toolbar asks for the current section.
    m_sections.requeryInPlace();
    // Only the visible page is read, which keeps walking through the accounts quick; turned calls
    // this method again when another page comes up.
    if (m_pages->activePage() == BookingsPage)
        reread(m_bookings, bpktoprofil.hhj_id == app().pnAktJahr);
    else if (m_pages->activePage() == DistributionPage)
        m_distribution.requery();
}

void KtoView::turned()
{
    const bool showsBookings = m_pages->activePage() == BookingsPage;
    // The distribution has no report of its own and uses that of the sections.
    setReport(showsBookings ? AccountReport::Bookings : AccountReport::Sections);
    showAccount();
    // Must follow showAccount, which has just read the bookings anew.
    if (showsBookings)
        m_bookings.first();
    setTabelle(m_accounts);
    focus(*m_accountList);
}

void KtoView::print()
{
    // On the bookings page their cursor becomes the selected one before printing; the account
    // itself still comes from the upper list.
    if (m_pages->activePage() == BookingsPage)
        app().workspace().select(&m_bookings);
    printAccount(sbkpviewlst, m_accounts.row(), m_accounts[hhj_fma.budget]);
}

// Copies the four keys from one source: the current booking on the bookings page, otherwise the
// current section, even when the distribution is shown.
void KtoView::setzeParam()
{
    const bool ofBooking = m_pages->activePage() == BookingsPage;
    App& app = this->app();
    app.nObjId = ofBooking ? m_bookings[bpktoprofilv.obj_id] : m_sections[kp_ba_list.obj_id];
    app.nProjektId = ofBooking ? m_bookings[bpktoprofilv.proj_id] : m_sections[kp_ba_list.proj_id];
    app.nBaId = ofBooking ? m_bookings[bpktoprofil.ba_id] : m_sections[fiplapos.ba_id];
    app.nFpId = ofBooking ? m_bookings[bpktoprofil.fp_id] : m_sections[fiplapos.fp_id];
}

void KtoView::zeigFP()
{
    setzeParam();
    // The form shows the current row of this cursor, so the plan has to be located before it is
    // opened.
    if (app().workspace().reopen(vfiplan).locateKey(app().nFpId))
        desk().doForm("fiplan", forViewing);
    else
        app().msgBox("Finanzierungsplan wurde nicht gefunden!");
}

void KtoView::zeigProjekt()
{
    if (!m_accounts.hasRow())
        return;
    // With no section the keys are left alone and nProjektId may still hold an earlier project.
    // That is why the test below asks for the row again and not just for the number.
    if (m_sections.hasRow())
        setzeParam();
    if (m_sections.hasRow() && app().nProjektId > 0)
        desk().doForm("projekt", forViewing);
    else
        app().msgBox(noSection);
}

void KtoView::zeigBA()
{
    setzeParam();
    // A key of 0 means that no section is chosen or that the booking belongs to none, so the
    // message appears instead of the form.
    if (app().nBaId > 0)
        desk().doForm("bgba", forViewing);
    else
        app().msgBox(noSection);
}

} // namespace fondara
