#pragma once

#include <QString>

/// What the operating system says of this computer and of the person at it.
namespace fondara::desktop {

/// Without the domain.
QString computerName();

/// The name under which the user logged on to the computer. It is taken from the environment
/// where that gives one, so it tells workstations apart but proves nothing.
QString userName();

/// The full name of the user's account; empty when it has none.
QString ownerName();

/// Whether a window can be shown at all.
bool hasDisplay();

/// In bytes; 0 where the system does not tell.
struct Memory
{
    qint64 usedByProgram = 0;
    qint64 available = 0;
};
Memory memory();

} // namespace fondara::desktop
