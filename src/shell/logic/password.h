#pragma once

#include <QString>

/// Passwords are stored as salted Argon2id hashes. Their letter case and the blanks around them
/// do not count.
namespace fondara::password {

inline constexpr int maxLength = 8;
/// No hash is longer.
inline constexpr int hashWidth = 127;

/// What to store for a new password, of which only the first `maxLength` characters count.
QString hash(const QString& newPassword);

/// `stored` is a hash, or the plain password of a row that was taken over from older data.
bool matches(const QString& typed, const QString& stored);

/// False for a plain password, which the next successful log-in must replace by its hash.
bool isHash(const QString& stored);

/// A random password of full length, without characters that look alike.
QString draw();

enum class Cost {
    Interactive, ///< about a tenth of a second and 64 MB
    Minimal      ///< for tests: protects nothing
};
/// Holds for new hashes; a stored hash carries its own cost.
void setCost(Cost cost);

} // namespace fondara::password
