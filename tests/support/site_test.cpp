/*
 * Runs workstations of one installation in the test's own process, with the object itself as the
 * dialogs that the program calls. Every start goes through `startCheck`, whose callbacks supply
 * the log-in and decline to edit paths. What would have been shown gathers in lists, from which
 * `started` builds its error when a start does not succeed.
 */
#include "support/site_test.h"

#include "shell/logic/users.h"
#include "shell/tables/protocols.h"
#include "shell/tables/users.h"

namespace fondara {

QuietWorkstation::QuietWorkstation(const QString& home, const QString& name)
{
    programFolder = home;
    cNetUser = name;
    setDialogs(this);
}

// Takes itself out as the dialogs before its own parts are destroyed.
QuietWorkstation::~QuietWorkstation()
{
    setDialogs(nullptr);
}

StartResult QuietWorkstation::start()
{
    // The assignment yields true and is negated, so the request for paths is noted and declined in
    // one expression.
    return startCheck(*this, {.identified = [] {},
                              .editPaths = [&] { return !(wasAskedForPaths = true); },
                              .login = [&] { return initSysUser(*this, db::systemUserId); }});
}

QStringList QuietWorkstation::activities()
{
    QStringList texts;
    for (const Row& row : data().rows(db::applprot))
        texts << row[db::applprot.meldung];
    return texts;
}

Answer QuietWorkstation::messageBox(const QString& text, int, const QString&)
{
    boxes << text;
    return answer;
}

std::unique_ptr<QuietWorkstation> loggedIn(const QString& home, const QString& name, int userId,
                                           const QString& typed)
{
    auto other = std::make_unique<QuietWorkstation>(home, name);
    const StartResult started =
        startCheck(*other, {.identified = [] {},
                            .editPaths = [] { return false; },
                            .login =
                                [&] {
                                    // A wrong password ends the expression here, so the user is
                                    // then not set up at all.
                                    return checkPassword(other->data(), userId, typed)
                                           && initSysUser(*other, userId);
                                }});
    return started == StartResult::Running ? std::move(other) : nullptr;
}

std::unique_ptr<QuietWorkstation> SiteTest::workstation(const QString& name) const
{
    return std::make_unique<QuietWorkstation>(site.home(), name);
}

std::unique_ptr<QuietWorkstation> SiteTest::started(const QString& name) const
{
    auto running = workstation(name);
    if (running->start() != StartResult::Running)
        throw std::runtime_error(running->boxes.join('\n').toStdString());
    return running;
}

} // namespace fondara
