#include "shell/logic/app.h"

#include "base/clock.h"
#include "shell/logic/access_levels.h"
#include "shell/logic/change_protocol.h"
#include "shell/tables/protocols.h"
#include "shell/tables/users.h"

#include <QScopedValueRollback>

namespace fondara {

App::App() : m_workspace(*this)
{
    pnAktJahr = Clock::today().year();
}

App::~App() = default;

void App::attachData(std::unique_ptr<Store> store)
{
    m_texts.storeNewTexts();
    m_texts.attach(nullptr);
    forgetRights();
    semaphoreLocks.clear();
    m_workspace.attach(Place::Data, std::move(store));
    if (!m_workspace.hasStore(Place::Data))
        return;
    m_texts.attach(&data());
    data().setChangeHook([this](const std::vector<Change>& changes) {
        recordTreeChanges(data(), changes);
        if (nApplPhase != StartPhase::Identified) // what the start changes is no user's doing
            recordChanges(data(), changes);
    });
}

Cursor& App::openView(const Relation& relation, const QString& alias)
{
    m_workspace.select(&m_workspace.open(relation, alias));
    return *m_workspace.selected();
}

Cursor& App::reopenView(const Relation& relation, const QString& alias)
{
    m_workspace.select(&m_workspace.reopen(relation, alias));
    return *m_workspace.selected();
}

bool App::getUserRight(Right right)
{
    if (right <= Right::None)
        return true;
    const bool holds = holdsRight(right);
    if (!holds && m_denied && !*m_denied)
        *m_denied = right;
    return holds;
}

bool App::holdsRight(Right right)
{
    if (nUserID <= 0 || nUserLevel <= 0 || !m_workspace.hasStore(Place::Data))
        return false;
    if (m_rights.user != nUserID || m_rights.level != nUserLevel)
        m_rights = {.user = nUserID};
    if (std::exchange(m_rights.areStale, false)) {
        try {
            // The user's level and blocking are read with the rights: demoted or blocked on
            // another workstation, he holds no more from his next command on.
            Holding holding = holdingOf(data(), nUserID);
            if (holding.levelId > 0)
                nUserLevel = holding.levelId;
            m_rights.rights = std::move(holding.rights);
        } catch (const StoreError& error) {
            // While the server is away the rights stay as last read. Without them the save question
            // would drop the clerk's entries, and saving would not even say what is wrong.
            using enum StoreError::Kind;
            if (error.kind() != ConnectionLost && error.kind() != LocksLost)
                m_rights.rights.clear();
        }
        m_rights.level = nUserLevel;
    }
    return m_rights.rights.contains(right);
}

std::optional<Right> App::deniedBy(const std::function<bool()>& rule)
{
    std::optional<Right> denied;
    const QScopedValueRollback noting(m_denied, &denied);
    if (rule())
        return std::nullopt;
    return denied.value_or(Right::None);
}

QString App::missingRight(Right right)
{
    QString title;
    if (m_workspace.hasStore(Place::Data)) {
        const std::optional<Row> found = data().find(db::rechte, int(right));
        title = found ? (*found)[db::rechte.titel].trimmed() : QString();
    }
    if (title.isEmpty())
        title = QString::number(int(right));
    return QString("Dazu fehlt Ihnen das Recht »%1«.").arg(title);
}

Dialogs& App::dialogs() const
{
    if (!m_dialogs)
        throw std::logic_error("there is no window to show a message in");
    return *m_dialogs;
}

void App::refuseToWait(const QString& text)
{
    if (m_workspace.hasStore(Place::Data) && data().inTransaction())
        throw std::logic_error("a box inside a transaction would hold up every workstation: "
                               + text.toStdString());
}

Answer App::msgBox(const QString& text, int type, const QString& title)
{
    refuseToWait(text);
    const QString active = dialogs().activeCaption();
    return dialogs().messageBox(getMsg(text), type, active.isEmpty() ? title : active);
}

bool App::ask(const QString& question, const QString& title)
{
    return msgBox(question, box::yesNo + box::question, title) == Answer::Yes;
}

void App::notice(const QString& text)
{
    if (m_dialogs)
        m_dialogs->notice(getMsg(text));
}

void App::waitWindow(const QString& text)
{
    refuseToWait(text);
    if (m_dialogs)
        m_dialogs->waitForKey(getMsg(text));
}

void App::progress(const QString& text)
{
    // As it stands: most progress texts end in the number of the row at hand, and each would
    // otherwise become a message of its own in the shared table.
    if (m_dialogs)
        m_dialogs->progress(text);
}

void App::refreshApplProt(const QString& meldung)
{
    if (meldung.trimmed() == "Anmelden" || !m_workspace.hasStore(Place::Data))
        return;
    const auto& protocol = db::applprot;
    const Store::Unrecorded itselfAProtocol(data());
    data().insert(protocol, {{protocol.timestamp, Clock::now()},
                             {protocol.apnr, nApId},
                             {protocol.userid, nUserID},
                             {protocol.meldung, meldung}});
}

} // namespace fondara
