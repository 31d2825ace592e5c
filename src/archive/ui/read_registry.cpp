/*
 * Offers the office programs in a combo box and starts the chosen one: the box writes into
 * m_chosen, and runApp() reads the index back when the button is pressed.
 */
#include "archive/ui/read_registry.h"

#include "archive/logic/program_starter.h"
#include "framework/forms.h"

namespace fondara {

ReadRegistry::ReadRegistry(Desk& desk, const Arguments&) : BaseForm(desk, "frmReadRegistry", {})
{
    setWindowTitle("Externes Programm starten");
    isCentred = true;
    designedSize = {420, 150};
    // The number in each Choice is the index into officePrograms(), so the box and runApp() depend
    // on the same order of that list.
    const auto choices = [] {
        std::vector<Choice> list;
        for (size_t index = 0; index < officePrograms().size(); ++index)
            list.push_back({officePrograms()[index].shown, int(index)});
        return list;
    };
    VBox{
        label("lblProgramm", {}).textFrom([] { return "Wählen Sie das auszuführende Programm"; }),
        comboBox("cboServer", &m_chosen, Choices(choices)),
        stretch,
        HBox{stretch,
             button("cmdRun", {}, [this] { runApp(); })
                 .textFrom([] { return "Ausführen"; })
                 .withIcon("system-run")
                 .asDefault(),
             button("cmdExit", {}, [this] { release(); }).textFrom([] { return "Schließen"; })},
    }
        .attachTo(this);
}

void ReadRegistry::runApp()
{
    const OfficeProgram& program = officePrograms().at(size_t(m_chosen));
    // An empty text counts as not available; the window then stays open for another choice.
    if (isAvailable(app(), program).isEmpty()) {
        app().msgBox(QString(program.shown) + " is not registered on this machine.", box::stop,
                     "Major WAAAAHHHH!");
        return;
    }
    // The qualification is needed, since a plain runApp would find this member, which takes no
    // arguments.
    app().report(fondara::runApp(app(), program));
}

} // namespace fondara
