/*
 * Words the request for the first password and checks an entry, without storing or hashing it.
 */
#include "setup/logic/first_password.h"

#include "shell/logic/password.h"

namespace fondara::setup {

QString passwordRequest(const QString& programFolder)
{
    return QString("Fondara wird eingerichtet in %1.\n\n"
                   "Bitte wählen Sie das Kennwort des Systembenutzers. Es hat höchstens\n"
                   "%2 Zeichen; Groß- und Kleinschreibung zählen nicht.")
        .arg(QDir::toNativeSeparators(programFolder), QString::number(password::maxLength));
}

Outcome checkFirstPassword(const QString& typed, const QString& repeated)
{
    // Blanks alone count as empty. create() passes one password twice, so that just this check can
    // fail there.
    if (typed.trimmed().isEmpty())
        return refuse("Das Kennwort darf nicht leer sein.");
    // Compared exactly: "Abc" and "abc" differ here, although the request says that case does not
    // count.
    if (typed != repeated)
        return refuse("Die beiden Eingaben stimmen nicht überein.");
    return {};
}

} // namespace fondara::setup
