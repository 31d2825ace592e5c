#pragma once

#include "base/result.h"

#include <QStringList>

#include <functional>

/// Starting other programs. None is waited for, and no shell ever sees a name.
namespace fondara::desktop {

/// Opens a file or folder with `program`, or else with the one that the desktop assigns to it.
Outcome openFile(const QString& path, const QString& program = {});

/// Opens a web address ("http", "https") or a new mail ("mailto").
Outcome openAddress(const QString& address);

Outcome startProgram(const QString& program, const QStringList& arguments = {});

/// The program that `program` names, as a whole: an absolute path, or a name without a folder
/// that an absolute folder of the search path holds. Empty when there is no such program, and for
/// a name relative to the working folder, such as "./x".
QString findProgram(const QString& program);

/// The full path of the desktop's system information program; empty when there is none.
QString systemInfoProgram();

/// Takes the place of the operating system, so that a test sees what would have been started.
/// An empty function puts the operating system back.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
void setLauncher(Launcher launcher);

} // namespace fondara::desktop
