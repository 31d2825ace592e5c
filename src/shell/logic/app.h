#pragma once

#include "shell/logic/dialogs.h"
#include "shell/logic/texts.h"
#include "shell/tables/rights.h"
#include "store/workspace.h"

#include <set>

namespace fondara {

/// The ten folders of a workstation, by their numbers in the paths table.
enum class Pfad {
    Data = 1,
    Client,
    Local,
    Reports,
    Archive,
    Import,
    Export,
    Transfer,
    Spare,
    Outside
};

enum class StartPhase {
    None = 0,       ///< not identified yet, or the paths are not usable
    Identified = 1, ///< the start check runs
    Running = 3,
};

class App;

/// What the reorganisation borrows from the subsystems above the shell. Any may be empty.
struct BorrowedSteps
{
    std::function<void(App&)> datenpflege; ///< the daily data maintenance, without the snapshot
    std::function<void(App&, QDate)> saveAuswerteDats; ///< the snapshot of that day
    std::function<void(App&)> resetReports;
    /// The data maintenance for the budget years from `first` to `last`, which the options window
    /// starts.
    std::function<void(App&, int first, int last)> datenpflegeJahre;
};

/// The state of one running workstation. It is handed to whoever needs it.
class App : public Selection
{
public:
    App();
    App(const App&) = delete;
    ~App();

    // Stores and cursors.

    Workspace& workspace() { return m_workspace; }
    /// The store of the data folder: what nearly all logic works on.
    Store& data() const { return m_workspace.store(Place::Data); }
    /// Switches to another data store, or to none, with its texts, rights and change protocols.
    void attachData(std::unique_ptr<Store> store);

    /// The shared cursor, read only when it is not open yet. It becomes the selected one.
    Cursor& openView(const Relation& relation, const QString& alias = {});
    /// The shared cursor, read anew with the present selection. It becomes the selected one.
    Cursor& reopenView(const Relation& relation, const QString& alias = {});

    /// Ends with a separator; empty until the paths are read.
    QString pfad(Pfad which) const { return aPfade[static_cast<size_t>(which) - 1]; }

    // Rights. They are read once per command, with the user's level and blocking as stored.

    bool getUserRight(Right right);
    void forgetRights() { m_rights.areStale = true; }
    /// Asks `rule`, and names the first right that it was denied: nothing when the rule holds,
    /// Right::None when it fails for another reason. So a command refused by its rule can say
    /// what the clerk lacks.
    std::optional<Right> deniedBy(const std::function<bool()>& rule);
    /// The refusal of a command for want of `right`, with the right's title.
    QString missingRight(Right right);

    // Captions and messages, in the user's language.

    Texts& texts() { return m_texts; }
    QString getCaption(const QString& original) { return m_texts.caption(original, nSprachCode); }
    QString getMsg(const QString& original) { return m_texts.message(original, nSprachCode); }

    // Speaking to the clerk. All of these translate their text.

    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }
    /// For a box that must keep its own title.
    Dialogs& dialogs() const;

    /// While a form is active, its caption is the title, whatever is passed.
    Answer msgBox(const QString& text, int type = box::ok, const QString& title = {});
    /// A question with Yes and No.
    bool ask(const QString& question, const QString& title = {});
    /// For a command that is offered before it is there.
    void notYet() { msgBox("Noch nicht verfügbar", box::information); }
    void notice(const QString& text);
    /// A notice that waits for a key or a click.
    void waitWindow(const QString& text);
    /// Tells what long work is doing, as the text stands: it is not a message to translate.
    void progress(const QString& text);
    /// Shows the message of a refusal or a conflict; true when there is none.
    template<class T>
    bool report(const Result<T>& result)
    {
        if (!result)
            msgBox(result.message(), box::exclamation);
        return bool(result);
    }

    /// Adds a row to the activity protocol.
    void refreshApplProt(const QString& meldung);

    // The workstation and its user.

    QString programFolder;
    std::array<QString, 10> aPfade;
    QString cNetUser;  ///< the key of this workstation
    QString cUserLang; ///< name of the user
    Language nSprachCode = Language::German;
    int nWhgID = 1;           ///< currency of the user
    Decimal nUFaktor = 1_dec; ///< its conversion factor
    bool plFontBold = false;  ///< input boxes and lists in bold type
    bool lProtKGrp = false;   ///< sections have cost positions
    bool lProtEr = false;     ///< cost positions have invoices
    bool lAppStop = false;    ///< the program is to end after the present command
    /// A user was chosen and the password was right, but the user could not be logged on.
    bool lLoginFailed = false;

    StartPhase nApplPhase = StartPhase::None;
    QString cLastSysTag;     ///< stored with the user at log-off
    QString cHelpFile;       ///< below the program folder; empty for none
    QStringList gaAPPLW;     ///< the workstation's drive references
    int nRefreshMax = 36000; ///< answer period of workstations, in seconds
    BorrowedSteps steps;

    Lock workstationLock;                   ///< tells the others that this workstation runs
    std::map<QString, Lock> semaphoreLocks; ///< by the name of the lock

    // What windows leave for each other, besides the ids of the Selection.

    Money nAktFinBedarf;            ///< open financing need of the current section
    int nWVLId = 0;                 ///< project that the resubmission list asks for
    QString pcOVKey = "1_00000000"; ///< current node of the region tree
    QString pcPVKey = "1_00000000"; ///< of the project tree
    QString pcKVKey = "1_00000000"; ///< of the account tree
    bool lRefTree1 = false;         ///< trees must be filled anew
    bool lCopy = false;             ///< the next data form to become active refreshes itself
    bool lRsPlanung = true;         ///< the structure editor works on the planned structure
    bool lObjNeuanlage = false;     ///< the object form holds an unconfirmed new object
    QString cIdString;              ///< keys of the chosen keywords
    QString cSwString;              ///< their texts
    QString cLastQDir;              ///< last source folder of a file dialog
    QString cLastZDir;              ///< last target folder

    // For the layouts of the account reports, and only while one is printed.
    std::optional<QString> pcKonto; ///< "group account - type"
    std::optional<Money> pnBudget;
    /// For the layouts of the regional structure, while the structure editor prints the planned
    /// one: its caption.
    std::optional<QString> pcStruktur;
    /// For the layout of the archive, while it is printed: whose archive it is.
    std::optional<QString> pcArchiv;

private:
    struct HeldRights
    {
        int user = 0;
        int level = 0;
        std::set<Right> rights;
        bool areStale = true;
    };
    /// While deniedBy asks its rule.
    std::optional<Right>* m_denied = nullptr;

    /// getUserRight, for a right above None.
    bool holdsRight(Right right);
    /// Throws inside a transaction, which must not wait for the clerk.
    void refuseToWait(const QString& text);

    Workspace m_workspace;
    Texts m_texts;
    Dialogs* m_dialogs = nullptr;
    HeldRights m_rights;
};

} // namespace fondara
