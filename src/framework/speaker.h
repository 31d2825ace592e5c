#pragma once

#include "base/notifier.h"
#include "shell/logic/dialogs.h"

#include <QElapsedTimer>
#include <QTimer>

class QLabel;

namespace fondara {

class Desk;

/// The message boxes and notices of the main window.
class Speaker : public Dialogs
{
public:
    explicit Speaker(Desk& desk);

    Answer messageBox(const QString& text, int type, const QString& title) override;
    QString activeCaption() const override;
    void notice(const QString& text) override;
    void waitForKey(const QString& text) override;
    void progress(const QString& text) override;

    /// Tells of every notice that is shown.
    Notifier<const QString&>& notices() { return m_notices; }

private:
    void showBanner(const QString& text);

    Desk& m_desk;
    QLabel* m_banner;
    QTimer m_bannerTime;
    bool m_isBusy = false;
    /// Since the work's progress was last painted.
    QElapsedTimer m_painted;
    /// The calls since then.
    int m_unpainted = 0;
    Notifier<const QString&> m_notices;
};

} // namespace fondara
