#pragma once

#include "framework/controls/control.h"

#include <QPlainTextEdit>

namespace fondara {

/// A text of several lines. It stays readable and scrolls when it cannot be edited.
class MemoBox : public BoundControlOf<MemoBox, QPlainTextEdit>
{
public:
    MemoBox(const QString& name, const Binding& binding);

    /// The height that it asks for.
    MemoBox& lines(int count) { return set(m_lines, count); }

    bool hasInput() const override { return document()->isModified(); }
    bool commit() override;
    void discardInput() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool isUsable() const override { return true; }
    void attached() override;
    void showValue() override;
    void showColours();
    int heightOf(int lines) const;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    int m_lines = 3;
};

MemoBox& memoBox(const QString& name, const Binding& binding);

} // namespace fondara
