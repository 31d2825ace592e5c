#pragma once

#include "framework/desk.h"

#include <QPointer>
#include <QWidget>

class QToolBar;

namespace fondara {

class Control;

/// The root of every window. A subclass sets the properties, opens its cursors and lays out its
/// controls in its constructor. The steps below then follow, and each can be replaced.
class BaseForm : public QWidget
{
public:
    /// A subclass declares its own where opening needs a right. Without it, nothing opens and
    /// nothing is said.
    static constexpr Right irightid = Right::None;
    /// True for a small aid, such as the date picker, whose caller never stops being active.
    static constexpr bool isAside = false;

    BaseForm(Desk& desk, const QString& name, const QString& caption);
    ~BaseForm() override;

    Desk& desk() const { return m_desk; }
    App& app() const { return m_desk.app(); }

    // The window.

    bool lModal = false;
    bool lAutoSize = false; ///< fills the main window
    bool isCentred = false;
    bool closable = true; ///< by the toolbar's button and by Escape
    bool hasCloseBox = true;
    bool keepsLayout = true;
    bool isLogged = true; ///< its opening goes into the activity protocol
    QSize designedSize;   ///< by default what its layout asks for
    Value uRetVal = true; ///< what a modal form hands back

    /// Translated. A caption made of data goes to setWindowTitle instead.
    void setCaption(const QString& caption);

    // What the toolbars ask of the active form.

    bool viewModus = false; ///< for viewing only: no control takes input
    bool lFilter = false;   ///< works with filter sets
    int irepid = 0;         ///< report number
    int iGraphID = 0;       ///< chart number
    int vkid_grafik = 0;
    int vkid_adressen = 0; ///< structure level of its addresses
    int vkid_archiv = 0;
    int vkid_dmm = 0;
    QString ttt_adressen = "Thematische Adressverwaltung";
    /// The key of the record whose addresses the address button shows, at the level
    /// `vkid_adressen`; 0 for the one of the application's current selection.
    virtual int addressRecord() const { return 0; }

    virtual bool newRights() { return true; }
    virtual bool editRights() { return true; }
    virtual bool saveRights() { return true; }
    virtual bool delRights() { return true; }
    virtual bool printRights() { return true; }
    virtual void archiv();
    virtual void dmm();

    /// A toolbar of its own, there for as long as the form is. Its actions are enabled only
    /// while the form or its companion is active.
    QToolBar& addToolBar(const QString& name, const QString& caption, std::vector<Action> actions);

    // Commands.

    /// Runs what a control of this form asks for: what is being typed is entered first, faults
    /// are caught, and the form is refreshed afterwards. False when it did not run to its end.
    bool command(const std::function<void()>& work);
    /// Likewise for a command that the clerk gives by a button, a key or a double click: it runs
    /// only while the rights that guard it hold as stored now (Desk::mayRun). `from` is the
    /// control, whose page may need a right; `enabled` the rule that enabled it at the last
    /// refresh, asked again.
    bool guardedCommand(const std::function<void()>& work, const QWidget* from,
                        const std::function<bool()>& enabled = {});
    /// The rights that a command from `control` needs: the form's opening right and the right of
    /// every page that holds the control, or without a control, of every page in front.
    std::vector<Right> commandRights(const QWidget* control) const;

    /// Enters what is being typed into its field. False, with the focus there, when it is refused:
    /// for an action of the menu or the toolbars the clerk is told why in a box, as any refusal
    /// of theirs is, and otherwise in passing.
    bool commitInput(bool forAction = false);
    /// Says why a control refused what was typed.
    void refuseEntry(const QString& message);
    void discardInput();

    /// Brings every control and the toolbars up to date. It reads no store, so it is cheap.
    virtual void refresh();

    /// Closes the form, unless queryUnload objects.
    bool release();
    /// Closes it without any question and hands `result` back.
    void finish(const Value& result);
    bool isClosed() const { return m_isClosed; }

    /// True until the first activation has ended.
    bool lFormStart() const { return m_isStarting; }

    /// The control of that name gets the focus, and the page that it is on comes to the front.
    void focus(const QString& name);
    void focus(QWidget& control);
    std::vector<Control*> controls() const;

    /// Whose fields a control shows when it is bound to a bare column.
    virtual Cursor* defaultCursor() const { return nullptr; }
    /// A control has changed a row of `cursor`.
    virtual void noteEdited(Cursor&) {}

protected:
    /// After the constructor, before the form is shown; false keeps it from opening.
    virtual bool init() { return true; }
    /// Every time it becomes the active form. A refresh follows.
    virtual void activate() {}
    /// Before another form becomes active; false keeps this one so.
    virtual bool deactivate() { return true; }
    /// False keeps it open.
    virtual bool queryUnload() { return true; }
    /// Its last step: leave the ids for the caller, close the cursors.
    virtual void unload() {}

    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class Desk;
    friend class Frame;

    bool start();
    void becomeActive();
    void markClosed();
    void rememberFocus();
    void restoreFocus();

    Desk& m_desk;
    Right m_openingRight = Right::None;
    bool m_isStarting = true;
    bool m_isClosed = false;
    bool m_isAside = false;
    bool m_isReleasing = false;
    bool m_isCommittingForAction = false;
    QPointer<QWidget> m_focusBeforeBlocking;
    std::vector<QPointer<QToolBar>> m_toolBars;
};

} // namespace fondara
