/*
 * Prints a report layout chosen from the catalog, or opens it in the designer, and edits the
 * catalog rows themselves. Both execute and design find the layout file first and then work inside
 * withPreparedData, which selects the caller's cursor, runs the data method and afterwards selects
 * the catalog again. In between, offeredAfter fills m_offered, the set of cursor names that a
 * layout may read; run, rowsOf, printData and printSumLayout depend on it. From run the way leads
 * through output to the preview or to printOn, and a successful direct print is followed by the
 * sum layout.
 */
#include "evaluations/ui/sys_reports.h"

#include "base/clock.h"
#include "base/german.h"
#include "evaluations/logic/data_methods.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "evaluations/tables/reports.h"
#include "evaluations/ui/ausw_verw.h"
#include "evaluations/ui/designer/design.h"
#include "evaluations/ui/report_preview.h"
#include "framework/forms.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace fondara {

using db::applreps;

namespace {

constexpr int selectionPage = 1;
// Pages count from 1 in the order given to pageFrame in the constructor, so a page put before
// pgBearbeitung changes this number.
constexpr int catalogPage = 2;

QString extensionOf(Berichtsart art)
{
    return art == Berichtsart::Etikett ? report::labelExtension : report::reportExtension;
}

/// A name of the catalog is a plain file name, which stays inside the report folder.
Outcome checkFileName(const QString& name, const char* what)
{
    // An empty name passes, so a row can be stored before its file is known.
    if (name.trimmed().isEmpty() || report::isPlainFileName(name.trimmed()))
        return {};
    return refuse(QString("%1 »%2« ist kein Dateiname: ein Berichtslayout liegt immer im "
                          "Berichtsverzeichnis.")
                      .arg(what, name.trimmed()));
}

} // namespace

// The caller's cursor is remembered by alias and looked up again by callersCursor, so one that has
// been closed meanwhile gives nullptr and no dangling pointer. Whether the catalog was already
// open must be asked before openView opens it; otherwise unload could not tell its own view from
// one that another form still uses.
SysReports::SysReports(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "sysreports", "Drucken")
    , m_callersAlias(app().workspace().selected() ? app().workspace().selected()->alias()
                                                  : QString())
    , m_reportId(arguments.get<int>(0))
    , m_isNewMode(arguments.get<bool>(1))
    , m_closesCatalog(!app().workspace().find(db::applrepsv))
    , m_catalog(app().openView(db::applrepsv))
    , m_date(Clock::today())
{
    lModal = true;
    isLogged = false;
    designedSize = {640, 420};
    setTabelle(m_catalog);

    const auto notNew = [this] { return !m_isNewMode; };
    // True means that the number can be edited. It is false just for a new row of a form opened
    // for a certain report: opened with 12, newValues enters 12 and the field stays closed.
    const auto idLocked = [this] { return !(isNew() && m_reportId > 0); };
    m_pages = &pageFrame(
        "pfDrucken",
        {
            {"pgAuswahl", "Berichts\\<auswahl",
             VBox{
                 label("lblLayout", "Berichtslayout"),
                 weighted(1,
                          grid("lstBerichte", m_catalog,
                               {GridColumn("Berichtslayout", applreps.rep_titel)
                                    .boldIf([](const Row& row) { return row[applreps.rep_sta]; })})
                              .passive()
                              .onDoubleClick([this] { execute(); })),
                 HBox{
                     Group("Ausgabeart",
                           optionGroup("ogAusgabe", &m_ausgabe,
                                       {{"Seitenansicht", Ausgabe::Seitenansicht},
                                        {"Auf Standarddrucker drucken", Ausgabe::Standarddrucker},
                                        {"Drucker auswählen", Ausgabe::DruckerWaehlen}},
                                       Qt::Vertical)),
                     Fields{
                         {"Datum:", dateBox("txtDatum", &m_date)},
                         {"Zusatzinfo für Ausdruck:", textBox("txtInfo", &m_info).chars(30)},
                     },
                 },
             }},
            {"pgBearbeitung",
             "Berichts\\<bearbeitung",
             VBox{
                 Fields{
                     {"Kenn-Nr.", numBox("txtRepId", applreps.rep_id).editableIf(idLocked)},
                     {"Berichtstitel", textBox("txtTitel", applreps.rep_titel)},
                     {"Berichtsdatei", HBox{textBox("txtDatei", applreps.rep_file).chars(25),
                                            button("cmdDatei", "...", [this] { chooseFile(); })}},
                     {"Berichtsart", comboBox("cboArt", applreps.rep_art,
                                              {{"Bericht", Berichtsart::Bericht},
                                               {"Etikett", Berichtsart::Etikett}})},
                     {"Methode", textBox("txtMethode", applreps.rep_methode)},
                     {"Info", memoBox("edtInfo", applreps.rep_info)},
                     {{},
                      HBox{checkBox("chkStandard", "Standardbericht", applreps.rep_sta),
                           checkBox("chkGesperrt", "Bericht gesperrt", applreps.rep_gesp),
                           stretch}},
                 },
             },
             Right::None,
             {},
             [this] { setAlias(); }},
        });

    HBox{
        weighted(1, *m_pages),
        VBox{
            button("cmdAusfuehren", "Aus\\<führen", [this] { execute(); })
                .withIcon("document-print")
                .enabledIf(notNew)
                .asDefault(),
            button("cmdGenerator", "Report\\<generator", [this] { design(); })
                .withIcon("document-edit")
                .enabledIf(notNew),
            stretch,
        },
    }
        .attachTo(this);
}

bool SysReports::init()
{
    if (m_reportId > 0) {
        // With a report id the list holds just the layouts of that report, and the cursor starts
        // on a standard one, or on the first if none is marked.
        m_catalog.setFilter(applreps.rep_id == m_reportId);
        if (!m_catalog.locate(applreps.rep_sta == true))
            m_catalog.first();
    } else {
        m_catalog.setFilter({});
        // Without a report id the whole catalog is listed, and a row that is already current stays
        // current.
        if (!m_catalog.hasRow())
            m_catalog.first();
    }
    return true;
}

void SysReports::activate()
{
    FormLu::activate();
    // The form can be activated again, for instance after another window. Without this flag each
    // return in new mode would begin another new record.
    const bool first = std::exchange(m_isFirstActivation, false);
    setAlias();
    if (m_isNewMode && first)
        newRecord();
    else
        focus("lstBerichte");
}

void SysReports::unload()
{
    closeTabs(app());
    // These are the views that withPreparedData found closed before a run and open after it. Views
    // that others had opened earlier are not in the list and stay open.
    for (const Relation* view : m_printouts)
        app().workspace().close(*view);
    if (m_closesCatalog)
        app().workspace().close(db::applrepsv);
    else
        m_catalog.setFilter({});
}

Assignments SysReports::newValues()
{
    // Counted without the report filter: the first row of the whole catalog starts as standard,
    // not the first row for each report id.
    const bool isFirstRow = m_catalog.unfilteredCount() == 0;
    return {{applreps.rep_id, m_reportId},
            {applreps.rep_art, Berichtsart::Bericht},
            {applreps.rep_sta, isFirstRow}};
}

bool SysReports::newRecord()
{
    m_pages->showPage(catalogPage);
    // With a report id the number is already given by newValues, so typing starts in the title;
    // otherwise the number comes first.
    focusSetzenAuf = m_reportId > 0 ? "txtTitel" : "txtRepId";
    return FormLu::newRecord();
}

Outcome SysReports::storeChanges(Cursor::Overwrite overwrite)
{
    // Both names are checked before anything is stored, and the first refusal ends the saving. The
    // sum file has no field on this form, yet its value in the row is checked all the same.
    if (Outcome checked = checkFileName(m_catalog[applreps.rep_file], "Die Berichtsdatei");
        !checked)
        return checked;
    if (Outcome checked = checkFileName(m_catalog[applreps.rep_sumfile], "Die Summendatei");
        !checked)
        return checked;
    return FormLu::storeChanges(overwrite);
}

void SysReports::chooseFile()
{
    QFileDialog dialog(this, app().getCaption("Berichtsdatei auswählen"), app().pfad(Pfad::Reports),
                       "Berichtslayouts (*.FRX *.frx)");
    dialog.setObjectName("dlgBerichtsdatei");
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The folder is dropped, since layoutPath looks for the name in the report folder.
    const QString chosen = QFileInfo(dialog.selectedFiles().first()).fileName();
    // Blanks at the end of the stored value are ignored, so choosing the same file again does not
    // count as a change to the row.
    if (chosen != german::trimmedRight(m_catalog[applreps.rep_file]))
        m_catalog.set(applreps.rep_file, chosen);
}

std::optional<QString> SysReports::layoutPath()
{
    QString name = m_catalog[applreps.rep_file].trimmed();
    // Checked here as well as on saving, because a row may have reached the table by another way
    // than storeChanges. The user has been told when nullopt comes back, so the callers just
    // return.
    if (!app().report(checkFileName(name, "Die Berichtsdatei")))
        return std::nullopt;
    const QString extension = extensionOf(m_catalog[applreps.rep_art]);
    // The extension follows the kind of report and is added only if missing, in whatever case: a
    // name that already ends in it stays as it is.
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        name += extension;
    const QString found = report::findLayoutFile(app().pfad(Pfad::Reports), name);
    // A path comes back even if no such file exists. The designer needs it to create the layout;
    // execute tests for the file itself.
    return found.isEmpty() ? app().pfad(Pfad::Reports) + name : found;
}

void SysReports::withPreparedData(const std::function<void()>& work)
{
    // The data method may move the catalog or select another cursor. The guard puts both back,
    // also when prepareData fails or an exception leaves this method.
    const int row = m_catalog.key();
    Cursor* const callers = callersCursor();
    const auto afterwards = qScopeGuard([&] {
        setAlias();
        m_catalog.locateKey(row);
    });
    std::vector<const Relation*> closed;
    // Noted before the data method runs, because afterwards a view opened for this report looks
    // the same as one that was open all along.
    std::ranges::copy_if(objectPrintouts(), std::back_inserter(closed),
                         [this](const Relation* view) { return !app().workspace().find(*view); });
    // offeredAfter compares with this list to find the cursors that the data method has opened.
    const std::vector<Cursor*> openBefore = app().workspace().openCursors();
    // The data method and the layout see the caller's cursors, not the catalog.
    app().workspace().select(callers);
    if (prepareData()) {
        // Must be set before work, which asks isOffered and passes the set on with the print data.
        m_offered = offeredAfter(openBefore);
        work();
    }
    // Looked at after work, since rowsNamed may open a view while the layout is being printed. The
    // test against m_printouts keeps a view from being listed twice if it was closed and opened
    // again between two runs.
    for (const Relation* view : closed) {
        if (app().workspace().find(*view)
            && std::ranges::find(m_printouts, view) == m_printouts.end())
            m_printouts.push_back(view);
    }
}

bool SysReports::prepareData()
{
    const QString method = m_catalog[applreps.rep_methode].trimmed();
    // A layout without a method prints the data as the caller left it.
    if (method.isEmpty())
        return true;
    const DataMethod prepare = findDataMethod(method);
    if (!prepare) {
        app().msgBox("Die Datenmethode »" + method + "« gibt es nicht.", box::exclamation);
        return false;
    }
    prepare(app());
    return true;
}

Cursor* SysReports::callersCursor() const
{
    return m_callersAlias.isEmpty() ? nullptr : app().workspace().find(m_callersAlias);
}

std::set<QString> SysReports::offeredAfter(const std::vector<Cursor*>& openBefore) const
{
    // Names are kept in lower case, as isOffered looks them up that way. If the caller's cursor is
    // Konten and the method opens Summen, the set holds konten and summen besides the printouts
    // and shipped names. The shipped names go in unchanged and so have to be in lower case
    // already.
    std::set<QString> offered;
    const auto offer = [&](const QString& alias) { offered.insert(alias.toLower()); };
    if (!m_callersAlias.isEmpty())
        offer(m_callersAlias);
    // Offered even while closed; rowsNamed opens such a view when a layout asks for it.
    for (const Relation* view : objectPrintouts())
        offer(view->name());
    // What the data method has opened, or chosen, for the layouts.
    for (const Cursor* cursor : app().workspace().openCursors()) {
        if (std::ranges::find(openBefore, cursor) == openBefore.end())
            offer(cursor->alias());
    }
    // The method may have selected a cursor that was open before, which the comparison above does
    // not find. The catalog itself is left out here.
    if (const Cursor* selected = app().workspace().selected(); selected && selected != &m_catalog)
        offer(selected->alias());
    // What the layouts shipped for the report id print, a placed one may print as well.
    offered.insert(layouts::shippedCursors(m_reportId).begin(),
                   layouts::shippedCursors(m_reportId).end());
    // Never the users, whatever is selected or shipped.
    std::erase_if(offered, [this](const QString& alias) {
        // This has to follow all insertions. An open cursor is judged by its relation and not by
        // its alias, so a relation that withholds something is removed under another alias too; a
        // closed one is looked up by name.
        const Cursor* open = app().workspace().find(alias);
        const Relation* relation = open ? &open->relation() : findRelation(alias);
        return relation && relation->withholdsAny();
    });
    return offered;
}

bool SysReports::isOffered(const QString& alias) const
{
    return m_offered.contains(alias.toLower());
}

Cursor* SysReports::rowsNamed(const QString& alias)
{
    // A name that is not offered and one that is offered but cannot be found both give nullptr;
    // run tells them apart with isOffered.
    if (!isOffered(alias))
        return nullptr;
    // An open cursor goes first, so the layout prints the rows that the data method or the caller
    // has prepared in it.
    if (Cursor* open = app().workspace().find(alias))
        return open;
    const auto isNamed = [&](const Relation* view) {
        return view->name().compare(alias, Qt::CaseInsensitive) == 0;
    };
    const auto view = std::ranges::find_if(objectPrintouts(), isNamed);
    return view == objectPrintouts().end() ? nullptr : &openObjectPrintout(app(), **view);
}

void SysReports::execute()
{
    // A new row that has not been saved cannot be printed.
    if (!m_catalog.hasRow() || isNew())
        return void(app().msgBox("Reportlayout nicht vorhanden", box::exclamation));
    const std::optional<QString> path = layoutPath();
    if (!path)
        return;
    // Tested before the data method runs, so that no data is prepared for a layout that cannot be
    // read.
    if (!QFileInfo(*path).isFile())
        return void(app().msgBox("Reportlayout nicht vorhanden", box::exclamation));

    withPreparedData([&] { run(*path); });
}

void SysReports::run(const QString& path)
{
    const Result<report::Layout> layout = report::readLayout(path);
    if (!app().report(layout))
        return;
    sayUnreadablePictures(*layout);
    Cursor* const rows = rowsOf(*layout);
    // The refusal has to be tested first: rowsOf gives nullptr here as well, and the next test
    // would report the data as not open.
    if (!layout->alias.isEmpty() && !isOffered(layout->alias))
        return void(app().msgBox(report::refusedData(layout->alias), box::exclamation));
    if (!layout->alias.isEmpty() && !rows)
        return void(
            app().msgBox("Die Daten »" + layout->alias + "« des Berichts sind nicht geöffnet.",
                         box::exclamation));

    // data keeps a pointer to these rows, so they must live as long as data and the run. All of
    // them are locals, which is why output may not return while a preview still uses the run.
    const std::optional<report::CursorRows> printed =
        rows ? std::optional<report::CursorRows>(*rows) : std::nullopt;
    const report::PrintData data = printData(printed ? &*printed : nullptr);
    try {
        report::ReportRun run(*layout, data);
        output(run);
    } catch (const report::LayoutError& error) {
        app().msgBox(QString::fromStdString(error.what()), box::exclamation);
    }
}

void SysReports::sayUnreadablePictures(const report::Layout& layout)
{
    // This is a warning and stops nothing: the callers go on to print.
    const QStringList unreadable = report::unreadablePictures(layout);
    if (unreadable.isEmpty())
        return;
    app().msgBox(unreadable.join('\n')
                     + (unreadable.size() == 1 ? "\nDer Bericht wird ohne dieses Bild gedruckt."
                                               : "\nDer Bericht wird ohne diese Bilder gedruckt."),
                 box::exclamation);
}

Cursor* SysReports::rowsOf(const report::Layout& layout)
{
    if (!layout.alias.isEmpty())
        return rowsNamed(layout.alias);
    // A layout without data of its own prints no catalog rows, nor the users.
    Cursor* const selected = app().workspace().selected();
    return selected == &m_catalog || (selected && !isOffered(selected->alias())) ? nullptr
                                                                                 : selected;
}

report::PrintData layoutPrintData(Desk& desk, const report::Rows* rows, const QDate& date,
                                  const QString& info, std::set<QString> offered)
{
    App& app = desk.app();
    report::PrintData data{
        .rows = rows, .workspace = &app.workspace(), .offered = std::move(offered)};
    data.set("pdDate", date);
    data.set("pcDruckInfo", info);
    // A value that is not set is still entered, as an empty one, so the name is known to the
    // layout in either case.
    data.set("pcKonto", app.pcKonto ? Value(*app.pcKonto) : Value());
    data.set("pnBudget", app.pnBudget ? Value(*app.pnBudget) : Value());
    data.set("pcStruktur", app.pcStruktur ? Value(*app.pcStruktur) : Value());
    data.set("pcArchiv", app.pcArchiv ? Value(*app.pcArchiv) : Value());
    // The titles of the group accounts head the amount columns of the evaluations.
    const auto* evaluations = dynamic_cast<const AuswVerw*>(desk.findForm("auswverw"));
    const QStringList titles = evaluations ? evaluations->paKtoName : QStringList();
    // The number of names is fixed, whatever the list holds. With two titles, paKtoName1 and
    // paKtoName2 get them and the names from paKtoName3 on get an empty text.
    for (int n = 1; n <= accountTitles; ++n)
        data.set("paKtoName" + QString::number(n),
                 n <= titles.size() ? Value(titles[n - 1]) : Value(QString()));
    return data;
}

report::PrintData SysReports::printData(const report::Rows* rows) const
{
    return layoutPrintData(desk(), rows, m_date, m_info, m_offered);
}

bool SysReports::printOn(report::ReportRun& run, QPrinter& printer, bool choose)
{
    // Done before the dialog, so that it opens with the settings of the report and what the user
    // changes there is not overwritten.
    report::preparePrinter(run, printer);
    if (choose) {
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName("dlgDrucker");
        // Cancelling counts as not printed, so no sum layout follows.
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    const Result<int> printed = report::print(run, printer);
    return app().report(printed);
}

void SysReports::output(report::ReportRun& run)
{
    if (m_ausgabe == Ausgabe::Seitenansicht) {
        // The print step holds run by reference, and run ends when SysReports::run returns; the
        // preview must be closed by then. Each print from there gets a printer of its own and asks
        // for it.
        desk().doForm<ReportPreview>(run, [this, &run] {
            QPrinter printer(QPrinter::HighResolution);
            printOn(run, printer, true);
        });
        return;
    }
    const bool choose = m_ausgabe == Ausgabe::DruckerWaehlen;
    // A missing default printer matters just for direct printing; with a choice the dialog lets
    // the user pick one.
    if (!choose && QPrinterInfo::defaultPrinter().isNull())
        return void(app().msgBox("Der Drucker ist nicht bereit!", box::exclamation));
    QPrinter printer(QPrinter::HighResolution);
    // The same printer object goes on to the sum layout, which thus starts from the printer chosen
    // for the report.
    if (printOn(run, printer, choose))
        printSumLayout(printer, choose);
}

void SysReports::printSumLayout(QPrinter& printer, bool choose)
{
    const QString name = m_catalog[applreps.rep_sumfile].trimmed();
    // The sum layout is optional, so an empty name, one that is no plain file name, or a file that
    // is not found ends this without a message. The name is looked up as it stands, without the
    // extension that layoutPath would add.
    if (name.isEmpty() || !report::isPlainFileName(name))
        return;
    const QString path = report::findLayoutFile(app().pfad(Pfad::Reports), name);
    if (path.isEmpty())
        return;
    const Result<report::Layout> layout = report::readLayout(path);
    if (!app().report(layout))
        return;
    sayUnreadablePictures(*layout);
    // m_offered still holds the names of the main report, because this runs within the same
    // withPreparedData; the sum layout is held to the same data.
    if (!layout->alias.isEmpty() && !isOffered(layout->alias))
        return void(app().msgBox(report::refusedData(layout->alias), box::exclamation));
    Cursor* rows = layout->alias.isEmpty() ? nullptr : app().workspace().find(layout->alias);
    const std::optional<report::CursorRows> printed =
        rows ? std::optional<report::CursorRows>(*rows) : std::nullopt;
    const report::PrintData data = printData(printed ? &*printed : nullptr);
    try {
        report::ReportRun run(*layout, data);
        printOn(run, printer, choose);
    } catch (const report::LayoutError& error) {
        app().msgBox(QString::fromStdString(error.what()), box::exclamation);
    }
}

void SysReports::design()
{
    if (!m_catalog.hasRow() || isNew())
        return;
    const std::optional<QString> path = layoutPath();
    if (!path)
        return;
    const QString title = m_catalog[applreps.rep_titel];
    // The designer opens inside the prepared state, with the data method run and the caller's
    // cursors selected, as they are for printing. If the data method is unknown, it does not open.
    withPreparedData([&] {
        if (!QFileInfo(*path).isFile())
            app().msgBox("Das Berichtslayout wurde nicht gefunden und wird neu angelegt.",
                         box::exclamation);
        desk().doForm("reportdesigner", {*path, title});
    });
}

} // namespace fondara
