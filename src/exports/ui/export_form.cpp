/*
 * Shows the templates of one evaluation type and runs the chosen one. The constructor opens the
 * view and lays out the pages, init() narrows the view to the type, and unload() closes it again.
 * execute() collects what a workbook needs from the open evaluation cursors, the data store and
 * the application into an ExportInput, then hands it to the function found by the template's
 * method name. Both commands remember the template's key first and return to that row at the end.
 */
#include "exports/ui/export_form.h"

#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "base/clock.h"
#include "evaluations/logic/evaluation.h"
#include "evaluations/tables/definitions.h"
#include "exports/logic/export_methods.h"
#include "exports/tables/templates.h"
#include "framework/forms.h"
#include "shell/logic/file_operations.h"
#include "shell/tables/users.h"

namespace fondara {

using db::export_;

namespace {

const QColor standardRow(85, 170, 170);

} // namespace

// The arguments are read by position: evaluation type, criterion caption, reference caption.
ExportForm::ExportForm(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "export", "Excel-Exportformular")
    , iexportid(arguments.get<int>(0))
    , m_pcKriterium(arguments.get<QString>(1))
    , m_pcBezug(arguments.get<QString>(2))
    , m_templates(app().reopenView(db::exportv))
{
    lModal = true;
    designedSize = {560, 360};
    setTabelle(m_templates);
    focusSetzenAuf = "grdVorlagen";

    VBox{
        weighted(
            1,
            pageFrame(
                "pfExport",
                {
                    {"pgVorlagen", "Exportvorlagen",
                     VBox{weighted(1, grid("grdVorlagen", m_templates,
                                           {GridColumn("Exportvorlage", export_.titel)
                                                .background([](const Row& row) {
                                                    return row[export_.standard] ? standardRow
                                                                                 : QColor();
                                                })})
                                          .editableIf([] { return false; })
                                          .onDoubleClick([this] { makeStandard(); }))}},
                    {"pgDetails", "Exportdetails",
                     VBox{Fields{
                         {"Kenn-Nr.", numBox("txtId", export_.id).editableIf([] { return false; })},
                         {"Titel", textBox("txtTitel", export_.titel).chars(50)},
                         {{},
                          HBox{checkBox("chkStandard", "Standard", export_.standard),
                               checkBox("chkGesperrt", "gesperrt", export_.gesperrt), stretch}},
                         {"Info", memoBox("edtInfo", export_.info)},
                         {"Methode",
                          textBox("txtMethode", export_.methode).chars(30).editableIf([] {
                              return false;
                          })},
                     }}},
                })),
        HBox{stretch,
             button("cmdAusfuehren", "Aus\\<führen", [this] { execute(); })
                 .withIcon("x-office-spreadsheet")
                 .asDefault(),
             stretch},
    }
        .attachTo(this);
}

bool ExportForm::init()
{
    // The filter has to be set before the search, so that the standard found belongs to this type.
    // Without a standard the first template is current; with no templates at all, the hasRow()
    // checks stop both commands.
    m_templates.setFilter(export_.id == iexportid);
    if (!m_templates.locate(export_.standard == true))
        m_templates.first();
    return true;
}

void ExportForm::unload()
{
    app().workspace().close(db::exportv);
}

void ExportForm::makeStandard()
{
    if (!m_templates.hasRow() || m_templates[export_.standard] || isNew())
        return;
    // Pending edits are stored before the switch, and a failed save leaves the standard as it was.
    if (iSetState() != EditState::None && !save())
        return;
    // Taken before requery(), which reads the view anew; the key leads back to the same row.
    const int chosen = m_templates.key();
    // Clearing the whole type and then marking one row keeps a single standard. Both updates share
    // a transaction, so a failure between them does not leave the type without one.
    app().data().transaction([&] {
        app().data().update(export_, export_.id == iexportid, {{export_.standard, false}});
        app().data().update(export_, chosen, {{export_.standard, true}});
    });
    m_templates.requery();
    m_templates.locateKey(chosen);
    refresh();
}

void ExportForm::execute()
{
    if (!m_templates.hasRow())
        return;
    const int chosen = m_templates.key();
    // Looked up before anything is created, so an unknown name leaves no folder behind.
    const ExportMethod method = findExportMethod(m_templates[export_.methode]);
    if (!method)
        return;
    // The evaluation to export is the current row of the definitions view. Only its key is taken
    // from there; the row itself is read from the table. No open view, no current row or no stored
    // row ends the command.
    Cursor* definitions = app().workspace().find(db::sysabfragenv);
    const std::optional<Row> definition =
        definitions && definitions->hasRow()
            ? app().data().find(db::sysabfragen, definitions->key())
            : std::nullopt;
    if (!definition)
        return;
    // The folder routine has told the clerk why it failed.
    if (!succeeded(createDir(app(), exportFolderIn(app().pfad(Pfad::Local)))))
        return;

    const std::vector<Row> users =
        app().data().rows(db::sysuserv, app(), db::sysuser.lfdnr == app().nUserID);
    QStringList accountTitles;
    for (const Row& group : app().data().rows(db::vfmaglib, app()))
        accountTitles << group[db::fmag.titel].trimmed();
    // The values are matched to the members of ExportInput by position, so their order must follow
    // the struct. Members not listed here keep their defaults until they are set below.
    ExportInput input{app().workspace().store(Place::Local),
                      app().data(),
                      app(),
                      *definition,
                      users.empty() ? QString() : users.front()[db::sysuserv.bezeich_sb],
                      m_pcKriterium,
                      m_pcBezug,
                      accountTitles};
    // Without an open account view the filter keeps its default value.
    if (Cursor* accounts = app().workspace().find(db::kplst1v))
        input.accountFilter = accounts->filter();
    input.localFolder = app().pfad(Pfad::Local);
    input.today = Clock::today();
    // The texts name a file or a row, so they do not go through the table of messages.
    input.progress = [this](const QString& text) { app().dialogs().progress(text); };

    const Result<QString> written = method(input);
    // Clears the last progress text before a notice appears, whether or not the method succeeded.
    app().dialogs().progress({});
    // A writer that cannot start is reported in a message box; success and other failures share
    // the notice that waits for a key.
    if (!written && written.message() == Workbook::notStarted)
        app().msgBox(written.message(), box::exclamation);
    else
        app().dialogs().waitForKey(written ? *written : written.message());
    m_templates.locateKey(chosen);
    refresh();
}

} // namespace fondara
