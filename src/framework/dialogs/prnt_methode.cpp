/*
 * Collects the output settings for one report and passes the layout's full path to the engine that
 * the caller supplied. The controls write straight into the members, which execute() and design()
 * read when a button is pressed. Both build the path through layoutPath(), so they look at the
 * same file.
 */
#include "framework/dialogs/prnt_methode.h"

#include "base/clock.h"
#include "desktop/files.h"
#include "framework/controls/buttons.h"
#include "framework/controls/input_box.h"
#include "framework/layout.h"

namespace fondara {

PrntMethode::PrntMethode(Desk& desk, const Arguments& arguments, Engine engine)
    : BaseForm(desk, "prntmethode", arguments.get<QString>(0, "Keine Angabe"))
    , m_engine(std::move(engine))
    , m_output(arguments.get(1, Output::Preview))
    , m_file(arguments.get<QString>(2).trimmed())
    , m_date(Clock::today())
{
    lModal = true;
    VBox{
        Fields{
            {"Reportvorlage", textBox("txtReport", &m_file).readOnly()},
            {"Datum:", dateBox("txtDatum", &m_date)},
            {{},
             optionGroup("ogAusgabe", &m_output,
                         {"Seitenansicht", "Auf Standarddrucker drucken", "Drucker auswählen"},
                         Qt::Vertical)},
        },
        stretch,
        HBox{stretch, button("cmdGenerator", "Report\\<generator", [this] { design(); }),
             button("cmdAusfuehren", "Aus\\<führen", [this] { execute(); }).asDefault()},
    }
        .attachTo(this);
    // The height of 0 sets only the width: Frame widens this size to the form's minimum, so the
    // content decides the height.
    designedSize = {400, 0};
}

QString PrntMethode::layoutPath() const
{
    // The extension is added only where it is missing, in whatever case: "liste" becomes
    // "liste.FRX", while "liste.frx" stays as it is.
    return app().pfad(Pfad::Reports) + m_file
           + (m_file.endsWith(".FRX", Qt::CaseInsensitive) ? "" : ".FRX");
}

void PrntMethode::execute()
{
    // The checks run from layout to printer, and a preview never asks for the printer.
    if (!desktop::fileExists(layoutPath())) {
        app().msgBox("Reportlayout nicht vorhanden");
    } else if (m_output != Output::Preview && !m_engine.isPrinterReady()) {
        app().msgBox("Der Drucker ist nicht bereit!", box::exclamation);
    } else {
        // A report run may select another cursor, so the selected one is remembered and put back.
        Cursor* const selected = app().workspace().selected();
        m_engine.run(layoutPath(), m_output);
        app().workspace().select(selected);
    }
}

void PrntMethode::design()
{
    if (!desktop::fileExists(layoutPath()))
        app().msgBox("Der Report wurde nicht gefunden und wird neu angelegt.");
    m_engine.design(layoutPath());
}

} // namespace fondara
