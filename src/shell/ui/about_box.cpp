/*
 * Builds a modal, centred box of facts that are gathered once, while the constructor runs, and
 * stay as they are until it closes. The client comes from the database, the owner's name and the
 * system info program from the desktop layer, and the user's name from a lookup by user number.
 * Activating the box puts its title into the status bar, and unloading it clears the bar again.
 */
#include "shell/ui/about_box.h"

#include "desktop/launch.h"
#include "desktop/machine.h"
#include "framework/forms.h"
#include "shell/logic/error_log.h"
#include "shell/logic/lookups.h"
#include "shell/tables/settings.h"
#include "shell/ui/logo.h"

#include <QStatusBar>

namespace fondara {

namespace {

constexpr auto applicationName = "Duvovavidadedu";

Label& fact(const QString& name, const QString& text)
{
    // The lambda holds its own copy of the text, because callers pass temporaries that are gone
    // when the label asks for it.
    return label(name, {}).textFrom([text] { return text; });
}

} // namespace

AboutBox::AboutBox(Desk& desk) : BaseForm(desk, "aboutbox", {})
{
    lModal = isCentred = true;
    keepsLayout = isLogged = false;
    setWindowTitle(app().getCaption("Info über") + ' ' + applicationName);

    const auto captioned = [this](const char* caption, const QString& value) {
        return app().getCaption(caption) + ' ' + value;
    };
    const QString client =
        app().data().value(from(db::sysparam).orderBy({db::sysparam.lfdnr}), db::sysparam.mandant1);
    const QString systemInfo = desktop::systemInfoProgram();
    // Copies the program's path, since the click comes after the constructor's locals have ended.
    const auto showSystemInfo = [=, this] { app().report(desktop::startProgram(systemInfo)); };
    VBox{
        HBox{
            VBox{logoLabel(), stretch},
            weighted(
                1,
                VBox{
                    fact("lblAppName", applicationName).bold(),
                    fact("lblVersion", captioned("Version", programVersion)),
                    label("lblNotice1", "Bauverwaltung mit Fondara"),
                    label("lblNotice2", "Gebäude, Bauprojekte und ihre Finanzierung").wrapped(),
                    Group{"Arbeitsplatz",
                          VBox{
                              fact("lblUserName", desktop::ownerName())
                                  .visibleIf([isKnown = !desktop::ownerName().isEmpty()] {
                                      // Evaluated once and stored. An unknown owner hides the line
                                      // instead of leaving an empty one in the group.
                                      return isKnown;
                                  }),
                              fact("lblUserCorp", client.trimmed()),
                              fact("lblApNr",
                                   captioned("Abeitsplatz Nr.", QString::number(app().nApId))),
                              fact("lblUser", captioned("angemeldet:",
                                                        getAngmUser(app().data(), app().nUserID))),
                          }},
                }),
        },
        stretch,
        HBox{stretch, button("cmdOK", "OK", [this] { release(); }).asDefault(),
             button("cmdSysInfo", "\\<Systeminfo...", showSystemInfo).enabledIf([systemInfo] {
                 // With no system info program found, the button is disabled, so no start with an
                 // empty name is tried.
                 return !systemInfo.isEmpty();
             })},
    }
        .attachTo(this);
    designedSize = {480, 0};
}

void AboutBox::activate()
{
    desk().statusBar()->showMessage(windowTitle());
}

void AboutBox::unload()
{
    desk().statusBar()->clearMessage();
}

} // namespace fondara
