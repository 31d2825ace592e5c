/*
 * Shows a caption as designed and as currently worded, and takes a new wording in a third box.
 * Enter or leaving that box releases the form, and queryUnload stores the wording if it has
 * changed.
 */
#include "framework/dialogs/edit_caption.h"

#include "framework/controls/input_box.h"
#include "framework/controls/label.h"
#include "framework/layout.h"

#include <QKeyEvent>

namespace fondara {

// Each text is initialised from the one before it, so their order of declaration in the class must
// stay.
EditCaption::EditCaption(Desk& desk, const Arguments& arguments)
    : BaseForm(desk, "editcaption", "Beschriftung anpassen")
    , m_orgCaption(arguments.get<QString>(0))
    // Also for a short caption, which the controls show untranslated when they are made.
    , m_aktCaption(app().texts().storedCaption(m_orgCaption, app().nSprachCode))
    , m_newCaption(m_aktCaption)
{
    lModal = isCentred = true;
    keepsLayout = isLogged = false;
    uRetVal = m_aktCaption;

    const auto fixedLabel = [](const char* caption) -> Label& {
        Label& shown = label(caption);
        shown.setContextMenuPolicy(Qt::PreventContextMenu);
        return shown;
    };
    Fields{
        {fixedLabel("Orginalbeschriftung:"), textBox("txtOrgCaption", &m_orgCaption).readOnly()},
        {fixedLabel("aktuelle Beschriftung:"), textBox("txtAktCaption", &m_aktCaption).readOnly()},
        {fixedLabel("neue Beschriftung:"), textBox("txtNewCaption", &m_newCaption)},
    }
        .attachTo(this);
    designedSize = {520, 0};
}

bool EditCaption::queryUnload()
{
    const QString wanted = m_newCaption.trimmed();
    // An empty or unchanged wording stores nothing, and uRetVal keeps the current caption set by
    // the constructor. Outer spaces do not count: " Name " equals "Name".
    if (!wanted.isEmpty() && wanted != m_aktCaption) {
        app().texts().renameCaption(m_orgCaption, wanted, app().nSprachCode);
        uRetVal = wanted;
    }
    return true;
}

/// Leaving its one box closes it.
bool EditCaption::focusNextPrevChild(bool)
{
    // Qt also moves the focus on when a window is blocked or hidden.
    if (!desk().isBusy())
        desk().run([this] { release(); });
    // True tells Qt that the key has been dealt with, also when nothing was done because the desk
    // is busy.
    return true;
}

void EditCaption::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        desk().run([this] { finish(m_aktCaption); });
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        desk().run([this] { release(); });
    else
        BaseForm::keyPressEvent(event);
}

} // namespace fondara
