/*
 * Logs a user on by name and password. The constructor reads the users not marked as gesperrt once
 * into m_users, and the name list, position and level are all drawn from that copy. logIn goes
 * back to the data, checks the password and has initSysUser set up the user; the form hands back
 * true only if that succeeds.
 */
#include "shell/ui/login_form.h"

#include "framework/forms.h"
#include "shell/logic/password.h"
#include "shell/logic/settings.h"
#include "shell/logic/users.h"
#include "shell/tables/users.h"
#include "shell/ui/logo.h"

namespace fondara {

using namespace db;

namespace {

/// By surname, and with the first name where two users share one.
std::vector<Choice> choicesOf(const std::vector<Row>& users)
{
    std::vector<Choice> choices;
    for (const Row& user : users) {
        QString name = user[sysuser.name];
        const auto hasThatName = [&](const Row& other) { return other[sysuser.name] == name; };
        // The count includes the user's own row, so two rows named Meier give 2 and become "Meier,
        // Anna" and "Meier, Jens". One with an empty first name stays "Meier".
        if (std::ranges::count_if(users, hasThatName) > 1 && !user[sysuser.vorname].isEmpty())
            name += ", " + user[sysuser.vorname];
        choices.push_back({name, user.key()});
    }
    return choices;
}

} // namespace

LoginForm::LoginForm(Desk& desk)
    : BaseForm(desk, "loginpicture", "Anmelden")
    , m_users(app().data().rows(sysuserv, app(), !sysuser.gesperrt))
{
    lModal = isCentred = true;
    hasCloseBox = keepsLayout = isLogged = false;
    uRetVal = false;
    // The last user is preselected only if still in the list. Otherwise m_userId stays 0 and
    // activate puts the focus on the name.
    if (const int last = getApUser(app()); std::ranges::count(m_users, last, &Row::key))
        m_userId = last;

    const Choices users([entries = choicesOf(m_users)] { return entries; });
    const auto position = [this] { return ofChosenUser(sysuser.titel); };
    const auto level = [this] { return ofChosenUser(sysuserv.ulevel); };
    VBox{
        HBox{
            VBox{logoLabel(), stretch},
            Fields{
                {"Name", comboBox("cboName", &m_userId, users).chars(30)},
                {"Kennwort",
                 textBox("txtPassword", &m_password).password().limitedTo(password::maxLength)},
                {"Position", textBox("txtTitle", position)},
                {"Zugangslevel", textBox("txtUserLevel", level)},
            },
        },
        stretch,
        HBox{stretch, button("cmdOK", "\\<OK", [this] { logIn(); }).asDefault(),
             button("cmdCancel", "\\<Abbruch", [this] { finish(false); }).cancels()},
    }
        .attachTo(this);
}

void LoginForm::activate()
{
    focus(m_userId > 0 ? "txtPassword" : "cboName");
}

QString LoginForm::ofChosenUser(const Column<QString>& column) const
{
    const auto user = std::ranges::find(m_users, m_userId, &Row::key);
    return user == m_users.end() ? QString() : (*user)[column];
}

void LoginForm::logIn()
{
    // The list may be older than the data: a chosen user whose row is gone ends the form with
    // false.
    if (m_userId > 0 && !app().data().find(sysuser, m_userId)) {
        app().msgBox(
            "Für den angemeldeten Benutzer konnte keine Initialisierung durchgeführt werden!");
        app().lLoginFailed = true;
        return finish(false);
    }
    // The exchange empties m_password before the result is known, so after a wrong one the user
    // starts with an empty box.
    if (!checkPassword(app().data(), m_userId, std::exchange(m_password, {}))) {
        refresh();
        app().msgBox("Falsches Passwort", box::exclamation);
        return focus("txtPassword");
    }
    // initSysUser is given a way to open the password form while this one is still open.
    const bool isLoggedOn = initSysUser(app(), m_userId, [this] { desk().doForm("chngpswd"); });
    app().lLoginFailed = !isLoggedOn;
    finish(isLoggedOn);
}

} // namespace fondara
