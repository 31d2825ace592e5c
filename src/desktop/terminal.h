#pragma once

#include <QString>

#include <optional>

namespace fondara::desktop {

/// Whether somebody types the standard input.
bool inputIsTerminal();

/// One line of the standard input; nothing at its end. At a terminal the prompt is shown, and
/// what is typed is not.
std::optional<QString> readSecret(const QString& prompt);

} // namespace fondara::desktop
