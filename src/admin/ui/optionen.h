#pragma once

#include "framework/form_lu.h"
#include "framework/open_views.h"

namespace fondara {

class Grid;
class Item;
class PageFrame;
struct Page;

/// The options window: twelve tabs of settings, workstations, users, levels, paths, reports and
/// protocols. The record controller's actions are routed by the number of the tab in front.
class Optionen : public FormLu
{
public:
    static constexpr Right irightid = Right::Options;

    /// In the order in which they are shown.
    enum Tab {
        Settings = 1,
        LoginProtocol,
        Workstation,
        Users,
        Paths,
        Levels,
        Reports,
        Reorganisation,
        ChangeProtocol,
        ErrorLog,
        Mobile,
        Activity,
    };

    Optionen(Desk& desk, const Arguments& arguments);

    int tab() const;

    bool newRecord() override;
    void copy() override;
    bool save() override;
    void revert(bool mitMeldung = true) override;
    bool deleteRecord(bool mitMeldung = true) override;
    bool next() override;
    bool prev() override;
    void print() override;
    void setFilter() override {}
    bool checkData(bool frage = true) override;

    // The buttons of tab 6.
    void readRights();
    void tickAllRights(bool granted);
    void storeRights();

    void startReorganisation();
    void filterAeProt();
    void filterApplProt();

private:
    bool init() override;
    bool queryUnload() override;
    void unload() override;
    Assignments newValues() override;
    bool copiesField(const Field& field) const override;

    // One function for each tab, in the files of their concern.
    Page settingsPage();
    Page reorganisationPage();
    Page loginProtocolPage();
    Page workstationPage();
    Page pathsPage();
    Page usersPage();
    Page levelsPage();
    Page reportsPage();
    Page changeProtocolPage();
    Page errorLogPage();
    Page mobilePage();
    Page activityPage();

    /// The protocol that is the page's content, with its filters in a column beside it.
    Page besideFilters(Page page, std::vector<Item> filters);
    /// A tick that sets `flag` and then filters its protocol anew.
    Item filterTick(const char* name, const char* caption, bool& flag,
                    void (Optionen::*refilter)());
    /// The rows that `shown` lets through, from the last one.
    void showProtocol(Cursor& protocol, const Predicate& shown, const QString& grid);

    void enterSettings();
    void leaveSettings();
    void enterUsers();
    void enterLevels();
    void enterWorkstation();
    void leaveWorkstation();

    bool newUser();
    bool saveUsers();
    /// Inside the save's transaction, so that what another workstation committed before is
    /// seen: the right to the users as stored, and every changed user.
    Outcome checkUsers();
    Outcome storeChanges(Cursor::Overwrite overwrite) override;
    bool deleteUser(bool mitMeldung);
    bool deleteLevel(bool mitMeldung);
    void tickStandardLevel(bool wasSet);
    void pruneProtocol(Cursor& protocol);
    void checkLocalFolder();
    void chooseProgram();
    void chooseDrive();
    void openSystemPaths();

    /// Says that the action is not possible on this tab; gives false.
    bool refuseHere(const QString& message);

    /// The users are closed again with the window where it opened them.
    bool m_closesUsers;
    bool m_isSavingUsers = false;
    OpenViews m_views;
    Cursor& m_sysparam;
    Cursor& m_approtokoll;
    Cursor& m_applw;
    Cursor& m_syspfade;
    Cursor& m_sysuserv;
    Cursor& m_levelv;
    Cursor& m_rechtev;
    Cursor& m_applrepsv;
    Cursor& m_aeprotokoll;
    Cursor& m_errorlog;
    Cursor& m_aptransfv;
    Cursor& m_applprot;
    Cursor& m_programs; ///< the programs of this workstation for each file type
    PageFrame* m_pages = nullptr;

    /// The budget years that are not deleted, and the range of the data maintenance.
    std::vector<int> m_years;
    int m_firstYear = 0;
    int m_lastYear = 0;
    bool m_withMaintenance = false;
    int m_running = 0; ///< workstations, counted when the reorganisation tab came to the front
    /// The levels that grant a right which the signed-on user lacks: he gives none of them, and
    /// leaves the access of their users alone.
    std::set<int> m_levelsBeyond;

    // The filters of the two protocols.
    bool m_aeByUser = false;
    int m_aeStatus = 0; ///< 0 for all, else a ChangeKind
    bool m_apByWorkstation = false;
    bool m_apByDay = false;
    bool m_apByUser = false;
};

} // namespace fondara
