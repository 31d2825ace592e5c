/*
 * Hashes, checks and draws passwords with libsodium. New and typed passwords are first brought
 * into one form, so that letter case, outer blanks and different Unicode compositions of a
 * character do not matter. The functions that need the library start it themselves, so callers
 * have no order to keep.
 */
#include "shell/logic/password.h"

#include "base/german.h"

#include <sodium.h>

namespace fondara::password {

namespace {

// The library's size includes the terminating zero, which is not stored.
static_assert(hashWidth == crypto_pwhash_argon2id_STRBYTES - 1);

Cost chosenCost = Cost::Interactive;

void startSodium()
{
    // A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("Die Kennwortprüfung konnte nicht gestartet werden.");
}

QString normalised(const QString& text)
{
    return german::upper(text.trimmed().normalized(QString::NormalizationForm_C));
}

} // namespace

QString hash(const QString& newPassword)
{
    startSodium();
    // The cut can leave a blank at the end, as with "ABCDEFG HI". It is trimmed again because
    // matches() checks a text without outer blanks.
    const QByteArray bytes = normalised(newPassword).left(maxLength).trimmed().toUtf8();
    const bool isMinimal = chosenCost == Cost::Minimal;
    char encoded[crypto_pwhash_argon2id_STRBYTES];
    const int failed =
        crypto_pwhash_argon2id_str(encoded, bytes.constData(), bytes.size(),
                                   isMinimal ? crypto_pwhash_argon2id_OPSLIMIT_MIN
                                             : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                   isMinimal ? crypto_pwhash_argon2id_MEMLIMIT_MIN
                                             : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE);
    if (failed)
        throw std::bad_alloc();
    return QString::fromLatin1(encoded);
}

bool matches(const QString& typed, const QString& stored)
{
    if (!isHash(stored))
        return normalised(typed) == normalised(stored);
    startSodium();
    const QByteArray bytes = normalised(typed).toUtf8();
    const QByteArray encoded = stored.trimmed().toLatin1();
    return crypto_pwhash_argon2id_str_verify(encoded.constData(), bytes.constData(), bytes.size())
           == 0;
}

bool isHash(const QString& stored)
{
    return stored.startsWith(crypto_pwhash_argon2id_STRPREFIX);
}

QString draw()
{
    startSodium();
    // Capitals and digits pass normalised() unchanged.
    const QString alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString drawn;
    while (drawn.size() < maxLength)
        drawn += alphabet[randombytes_uniform(uint32_t(alphabet.size()))];
    return drawn;
}

void setCost(Cost cost)
{
    chosenCost = cost;
}

} // namespace fondara::password
