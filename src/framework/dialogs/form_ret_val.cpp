/*
 * Sets up the common behaviour of modal dialogs that return a value: the title stands in the
 * status line while they are open, and a search dialog also selects its rows and clears their
 * filter.
 */
#include "framework/dialogs/form_ret_val.h"

#include <QStatusBar>

namespace fondara {

FormRetVal::FormRetVal(Desk& desk, const QString& name, const QString& caption)
    : FormLu(desk, name, caption)
{
    lModal = isCentred = true;
    hasCloseBox = false;
}

void FormRetVal::activate()
{
    desk().statusBar()->showMessage(windowTitle());
    FormLu::activate();
}

// An override has to call this, or the title stays in the status line.
void FormRetVal::unload()
{
    desk().statusBar()->clearMessage();
}

SuchForm::SuchForm(Desk& desk, const Arguments& arguments, const QString& name,
                   const QString& caption)
    : FormRetVal(desk, name, {})
{
    setWindowTitle(caption);
    hasCloseBox = toleratesNoRow = true;
    keepsLayout = isLogged = false;
    uRetVal = arguments.get(0, 0);
}

bool SuchForm::init()
{
    if (suchalias)
        app().workspace().select(suchalias);
    return true;
}

void SuchForm::unload()
{
    if (suchalias)
        suchalias->setFilter({});
    FormRetVal::unload();
}

} // namespace fondara
