#pragma once

// The controls that go with a GrdBase.

#include "framework/controls/buttons.h"
#include "framework/controls/input_box.h"
#include "framework/controls/memo_box.h"

namespace fondara {

/// A button that is disabled while its action runs.
Button& cmdBase(const QString& name, const QString& caption, std::function<void()> onClick);
/// A check box that only ever shows its value.
CheckBox& chkDisabled(const QString& name, const Binding& binding);
/// A box with the mask of its field, read-only for a user without the right to delete.
InputBox& txtBase(const QString& name, const Binding& binding);

/// A memo box that tidies its text, and that its shortcut menu enlarges over its container until
/// the clerk leaves it.
class EdtBase : public MemoBox
{
public:
    using MemoBox::MemoBox;

    bool lResize = true;
    bool lCleanUpOnExit = true;
    bool lSelectOnEntry = false;
    bool lPositionAtEnd = false;

    bool lMaximized() const { return m_isMaximized; }
    void enlarge();
    void shrink();
    /// Without leading blanks, and without blanks, line ends and control characters at the end.
    static QString cleanUp(QString text);

    bool commit() override;

private:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    bool m_isMaximized = false;
};

} // namespace fondara
