/*
 * Builds the welcome window and returns the clerk's choice through uRetVal. Each change of the
 * tick goes to the ini file at once, apart from the buttons, which only finish with their choice.
 */
#include "framework/dialogs/intro_form.h"

#include "desktop/ini_file.h"
#include "framework/controls/buttons.h"
#include "framework/controls/decoration.h"
#include "framework/layout.h"

namespace fondara {

IntroForm::IntroForm(Desk& desk) : FormRetVal(desk, "introform", "Begrüßung")
{
    // Set before any button can be pressed, so the result is valid even if finish() is never
    // called.
    uRetVal = Choice::End;
    // The pixmap is null when the file is missing or unreadable, and then the desk's window icon
    // takes its place.
    const QPixmap own(app().programFolder + "/graphics/fondara.ico");
    VBox{
        *new Image("imgPhoto", own.isNull() ? desk.windowIcon().pixmap(256) : own),
        checkBox("chkShowAtStartup", "Dieses Fenster beim nächsten Start nicht mehr anzeigen",
                 &m_hidesNextTime)
            .onChange([this] { storeTick(); }),
        HBox{stretch,
             button("cmdContinue", "\\<Weiter", [this] { finish(Choice::Continue); }).asDefault(),
             button("cmdExit", "B\\<eenden", [this] { finish(Choice::End); })},
    }
        .attachTo(this);
    designedSize = {440, 320};
}

void IntroForm::storeTick()
{
    const IniFile ini(app().programFolder + "/vandra.ini");
    if (!ini.write("Defaults", "ShowIntroForm", m_hidesNextTime ? "1" : "0"))
        app().msgBox("Die Einstellung konnte nicht gespeichert werden.", box::exclamation);
}

} // namespace fondara
