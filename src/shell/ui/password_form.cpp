/*
 * Lets the current user set a new password after giving the old one. The user's row is read while
 * the form is built, so nUserID must be set before; init turns the form down if there is no such
 * row, and the other methods rely on that. Checking the old password sets m_knowsOld, which opens
 * the two boxes for the new one and is asked again in accept.
 */
#include "shell/ui/password_form.h"

#include "framework/forms.h"
#include "shell/logic/password.h"
#include "shell/logic/users.h"
#include "shell/tables/users.h"

namespace fondara {

using db::sysuser;

PasswordForm::PasswordForm(Desk& desk)
    : BaseForm(desk, "chngpswd", "Kennwort ändern")
    , m_user(app().data().find(sysuser, app().nUserID))
{
    lModal = isCentred = true;
    hasCloseBox = keepsLayout = false;
    uRetVal = false;

    const auto name = [this] { return m_user ? (*m_user)[sysuser.name].trimmed() : QString(); };
    // Uses m_user without a test, as init has found the row before anything is typed. Each change
    // sets the flag afresh, so altering a correct old password closes the new boxes again.
    const auto testOld = [this] { m_knowsOld = password::matches(m_old, (*m_user)[sysuser.pw]); };
    const auto knowsOld = [this] { return m_knowsOld; };
    VBox{
        Fields{
            {"Benutzername", textBox("txtUserName", name).chars(24)},
            {"Altes Kennwort", textBox("txtOldPassword", &m_old)
                                   .password()
                                   .limitedTo(password::maxLength)
                                   .live()
                                   .chars(24)
                                   .onChange(testOld)},
            {"Neues Kennwort", textBox("txtNewPassword", &m_new)
                                   .password()
                                   .limitedTo(password::maxLength)
                                   .chars(24)
                                   .enabledIf(knowsOld)},
            {"Neues Kennwort bestätigen", textBox("txtConfirm", &m_confirmation)
                                              .password()
                                              .limitedTo(password::maxLength)
                                              .chars(24)
                                              .enabledIf(knowsOld)},
        },
        "Ein Kennwort hat höchstens 8 Zeichen.",
        stretch,
        HBox{stretch, button("cmdOK", "\\<OK", [this] { accept(); }).asDefault(),
             button("cmdCancel", "\\<Abbrechen", [this] { finish(false); }).cancels()},
    }
        .attachTo(this);
}

bool PasswordForm::init()
{
    if (!m_user)
        app().msgBox("UserID wurde nicht gefunden!!", box::stop);
    return m_user.has_value();
}

void PasswordForm::accept()
{
    // OK can be pressed while the new boxes are still closed. A no ends the form with false; a yes
    // empties the old password for another try.
    if (!m_knowsOld) {
        if (!app().ask("Sie haben kein gültiges Kennwort eingegeben. Noch einmal versuchen?"))
            return finish(false);
        m_old.clear();
        return focus("txtOldPassword");
    }
    // Blanks alone count as empty, but trimming serves only this test: " ab " goes to
    // changePassword with its blanks.
    if (m_new.trimmed().isEmpty())
        return complain("Bitte geben Sie ein neues Kennwort ein!", "txtNewPassword");
    if (m_confirmation != m_new) {
        // The new password stays, so only the confirmation has to be typed again.
        m_confirmation.clear();
        return complain("Die Bestätigung stimmt nicht mit dem neuen Kennwort überein!",
                        "txtConfirm");
    }
    // If the change fails, the form stays open.
    if (app().report(changePassword(app().data(), m_user->key(), m_new)))
        finish(true);
}

void PasswordForm::complain(const QString& message, const QString& control)
{
    app().msgBox(message, box::exclamation);
    focus(control);
}

} // namespace fondara
