#pragma once

#include "framework/controls/control.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>

namespace fondara {

/// A caption, translated, and renamed by a right click; or a computed text, shown as it is.
class Label : public ControlOf<Label, QLabel>
{
public:
    Label(const QString& name, QString caption);

    /// A caption that changes.
    Label& captionFrom(std::function<QString()> caption);
    /// Data, which is not translated.
    Label& textFrom(std::function<QString()> text) { return set(m_text, std::move(text)); }
    Label& colour(std::function<QColor()> rule) { return set(m_colour, std::move(rule)); }
    Label& bold();
    Label& wrapped();

    /// From now on it is shown only while `control` is, and lends it its access key.
    void describe(QWidget* control);

private:
    bool isUsable() const override { return true; }
    void showValue() override;
    void contextMenuEvent(QContextMenuEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<QString()> m_caption;
    std::function<QString()> m_text;
    std::function<QColor()> m_colour;
};

Label& label(const QString& caption);
Label& label(const QString& name, const QString& caption);

/// The frame of a Group.
class GroupBox : public ControlOf<GroupBox, QGroupBox>
{
public:
    explicit GroupBox(QString heading);

private:
    bool isUsable() const override { return true; }
    void showValue() override;

    QString m_heading;
};

class Item;

/// Several controls that are shown, hidden or disabled together.
class Panel : public ControlOf<Panel, QWidget>
{
public:
    explicit Panel(const QString& name) : ControlOf(name) {}

private:
    bool isUsable() const override { return true; }
};

Panel& panel(const QString& name, const Item& content);

} // namespace fondara
