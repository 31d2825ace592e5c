/*
 * Asks for a workstation number and passes it to clearLokDir(), closing with true only if that
 * call returns true and staying open otherwise. Cancelling gives an empty text, which is also the
 * preset result.
 */
#include "shell/ui/clean_ap_form.h"

#include "framework/forms.h"
#include "shell/logic/local_folder.h"

namespace fondara {

CleanApForm::CleanApForm(Desk& desk) : BaseForm(desk, "cleanap", "CleanAP")
{
    lModal = isCentred = true;
    uRetVal = QString();

    const auto start = [this] {
        if (clearLokDir(app(), m_workstation))
            finish(true);
    };
    VBox{
        Fields{{"ApNr.:", numBox("txtApNr", &m_workstation, "999")}},
        "0 steht für den eigenen Arbeitsplatz.",
        stretch,
        HBox{stretch, button("cmdStart", "Start", start).asDefault(),
             button("cmdCancel", "Abbrechen", [this] { finish(QString()); }).cancels()},
    }
        .attachTo(this);
}

} // namespace fondara
