#pragma once

// Where every fault ends that no code handles itself.

#include "shell/logic/app.h"

namespace fondara {

inline constexpr auto programVersion = "2.3";

struct Fault
{
    /// A fault of the store has the number `Store` plus its kind.
    enum Number { Other = 1, TooManyFiles = 6, OutOfMemory = 43, NotFound = 202, Store = 1000 };

    int number = Other;
    QString message;
    QString parameter; ///< what the message refers to
    QString type;      ///< of the exception
};
Fault describe(const std::exception& error);

/// What the clerk was doing.
struct ErrorContext
{
    QString command;
    QString window = {};
    QString control = {};
    QString screen = {}; ///< "1920 * 1080"
};

/// Adds a row with a status report to the error log; false when that fails too. A log of more
/// than 50 rows first becomes the backup.
bool logError(App& app, const Fault& fault, const ErrorContext& context) noexcept;

/// Logs the fault, shows it, and gives the clerk's choice: Abort, Retry or Ignore.
Answer errorHandler(App& app, const Fault& fault, const ErrorContext& context);

} // namespace fondara
