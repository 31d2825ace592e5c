// Tab 1, the settings of the whole installation, and tab 8, the reorganisation.

#include "admin/ui/optionen.h"
#include "framework/forms.h"
#include "shell/logic/reorganisation.h"
#include "shell/logic/workstations.h"
#include "shell/tables/settings.h"

namespace fondara {

using db::sysparam;

// Most boxes are bound straight to a column of the settings row. Three need more than that and get
// a pair of functions, one that reads and tolerates a missing row, and one that checks or passes
// on what was entered. The functions capture p by reference, which binds them to the cursor itself
// and not to this local name, so they stay valid after the page has been returned.
Page Optionen::settingsPage()
{
    Cursor& p = m_sysparam;
    const auto field = [&p](const Field& column) { return Binding(p, column); };
    // Invoices are recorded only on cost positions, which exist only with cost groups.
    const Binding invoices([&p] { return p.hasRow() && p[sysparam.proter]; },
                           [this, &p](bool ticked) {
                               // This box and the next keep one rule from both sides: proter may
                               // be on only while protkgrp is on. With protkgrp off, a tick here
                               // is answered with a message and false is stored.
                               if (ticked && !p[sysparam.protkgrp]) {
                                   app().msgBox(
                                       "Eingangsrechnungen können erst protokolliert werden, wenn "
                                       "Kostengruppen zum Bauabschnitt erfasst werden!");
                                   ticked = false;
                               }
                               p.set(sysparam.proter, ticked);
                           });
    const Binding costGroups([&p] { return p.hasRow() && p[sysparam.protkgrp]; },
                             [this, &p](bool ticked) {
                                 // The same rule seen from the other side. While proter is on,
                                 // clearing protkgrp is turned back into a tick, so the clerk has
                                 // to switch the invoices off first and the cost groups after
                                 // that.
                                 if (!ticked && p[sysparam.proter]) {
                                     app().msgBox(
                                         "Einstellung nicht möglich, da ERprot noch aktiv!");
                                     ticked = true;
                                 }
                                 p.set(sysparam.protkgrp, ticked);
                             });
    // Each entry is stored, but the running program takes over only a positive one. Entering 90
    // stores 90 and sets nRefreshMax to 90; entering 0 afterwards stores 0 and leaves nRefreshMax
    // at 90 for this session.
    const Binding period([&p] { return p.hasRow() ? p[sysparam.refresh_max] : 0; },
                         [this, &p](int seconds) {
                             p.set(sysparam.refresh_max, seconds);
                             if (seconds > 0)
                                 app().nRefreshMax = seconds;
                         });
    return {
        "Page2",
        "\\<Systemeinstellungen (allg.)",
        VBox{
            HBox{
                Group(
                    "Mandant",
                    Fields{
                        {"Mandant1", textBox("txtMandant1", field(sysparam.mandant1)).chars(30)},
                        {"Mandant2", textBox("txtMandant2", field(sysparam.mandant2)).chars(30)},
                        {"Strasse", textBox("txtStrasse", field(sysparam.strasse)).chars(30)},
                        {"PLZ / BuLand",
                         HBox{textBox("txtPlz", field(sysparam.plz)).chars(10),
                              textBox("txtBula", field(sysparam.bula)).chars(20), stretch}},
                        {"Ort", textBox("txtOrt", field(sysparam.ort)).chars(30)},
                        {"Telefon", textBox("txtTel", field(sysparam.tel)).chars(20)},
                        {"Geschäftsjahr", HBox{"von", dateBox("txtGjv", field(sysparam.gjv)), "bis",
                                               dateBox("txtGjb", field(sysparam.gjb)), stretch}},
                    }),
                Group(
                    "System",
                    Fields{
                        {"Basiswährung", HBox{comboBox("cboWhg", field(sysparam.whg_id),
                                                       Choices(db::waehrungv)
                                                           .showing(db::waehrung.whgkz)
                                                           .library("Währungsliste"))
                                                  .chars(8),
                                              stretch}},
                        {"Sprache", HBox{comboBox("cboSprache", field(sysparam.sprach_id),
                                                  {{"Deutsch", 1},
                                                   {"Englisch", 2},
                                                   {"Französisch", 3},
                                                   {"Italienisch", 4},
                                                   {"Spanisch", 5}})
                                             .chars(14),
                                         stretch}},
                        {"Standardvorgaben der Dateitypen",
                         textBox("txtStaext", field(sysparam.staext)).chars(30)},
                        {"Rückmeldefrist von Arbeitsplätzen",
                         HBox{numBox("txtRefresh", period, "99999").unit(" Sek"), stretch}},
                        {"ID-Spanne von",
                         HBox{numBox("txtIdMin", field(sysparam.id_min), "9999999999"), "bis",
                              numBox("txtIdMax", field(sysparam.id_max), "9999999999"), stretch}},
                        {{}, checkBox("chkProtEr", "Eingangsrechnungen protokollieren", invoices)},
                        {{},
                         checkBox("chkProtKGrp", "Kostengruppen zum Bauabschnitt erfassen",
                                  costGroups)},
                    }),
            },
            stretch,
        },
        Right::GeneralSettings,
        {},
        [this] { enterSettings(); },
        [this] { return leaveSettings(), true; },
    };
}

// The boxes of this tab need a row to write to, so an empty table gets its first one here. Also
// called from init, for users who start on this tab.
void Optionen::enterSettings()
{
    if (m_sysparam.isEmpty())
        m_sysparam.insert();
    m_sysparam.first();
    setTabelle(m_sysparam);
}

// Passes the two switches on to the application, which holds its own copies. It runs when the
// clerk turns to another tab and, through queryUnload, when the window closes with this tab in
// front. Without a row the application keeps the values it has.
void Optionen::leaveSettings()
{
    if (!m_sysparam.hasRow())
        return;
    app().lProtEr = m_sysparam[sysparam.proter];
    app().lProtKGrp = m_sysparam[sysparam.protkgrp];
}

Page Optionen::reorganisationPage()
{
    // Gives the years as both text and value. The constructor read them once, so a budget year
    // added while the window is open is not offered.
    const auto years = [this] {
        std::vector<Choice> all;
        for (const int year : m_years)
            all.push_back({QString::number(year), year});
        return all;
    };
    const Binding first(&m_firstYear);
    // The two year boxes keep the range in order by limiting each choice to the other end. With
    // 2020 to 2023 set, choosing 2025 as the first year gives 2023, and choosing 2018 as the last
    // gives 2020.
    return {
        "Page6",
        "Daten\\<reorganisation",
        VBox{
            label("lblAnzahl", "").textFrom([this] {
                // Shows the count taken when the tab came to the front; redrawing the label does
                // not count again.
                return app().getCaption("Anzahl der aktuell angemeldeten Arbeitsplätze:") + ' '
                       + QString::number(m_running);
            }),
            HBox{
                checkBox("chkDatenpflege",
                         "mit Datenpflege für die Hausahltsjahre:", &m_withMaintenance),
                comboBox("cboJahr1",
                         Binding([this] { return m_firstYear; },
                                 [this](int year) { m_firstYear = std::min(year, m_lastYear); }),
                         Choices(years))
                    .chars(6),
                "bis",
                comboBox("cboJahr2",
                         Binding([this] { return m_lastYear; },
                                 [this](int year) { m_lastYear = std::max(year, m_firstYear); }),
                         Choices(years))
                    .chars(6),
                stretch,
            },
            HBox{
                button("cmdReorg", "Datenreorganisation starten", [this] { startReorganisation(); })
                    .withIcon("system-run"),
                stretch},
            stretch,
        },
        Right::Reorganisation,
        {},
        [this] {
            // The window cannot be closed while this tab is in front. The function for leaving the
            // tab sets the flag back and, through the comma, gives true, so turning to another tab
            // is not refused.
            closable = false;
            // Counting logs off the workstations that ended without doing so themselves.
            m_running = getApSumme(app());
        },
        [this] { return closable = true, true; },
    };
}

void Optionen::startReorganisation()
{
    // The maintenance runs also when others keep the reorganisation from running.
    reorganisation(app());
    // The maintenance needs three things: the tick, a step that has been set, since an empty one
    // must not be called, and at least one budget year, because the first year is 0 when there is
    // none.
    if (m_withMaintenance && app().steps.datenpflegeJahre && m_firstYear > 0)
        app().steps.datenpflegeJahre(app(), m_firstYear, m_lastYear);
    // Undoes the lock set on entering the tab. The paths tab then comes to the front because
    // queryUnload refuses as long as the reorganisation tab is there, and only after both steps is
    // the window finished.
    closable = true;
    m_pages->showPage(Paths);
    finish(true);
}

} // namespace fondara
