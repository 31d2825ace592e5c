/*
 * Builds the modal form that edits a report or label layout and ties the design, canvas and
 * property panel together. The constructor loads or creates the layout, settles which data it
 * prints and hands both to one Design, which panel and canvas work on. Changes come back through
 * onChanged into refresh, which fits the canvas and scrolls to the chosen element. A load failure
 * is kept as text until init shows it, and a new layout's columns are asked for at the first
 * activation. Saving and preview take the layout from the design, not from the file.
 */
#include "evaluations/ui/designer/report_designer.h"

#include "base/clock.h"
#include "evaluations/tables/reports.h"
#include "evaluations/ui/designer/band_canvas.h"
#include "evaluations/ui/designer/column_choice.h"
#include "evaluations/ui/report_preview.h"
#include "evaluations/ui/sys_reports.h"
#include "framework/forms.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"

#include <QDir>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>

namespace fondara {

using namespace report;

namespace {

/// A new layout of the kind that the file name says: a report of the columns, or a label with
/// one line for each.
Layout newLayout(const QString& path, const QString& title,
                 const std::vector<ColumnChoice>& columns)
{
    if (!path.endsWith(labelExtension, Qt::CaseInsensitive))
        return defaultLayout(title, columns);
    Layout layout{.kind = LayoutKind::Label, .title = title};
    Band label{.kind = BandKind::Detail, .height = layout.labels.labelHeight};
    for (const ColumnChoice& column : columns) {
        // Lines stand 5 apart, starting 3 below the top edge, and stop when one would reach into
        // the last 3 of the label. At a height of 30 the limit is 27, so lines go to 3, 8, 13 and
        // 18; the next, at 23, would end at 28 and is dropped with the columns after it.
        const double y = 3 + 5 * double(label.elements.size());
        if (y + 5 > label.height - 3)
            break;
        label.elements.push_back({.kind = ElementKind::Field,
                                  .x = 4,
                                  .y = y,
                                  .width = layout.labels.labelWidth - 8,
                                  .content = column.name});
    }
    layout.bands = {label};
    return layout;
}

/// The layout in `path`, or a new one, whose columns are chosen when the designer shows.
std::pair<Layout, QString> openLayout(const QString& path, const QString& title)
{
    if (!QFileInfo(path).isFile())
        return {newLayout(path, title, {}), {}};
    // A failed read yields an empty layout with the reason beside it, so the constructor can still
    // finish building the form; init then shows the reason and refuses. For a new layout the
    // reason stays empty.
    Result<Layout> read = readLayout(path);
    if (!read)
        return {Layout{}, read.message()};
    return {std::move(*read), {}};
}

/// The cursor that a layout prints without a print form: the selected one, which alone is
/// offered, where the layout names it or none, but never the catalog of the print form.
const Cursor* dataOf(const Layout& layout, const Workspace& workspace)
{
    const Cursor* data = workspace.selected();
    // The relation is compared by address, so a cursor over that table is turned away whatever its
    // alias is.
    if (!data || &data->relation() == &db::applrepsv)
        return nullptr;
    // A layout that names another alias gets no data at all, not the selected rows under a wrong
    // name. The designer still opens, but its preview has no rows.
    return layout.alias.isEmpty() || layout.alias.compare(data->alias(), Qt::CaseInsensitive) == 0
               ? data
               : nullptr;
}

// The lower-case alias of the selected cursor, or an empty set when none is selected; preview
// passes it on where no print form supplies the data.
std::set<QString> offeredWithout(const Workspace& workspace)
{
    const Cursor* selected = workspace.selected();
    return selected ? std::set<QString>{selected->alias().toLower()} : std::set<QString>();
}

} // namespace

ReportDesigner::ReportDesigner(Desk& desk, const Arguments& arguments)
    : BaseForm(desk, "reportdesigner", "Reportgenerator")
    , m_path(arguments.get<QString>(0))
    , m_title(arguments.get<QString>(1))
    , m_isNew(!QFileInfo(m_path).isFile())
{
    lModal = true;
    lAutoSize = true;
    isLogged = false;

    auto [layout, fault] = openLayout(m_path, m_title);
    m_fault = fault;
    m_printForm = dynamic_cast<SysReports*>(desk.findForm("sysreports"));
    // The data must be settled before the next statement moves the layout into the design, since
    // both ways of finding it read the layout. Without an open print form the cast gives null and
    // the workspace decides.
    m_data = m_printForm ? m_printForm->rowsOf(layout) : dataOf(layout, app().workspace());
    m_design = std::make_unique<Design>(std::move(layout), m_data);
    if (m_isNew)
        m_design->forgetSaved();
    m_panel = std::make_unique<PropertyPanel>(*this, *m_design);
    m_canvas = new BandCanvas(
        *m_design, [this](const std::function<void()>& work) { this->desk().run(work); });
    // refresh uses the canvas and the scroll area, so nothing may change the design before
    // m_scroll is set just below.
    m_design->onChanged = [this] { refresh(); };
    setWindowTitle(app().getCaption("Reportgenerator") + " - " + QFileInfo(m_path).fileName());

    m_scroll = new QScrollArea;
    m_scroll->setObjectName("bands");
    m_scroll->setWidget(m_canvas);
    m_scroll->setBackgroundRole(QPalette::Mid);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The viewport is watched, not the scroll area, because its width is the room that fitToWidth
    // measures; it also shrinks when a scroll bar appears.
    m_scroll->viewport()->installEventFilter(this);

    Design& d = *m_design;
    const auto hasBand = [&d] { return d.band() != nullptr; };
    // Makes the handler for one kind of element. The kind is captured by value because it is a
    // parameter that ends with this call, while d refers to the object owned by m_design and
    // outlives the constructor. The focus goes back to the canvas so that the keys act there and
    // not on the button.
    const auto adds = [this, &d](ElementKind kind) {
        return [this, &d, kind] {
            d.addElement(kind);
            focus(*m_canvas);
        };
    };
    const auto isGroupChosen = [&d] { return isGroupBand(d.band()); };
    // Group bands are left out of this choice because they need an expression: they come from
    // addGroup and go through removeGroup, which is also why the button for removing a band is
    // disabled on them.
    std::vector<Choice> kinds;
    for (const BandKind kind : {BandKind::Title, BandKind::PageHeader, BandKind::Detail,
                                BandKind::Summary, BandKind::PageFooter})
        kinds.push_back({bandName(kind), kind});

    // The properties scroll where the screen is low.
    QWidget& properties = m_panel->layout().toWidget();
    properties.setObjectName("properties");
    auto* panel = new QScrollArea;
    panel->setObjectName("propertyPanel");
    panel->setWidget(&properties);
    // The properties take the width of the panel, so the horizontal scroll bar can be off; a
    // control wider than the fixed width would be cut.
    panel->setWidgetResizable(true);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->setFixedWidth(440);

    VBox{
        HBox{
            label("lblNeu", "Neu:"),
            button("cmdText", "\\<Text", adds(ElementKind::Text)).enabledIf(hasBand),
            button("cmdFeld", "Fe\\<ld", adds(ElementKind::Field)).enabledIf(hasBand),
            button("cmdLinie", "Li\\<nie", adds(ElementKind::Line)).enabledIf(hasBand),
            button("cmdRahmen", "Rah\\<men", adds(ElementKind::Box)).enabledIf(hasBand),
            button("cmdBild", "B\\<ild", adds(ElementKind::Picture)).enabledIf(hasBand),
            button("cmdEntfernen", "Element entfernen", [&d] { d.removeElement(); })
                .withIcon("edit-delete")
                .enabledIf([&d] { return d.element() != nullptr; }),
            stretch,
            button("cmdRueckgaengig", "Rückgängig", [this] { undo(); })
                .withIcon("edit-undo")
                .enabledIf([&d] { return d.canUndo(); })
                .tip("Strg+Z"),
            button("cmdVorschau", "Seitenansi\\<cht", [this] { preview(); })
                .withIcon("document-print-preview"),
            button("cmdSpeichern", "\\<Speichern", [this] { save(); })
                .withIcon("document-save")
                .tip("Strg+S"),
            button("cmdSchliessen", "Schließen", [this] { release(); }),
        },
        HBox{
            label("lblBandNeu", "Band:"),
            comboBox("cboBandArt", &m_newBand, Choices([kinds] { return kinds; })),
            button("cmdBandNeu", "Band hin\\<zufügen", [this, &d] { d.addBand(m_newBand); }),
            button("cmdBandEntfernen", "Band entfe\\<rnen", [&d] { d.removeBand(); })
                .enabledIf([&d] { return d.band() && !isGroupBand(d.band()); }),
            label("lblGruppeNeu", "Gruppe nach:"),
            textBox("txtGruppe", &m_groupExpression).chars(18),
            button("cmdGruppeNeu", "\\<Gruppe hinzufügen", [this] { addGroup(); }),
            button("cmdGruppeEntfernen", "Gr\\<uppe entfernen", [&d] { d.removeGroup(); })
                .enabledIf(isGroupChosen),
            stretch,
        },
        weighted(1, HBox{weighted(1, VBox{weighted(1, *m_scroll),
                                          label("lblTasten",
                                                "Die Maus wählt, verschiebt und zieht Größe und "
                                                "Bandhöhe; die Pfeiltasten verschieben um 1 mm, "
                                                "mit Umschalt ändern sie die Größe; Bild auf/ab "
                                                "wählt Band und Element, Entf entfernt das "
                                                "Element, Strg+Z nimmt den letzten Schritt "
                                                "zurück.")
                                              .wrapped()}),
                         *panel}),
    }
        .attachTo(this);
}

ReportDesigner::~ReportDesigner() = default;

// A layout that could not be read stops here with false. Unreadable pictures are merely reported,
// and the form goes on with the rest of the layout.
bool ReportDesigner::init()
{
    if (!m_fault.isEmpty()) {
        app().msgBox(m_fault, box::exclamation);
        return false;
    }
    // Such a picture keeps its data in the file until another is chosen for it.
    if (const QStringList unreadable = unreadablePictures(m_design->layout());
        !unreadable.isEmpty())
        app().msgBox(unreadable.join('\n'), box::exclamation);
    return true;
}

void ReportDesigner::activate()
{
    // The flag is cleared in the same step that tests it, so a later activation neither moves the
    // focus nor asks for the columns again.
    if (!std::exchange(m_isFirstActivation, false))
        return;
    focus(*m_canvas);
    if (m_isNew && m_data)
        chooseColumns();
}

void ReportDesigner::chooseColumns()
{
    std::vector<ColumnChoice> chosen;
    // Cancelling keeps the layout without columns that the constructor made.
    if (!desk().doForm<ColumnChoiceForm>(columnsFor(m_data), chosen).as<bool>())
        return;
    // The layout is replaced inside the existing Design because the property panel holds a
    // reference to that object.
    m_design->restart(newLayout(m_path, m_title, chosen));
    m_design->forgetSaved();
}

void ReportDesigner::refresh()
{
    BaseForm::refresh();
    // The scale has to be settled before the position is asked for, as the element's point on the
    // canvas depends on it. The 40 pixels keep some surroundings of the element in view.
    fitToWidth();
    if (m_design->element()) {
        const Element& chosen = *m_design->element();
        const QPoint corner = m_canvas->pointAt(m_design->bandIndex(), {chosen.x, chosen.y});
        m_scroll->ensureVisible(corner.x(), corner.y(), 40, 40);
    }
}

void ReportDesigner::fitToWidth()
{
    const double bodyWidth = bandWidth(m_design->layout());
    const int room = m_scroll->viewport()->width() - 2 * BandCanvas::margin - 2;
    // The scale is rounded down to a tenth so that the bands do not outgrow the room: a room of
    // 655 over a width of 180 gives 3.638, hence 3.6. Below 2.0 it stops shrinking, so 300 over
    // 180 gives 2.0 and the area scrolls; above 6.0 it stops growing.
    const double scale = std::clamp(std::floor(room / bodyWidth * 10) / 10, 2.0, 6.0);
    // An unchanged scale still needs the call in the other branch, because refresh also comes here
    // after the layout itself has changed.
    if (scale != m_canvas->scale())
        m_canvas->setScale(scale);
    else
        m_canvas->layoutChanged();
}

bool ReportDesigner::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on afterwards, so the viewport still handles its own resize.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fitToWidth();
    return BaseForm::eventFilter(watched, event);
}

bool ReportDesigner::isInReportFolder() const
{
    // Canonical paths resolve links and "..", so two spellings of one folder compare equal. Such a
    // path is empty for a folder that does not exist, hence the test for empty: otherwise two
    // missing folders would match. The file itself may be missing, since just its folder is
    // resolved.
    const QString folder = QDir(app().pfad(Pfad::Reports)).canonicalPath();
    const QFileInfo file(QDir::cleanPath(m_path));
    return isPlainFileName(QFileInfo(m_path).fileName()) && !folder.isEmpty()
           && QDir(file.absolutePath()).canonicalPath() == folder;
}

bool ReportDesigner::save()
{
    // Input still standing in a control is taken over first, or the file would lack it; if it is
    // refused, nothing is written.
    if (!commitInput())
        return false;
    if (!isInReportFolder()) {
        app().msgBox("»" + m_path
                         + "« ist kein Dateiname im Berichtsverzeichnis: ein Berichtslayout wird "
                           "nur dort gespeichert.",
                     box::exclamation);
        return false;
    }
    if (!app().report(writeLayout(m_design->layout(), m_path)))
        return false;
    // Reached after a successful write, so a failed one leaves the design marked as changed and
    // closing asks again.
    m_design->markSaved();
    m_isNew = false;
    app().notice("Das Berichtslayout wurde gespeichert.");
    return true;
}

void ReportDesigner::undo()
{
    // Unlike save, this drops pending input, so that it does not enter the design as a further
    // step on top of the one taken back.
    discardInput();
    m_design->undo();
}

void ReportDesigner::addGroup()
{
    const QString expression = m_groupExpression.trimmed();
    // An empty answer means that the expression is valid. After a fault the text stays in its box
    // to be corrected; it is cleared once the group is added.
    if (const QString fault = m_design->checkExpression(expression); !fault.isEmpty())
        return void(app().msgBox(fault, box::exclamation));
    m_design->addGroup(expression);
    m_groupExpression.clear();
}

void ReportDesigner::preview()
{
    const Layout shown = m_design->layout();
    const std::optional<CursorRows> rows =
        m_data ? std::optional<CursorRows>(*m_data) : std::nullopt;
    // This points into rows, and data is built from it, so both must stay alive until the run is
    // finished. Null stands for a layout without data.
    const Rows* const printed = rows ? &*rows : nullptr;
    const PrintData data = m_printForm ? m_printForm->printData(printed)
                                       : layoutPrintData(desk(), printed, Clock::today(), {},
                                                         offeredWithout(app().workspace()));
    try {
        ReportRun run(shown, data);
        // The callback refers to the local run, so it must not be kept beyond this call.
        desk().doForm<ReportPreview>(run, [this, &run] {
            QPrinter printer(QPrinter::HighResolution);
            // The printer is prepared before the dialog opens, so what the user picks there comes
            // last and holds for the printing.
            preparePrinter(run, printer);
            QPrintDialog dialog(&printer, this);
            dialog.setObjectName("dlgDrucker");
            if (dialog.exec() == QDialog::Accepted)
                app().report(print(run, printer));
        });
    } catch (const LayoutError& error) {
        app().msgBox(QString::fromStdString(error.what()), box::exclamation);
    }
}

bool ReportDesigner::queryUnload()
{
    if (!m_design->isChanged())
        return true;
    switch (app().msgBox(m_isNew ? "Neuanlage speichern?" : "Änderungen speichern?",
                         box::yesNoCancel | box::question)) {
    case Answer::Yes:
        // The result of save decides: if input is refused or writing fails, the form stays open
        // and the changes are kept, just as after cancelling.
        return save();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void ReportDesigner::keyPressEvent(QKeyEvent* event)
{
    // Handled keys go through command like the form's other actions and do not reach the base
    // class.
    if (event->matches(QKeySequence::Save))
        return void(command([this] { save(); }));
    if (event->matches(QKeySequence::Undo))
        return void(command([this] { undo(); }));
    BaseForm::keyPressEvent(event);
}

} // namespace fondara
