#pragma once

#include <QString>

namespace fondara {

/// The type of a message box is a set of buttons, plus an icon, plus which button Enter presses.
namespace box {
inline constexpr int ok = 0;
inline constexpr int okCancel = 1;
inline constexpr int abortRetryIgnore = 2;
inline constexpr int yesNoCancel = 3;
inline constexpr int yesNo = 4;
inline constexpr int retryCancel = 5;

inline constexpr int stop = 16;
inline constexpr int question = 32;
inline constexpr int exclamation = 48;
inline constexpr int information = 64;

inline constexpr int secondIsDefault = 256;
inline constexpr int thirdIsDefault = 512;
} // namespace box

enum class Answer { Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };

/// How the program speaks to the clerk; the main window does it. Texts arrive translated.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual Answer messageBox(const QString& text, int type, const QString& title) = 0;
    /// The caption of the active form; empty without one.
    virtual QString activeCaption() const = 0;

    /// Passes by itself and stops nothing.
    virtual void notice(const QString& text) = 0;
    /// A notice that stays, and holds up the program, until the clerk presses a key or clicks.
    virtual void waitForKey(const QString& text) = 0;
    /// Shows at once what long work is doing, also inside a transaction. An empty text ends it,
    /// and so does the end of the command.
    virtual void progress(const QString& text) = 0;
};

} // namespace fondara
