#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace fondara {

/// A box of one line or of several, as the editing commands see it.
class TextEditor
{
public:
    /// Stands for none unless `widget` is such a box.
    explicit TextEditor(QWidget* widget);

    explicit operator bool() const { return m_line || m_memo; }
    bool isWritable() const;
    bool hasSelection() const;
    bool canUndo() const;
    bool canRedo() const;

    /// Calls what both kinds of box have under one name: "undo", "cut", "selectAll", ...
    void call(const char* slot) const;
    /// In place of the selection.
    void insert(const QString& text) const;

    /// Selects the next occurrence in any letter case, starting over at the end.
    bool find(const QString& wanted) const;
    /// Gives how many there were.
    int replaceAll(const QString& wanted, const QString& replacement) const;

private:
    QString text() const;

    QPointer<QLineEdit> m_line;
    QPointer<QPlainTextEdit> m_memo;
};

} // namespace fondara
