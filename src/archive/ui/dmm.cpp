// The window of the routing slips: its outbox and inbox, the slips and their positions, and the
// clerk selection.

#include "archive/ui/dmm.h"

#include "archive/logic/routing_slips.h"
#include "costs/tables/statements.h"
#include "financing/tables/plans.h"
#include "framework/forms.h"
#include "framework/grid/selection_grids.h"
#include "objects/tables/object_views.h"
#include "projects/tables/project_views.h"
#include "shell/logic/themes.h"

namespace fondara {

using db::dm_kopf;
using db::dm_verteiler;

namespace {

// Page numbers count from 1 in the order in which the constructor hands the pages to the page
// frame. newRecord and deleteRecord compare the active page with listPage, so reordering the pages
// means changing these too.
constexpr int slipsPage = 1;
constexpr int listPage = 2;

/// The current row of a shared cursor of the caller; a blank row without one.
Row callersRow(App& app, const Relation& relation)
{
    // A shared cursor can be open and still stand on no row, so both are tested. The blank row of
    // the base table lets newRecord read columns and keys without a test of its own.
    const Cursor* cursor = app.workspace().find(relation);
    return cursor && cursor->hasRow() ? cursor->row() : Row(*relation.baseTable());
}

// The trimmed title wins; the measure stands in only when the title is blank and the measure is
// not null. A title of two spaces with the measure "Dach " gives "Dach", and with neither the
// result is empty.
QString sectionDesignation(const Row& section)
{
    const QString title = section[db::bgabschnitte.titel].trimmed();
    const Value measure = section.value(db::vbgbma.massnahme);
    return title.isEmpty() && !measure.isNull() ? measure.as<QString>().trimmed() : title;
}

// 5 March 2024 gives "05.03.2024"; an invalid date gives an empty text.
QString germanDate(QDate date)
{
    return date.toString("dd.MM.yyyy");
}

} // namespace

// Members are initialised in the order of the header, so m_caller takes the selected cursor before
// m_views opens the views of this window. Moving m_caller below m_views in the class could make it
// pick up one of those instead.
Dmm::Dmm(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "frmDMM", "Dokumentenmanagement")
    , m_mode(arguments.get<int>(0))
    , m_caller(app().workspace().selected())
    , m_views(app())
    , m_heads(m_views.open(db::dm_kopfv))
    , m_positions(m_views.open(db::dm_verteilerv))
    , m_clerks(m_views.open(db::sachbearv, "dmsachbear"))
{
    lModal = lAutoSize = true;
    irepid = 200;
    designedSize = {1100, 620};
    // When the selected cursor is this window's own list of heads, or there is none, m_vkTab stays
    // empty and init looks up no theme.
    if (m_caller && m_caller != &m_heads)
        m_vkTab = m_caller->alias();
    m_views.open(db::lib_dmartenv);
    m_views.open(db::lib_dmaufgv);
    // The clerk view is opened twice. Under its own name it serves the recipient column and
    // insertVT; as "dmsachbear" it gives the mark grid a cursor of its own.
    m_views.open(db::sachbearv);
    setTabelle(m_heads);
    alsoEdits(m_positions);

    // A head can be changed only in the outbox and only while its ausgang is null, that is until
    // it has been sent.
    const auto editableHead = [this](const Row& row) {
        return m_box == Box::Outbox && QDateTime(row[dm_kopf.ausgang]).isNull();
    };
    // Two conditions hold together here: nobody has acknowledged the position yet, and its abs_id
    // is the current user. The recipient and task columns each add a further condition.
    const auto unacknowledgedOfMine = [this](const Row& row) {
        return QDateTime(row[dm_verteiler.angenommen]).isNull() && isMine(row);
    };
    Grid& heads =
        grid("grdKopf", m_heads,
             {GridColumn("Erstellt", dm_kopf.erstellt).chars(16),
              GridColumn("Ausgang", dm_kopf.ausgang).chars(16),
              GridColumn("Thema", db::dm_kopfv.dmart)
                  .choose(Choices(db::lib_dmartenv).library(), &dm_kopf.dma_id)
                  .editableIf(editableHead)
                  .chars(16),
              GridColumn("Absender", db::dm_kopfv.vf).chars(16),
              GridColumn("Betreff", dm_kopf.titel).editableIf(editableHead).grows(2),
              GridColumn("Zusatzinfo allgemein", dm_kopf.info).editableIf(editableHead).grows(3)})
            .onRowChanged([this] { headChanged(); });
    Grid& positions = grid(
        "grdVerteiler", m_positions,
        {GridColumn("Pos.", dm_verteiler.vertpos).onLeave([this] { storePosition(); }).chars(4),
         GridColumn("Empfänger", db::dm_verteilerv.sb)
             .choose(Choices(db::sachbearv).library("Sachbearbeiterliste"), &dm_verteiler.empf_id)
             .editableIf([=](const Row& row) {
                 return row[dm_verteiler.zusatz] && unacknowledgedOfMine(row);
             })
             .writeWith([this](const Value& clerk) {
                 // The key is read first because the rereads below move the cursor. The new
                 // recipient goes through routing::changeRecipient instead of a plain store of the
                 // row, so heads and positions are both read again afterwards.
                 const int position = m_positions.key();
                 write([&] {
                     routing::changeRecipient(app().data(), position, clerk.as<int>());
                     return Outcome();
                 });
                 rereadHeads(app().nDmId);
                 rereadPositions(position);
             })
             .chars(16),
         GridColumn("Eingang", dm_verteiler.eingang).chars(16),
         GridColumn("bestätigt", dm_verteiler.angenommen).chars(16),
         GridColumn("Ausgang", dm_verteiler.ausgang).chars(16),
         GridColumn("Aufgabe", db::dm_verteilerv.aufgabe)
             .choose(Choices(db::lib_dmaufgv).library(), &dm_verteiler.aufgabe_id)
             .editableIf([=, this](const Row& row) {
                 // In the outbox the user's own unacknowledged position is enough. In the inbox it
                 // also needs zusatz: the same row with zusatz false is locked there but open in
                 // the outbox.
                 return unacknowledgedOfMine(row)
                        && (m_box == Box::Outbox || row[dm_verteiler.zusatz]);
             })
             .chars(16),
         GridColumn("Stop", dm_verteiler.stop).editable().chars(4),
         GridColumn("Info für Empfänger", dm_verteiler.info).editable().grows(2),
         GridColumn("Info für Absender", dm_verteiler.empfinfo).editable().grows(2)});

    m_clerkGrid = new MarkGrid("grdSachbearbeiter", m_clerks,
                               {GridColumn("Name", db::sachbear.bezeich_sb).grows(),
                                GridColumn("Vorname", db::sachbear.cvorname).grows()},
                               "x");
    // Shared by the right click on the grid and by the button. The requery after the call brings
    // changes made in the library into the mark grid.
    const auto editLibrary = [this] {
        // The constructor's parameter hides the method desk(), and this lambda does not capture
        // that parameter, so the call needs "this->".
        this->desk().doForm("bibliothek", {QString("sachbearv"), QString("Sachbearbeiterliste")});
        m_clerks.requery();
    };
    m_clerkGrid->onRightClick([=] { editLibrary(); });

    // The list page has a condition: no edit pending, the outbox shown and the current slip
    // unsent. saveClerkList tests none of this itself and relies on that condition. The page's
    // last entry, readClerkList, sets the marks from the slip's present recipients.
    m_pages = &pageFrame(
        "pfDMM",
        {{"pgVerteiler",
          "\\<Verteiler",
          VBox{optionGroup(
                   "ogBox",
                   Binding([this] { return int(m_box); }, [this](int box) { showBox(Box(box)); }),
                   {{"Postausgang", int(Box::Outbox)}, {"Posteingang", int(Box::Inbox)}}),
               weighted(2, heads),
               label("lblVerteiler", "Verteilerliste zu selektiertem Verteiler"),
               weighted(3, positions)},
          Right::None,
          {},
          [this] { setAlias(); }},
         {"pgListe", "\\<Verteillerliste bearbeiten",
          HBox{weighted(1, *m_clerkGrid),
               VBox{button("cmdAlle", "Alle Einträge auswählen",
                           [this] { m_clerkGrid->setAllMarks(true); }),
                    button("cmdKeine", "Alle Markierungen löschen",
                           [this] { m_clerkGrid->setAllMarks(false); }),
                    button("cmdEinlesen", "Aktuelle Verteilerliste einlesen",
                           [this] { readClerkList(); }),
                    button("cmdSpeichern", "Verteilerliste speichern", [this] { saveClerkList(); }),
                    button("cmdBibliothek", "Bibliothek bearbeiten", editLibrary),
                    button("cmdStandard", "Als Standardvorgabe abspeichern",
                           [this] {
                               write([this] {
                                   // The default is stored from the current slip under the
                                   // caller's alias, not from the marks in the grid. Marks that
                                   // have not been saved to the slip are therefore not passed
                                   // along.
                                   routing::setAppVtl(app().data(), app().nDmId, m_vkTab);
                                   return Outcome();
                               });
                           }),
                    stretch}},
          Right::None,
          [this] { return iSetState() == EditState::None && m_box == Box::Outbox && isUnsent(); },
          [this] { readClerkList(); }}});
    m_pages->setObjectName("pfDMM");
    VBox{weighted(1, *m_pages)}.attachTo(this);

    addToolBar("tbdmm", "Verteiler",
               {{.name = "cmb_send",
                 .text = "Absenden",
                 .toolTip = "Verteiler absenden",
                 .icon = "mail-send",
                 .run = [this] { command([this] { sendVT(); }); }},
                {.name = "cmb_recquit",
                 .text = "Bestätigen",
                 .toolTip = "Empfang des Verteilers bestätigen",
                 .icon = "mail-mark-read",
                 .run = [this] { command([this] { quitVT(); }); }},
                {.name = "cmb_insert",
                 .text = "Einfügen",
                 .toolTip = "Verteilerliste nach der aktuellen Position erweitern",
                 .icon = "list-add",
                 .run = [this] { command([this] { insertVT(); }); }},
                {.name = "cmb_delete",
                 .text = "Entfernen",
                 .toolTip = "aktuelle Position aus der Verteilerliste entfernen",
                 .icon = "list-remove",
                 .run = [this] { command([this] { deleteVT(); }); }},
                {.name = "cmb_runform",
                 .text = "Formular öffnen",
                 .toolTip = "verknüpftes Formular öffnen",
                 .icon = "window-new",
                 .run = [this] { command([this] { runForm(); }); }}});
}

// A view that could not be opened ends the start here, and unload closes the views again.
// Otherwise the theme is settled before the first showBox, and the window always begins with the
// inbox; activate may switch it afterwards.
bool Dmm::init()
{
    if (!m_views.report()) {
        unload();
        return false;
    }
    if (!m_vkTab.isEmpty()) {
        const AppThema theme = getAPPThema(app(), ThemaFor::Distribution, m_vkTab);
        m_thema = theme.caption;
        app().nDMCode = int(theme.dmcode);
    } else {
        // nDMCode belongs to the application, not to this window. Without the reset, a theme left
        // by an earlier caller would still decide in newRecord what kind of slip is made.
        app().nDMCode = 0;
    }
    if (m_mode == 1)
        setWindowTitle(app().getCaption("Dokumentenmanagement") + " - "
                       + app().getCaption(m_thema));
    else
        setCaption("Posteingang");
    showBox(Box::Inbox);
    return true;
}

void Dmm::activate()
{
    FormLu::activate();
    // std::exchange stands first, so the flag is cleared on the first activation in either mode.
    // Only that one can switch to the outbox; later activations keep the box the user has chosen.
    if (std::exchange(m_isFirstActivation, false) && m_mode == 1)
        showBox(Box::Outbox);
}

// Also called by init when a view is missing, so it must cope with a window that never came up.
void Dmm::unload()
{
    m_heads.setFilter({});
    // The views have types of their own, and a braced list in a range loop needs one element type;
    // the casts to the common base supply it.
    for (const Relation* view : {static_cast<const Relation*>(&db::dm_kopfv),
                                 static_cast<const Relation*>(&db::dm_verteilerv),
                                 static_cast<const Relation*>(&db::lib_dmartenv),
                                 static_cast<const Relation*>(&db::lib_dmaufgv)})
        app().workspace().close(*view);
    app().workspace().close("dmsachbear");
}

void Dmm::showBox(Box box)
{
    // On a refusal m_box is still the old box, and the option group, which reads it through its
    // binding, keeps showing the box that is really listed.
    if (!checkData())
        return;
    m_box = box;
    m_heads.requery();
    m_heads.setFilter(box == Box::Outbox ? routing::outboxOf(app().nSbId)
                                         : routing::inboxOf(app().nSbId));
    // The move to the first row is followed by an explicit headChanged, so that nDmId and the
    // positions belong to the new box even when it is empty.
    m_heads.first();
    headChanged();
}

// Keeps the positions in step with the head. nDmId is set before the positions are requeried, so
// that the query runs with the new head; with no head it is 0. Reversing the two steps could show
// the list of the previous slip.
void Dmm::headChanged()
{
    app().nDmId = m_heads.hasRow() ? m_heads.key() : 0;
    m_positions.requery();
    m_positions.first();
    refresh();
}

// Returns to the given head after a write, or to the first one when it is no longer in the list.
// The positions are not touched, so the callers follow up with rereadPositions or headChanged.
void Dmm::rereadHeads(int head)
{
    m_heads.requery();
    if (!m_heads.locateKey(head))
        m_heads.first();
    app().nDmId = m_heads.hasRow() ? m_heads.key() : 0;
}

// A key that is not found, such as 0 or that of a deleted position, falls back to the first row.
// The refresh comes last, after callers have already reread the heads.
void Dmm::rereadPositions(int position)
{
    m_positions.requery();
    if (!m_positions.locateKey(position))
        m_positions.first();
    refresh();
}

// Leaving the number stores the whole row at once, not just the number. The key is noted
// beforehand so that the same position is current again after the requery, wherever it then stands
// in the list.
void Dmm::storePosition()
{
    if (!m_positions.hasRow())
        return;
    const int position = m_positions.key();
    // A failed write returns before the requery, which leaves the cursor as it is. Without changes
    // nothing is stored, but the list is still read again.
    if (m_positions.hasChanges() && !write([this] { return m_positions.store(); }))
        return;
    rereadPositions(position);
}

// True at once when no edit is pending; otherwise the pending edit is saved and the result of the
// save decides. The commands call it before they write, so that they do not work past unsaved
// input.
bool Dmm::settled()
{
    return iSetState() == EditState::None || save();
}

// Without a current head the answer is false, so "no slip" is never taken for an unsent one.
bool Dmm::isUnsent() const
{
    return m_heads.hasRow() && QDateTime(m_heads[dm_kopf.ausgang]).isNull();
}

// Tests abs_id, the sending side of the position. The receiving side is empf_id, which quitVT
// compares.
bool Dmm::isMine(const Row& position) const
{
    return position[dm_verteiler.abs_id] == app().nSbId;
}

// All refusals come before anything is created: wrong page, inbox, no theme, and last mayStartRow.
// The head is then filled from the caller's current rows according to the theme and written in one
// call.
bool Dmm::newRecord()
{
    if (m_pages->activePage() == listPage) {
        app().msgBox("Auf dieser Seite sind keine Neuanlagen möglich!");
        return false;
    }
    if (m_box == Box::Inbox) {
        app().msgBox("Es können nur Ausgangsverteiler angelegt werden!");
        return false;
    }
    const auto theme = DistributionTheme(app().nDMCode);
    if (theme == DistributionTheme::None) {
        app().msgBox("Neuanlage ist nicht möglich, da kein DMM-Thema hinterlegt ist!");
        return false;
    }
    if (!mayStartRow())
        return false;

    // Alias and caption of the caller are the defaults. The general theme replaces the caption,
    // and the two themes below add a link and text; any other theme keeps just these defaults.
    routing::NewHead head{.theme = theme, .alias = m_vkTab, .thema = m_thema};
    const Row project = callersRow(app(), db::projektev);
    const Row section = callersRow(app(), db::vbgbma);
    const QString crlf = "\r\n";
    if (theme == DistributionTheme::General) {
        head.thema = "allgemein";
    } else if (theme == DistributionTheme::FinancingPlan) {
        const Row plan = callersRow(app(), db::vfiplan);
        head.vkId = plan.key();
        // Phase 0 is the main financing. Any other phase is appended as a number with no space
        // between, so phase 2 gives the caption "Nachfinanzierung Nr." followed directly by "2".
        const int phase = plan[db::fiplakopf.fiphase];
        head.info =
            app().getCaption("Projekt:") + project[db::bgprojekte.titel].trimmed() + crlf
            + app().getCaption("Bauabschnitt:") + sectionDesignation(section) + crlf
            + (phase == 0 ? app().getCaption("Hauptfinanzierung")
                          : app().getCaption("Nachfinanzierung Nr.") + QString::number(phase));
    } else if (theme == DistributionTheme::FinalCostStatement) {
        const Row statement = callersRow(app(), db::kfv);
        const Row object = callersRow(app(), db::objektev);
        const QString date = germanDate(statement[db::kf.datum1]);
        head.vkId = statement.key();
        // These two fields are what reopens the statement later: runForm tests vk_syntax with
        // isRunKf, and runKf takes the place from vk_werte.
        head.vkSyntax = routing::runKfAction;
        // The order is object, project, section, statement. Keys 12, 7, 3 and 45 give "12;7;3;45".
        // Heads already stored hold this form, so a new order would have to be matched in
        // statementPlace.
        head.vkWerte = QString("%1;%2;%3;%4")
                           .arg(object.key())
                           .arg(project.key())
                           .arg(section.key())
                           .arg(statement.key());
        head.titel = "Kostenfeststellung vom " + date;
        head.info = app().getCaption("Objekt:") + object[db::objekte.objsb].trimmed() + crlf
                    + app().getCaption("Projekt:") + project[db::bgprojekte.titel].trimmed() + crlf
                    + app().getCaption("Bauabschnitt:") + sectionDesignation(section) + crlf
                    + "Kostenfeststellung " + date + crlf;
    }
    int key = 0;
    // The comma operator assigns the new key first and then yields the empty Outcome that write
    // expects. After a failed write the function leaves before the key is used.
    if (!write([&] { return key = routing::createHead(app().data(), head), Outcome(); }))
        return false;
    // The new head has to be current before headChanged runs, because that takes nDmId from the
    // current row and loads the positions for it.
    rereadHeads(key);
    headChanged();
    app().notice("Ihre Änderungen wurden gespeichert");
    focus("grdKopf");
    return true;
}

// With mitMeldung false the question and the message about a missing row are dropped. The refusals
// for the wrong page and for the inbox are still shown.
bool Dmm::deleteRecord(bool mitMeldung)
{
    if (m_pages->activePage() == listPage) {
        app().msgBox("Auf dieser Seite kann nicht gelöscht werden!");
        return false;
    }
    if (m_box == Box::Inbox) {
        app().msgBox("Es können nur Ausgangsverteiler gelöscht werden!");
        return false;
    }
    if (!m_heads.hasRow()) {
        if (mitMeldung)
            app().msgBox("Datenzeiger BOF oder EOF");
        return false;
    }
    if (!settled())
        return false;
    const int head = m_heads.key();
    if (mitMeldung && !app().ask("Möchten Sie diesen Datensatz Löschen?", "Achtung!"))
        return false;
    // The place in the list is noted because the key will be gone after the deletion.
    const int position = m_heads.position();
    if (!write([&] { return routing::deleteHead(app().data(), head), Outcome(); }))
        return false;
    m_heads.requery();
    // Places count from 0. Deleting the last of five heads gives min(4, 3) = 3, the new last row;
    // deleting the one at 1 shows the row that moved up to 1. An emptied list gives -1, which is
    // no row, hence the fallback.
    if (!m_heads.moveTo(std::min(position, m_heads.count() - 1)))
        m_heads.first();
    headChanged();
    return true;
}

} // namespace fondara
