/*
 * Shows and edits the archive entries of one record, which is taken from the cursor selected when
 * the window opens. The constructor passes that record's key and alias to the application, opens
 * the views and builds the controls; init() then refuses a missing alias or theme and fills the
 * tree. A click in the tree runs refreshPage(), which filters the cursor to the node's kind and
 * finds the entry, and then refresh(), which reads the file's facts and the preview. save() and
 * deleteRecord() keep the tree and m_nodes in step with the stored rows.
 */
#include "archive/ui/archiv_verw.h"

#include "archive/logic/images.h"
#include "archive/ui/archive_dialogs.h"
#include "base/german.h"
#include "desktop/files.h"
#include "desktop/launch.h"
#include "framework/controls/decoration.h"
#include "framework/forms.h"
#include "shell/logic/themes.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace fondara {

namespace {

constexpr int detailsPage = 1;

/// The entries of the record that the calling form shows: its key column, never a computed
/// first one, and its alias.
Cursor& openArchive(App& app, OpenViews& views, Cursor* caller)
{
    // Key and alias are set before the view is reopened, so that it opens for this record. Without
    // a caller row the application's values stay as they were.
    if (caller && caller->hasRow()) {
        app.nArchivVK = caller->key();
        app.cArchivVK = caller->alias().toUpper();
    }
    return views.reopen(db::archivv);
}

/// The views of the window, in the order and by the names in which a failure names them.
const std::vector<std::pair<const Relation*, const char*>>& archiveViews()
{
    // The text beside each view is only for the failure message and need not equal the view's
    // name: lib_plartv is reported as "libplartv".
    static const std::vector<std::pair<const Relation*, const char*>> views{
        {&db::sysordnerv, "sysordner"},  {&db::archivv, "archivv"},
        {&db::archivortv, "archivortv"}, {&db::lib_aartv, "lib_aartv"},
        {&db::lib_plartv, "libplartv"},  {&db::lib_extv, "lib_extv"}};
    return views;
}

std::vector<Choice> formatChoices()
{
    std::vector<Choice> choices;
    // Both ends are included, so a new format is offered only if its number lies between
    // freeFormat and lastFormat.
    for (int format = archive::freeFormat; format <= archive::lastFormat; ++format)
        choices.push_back({archive::formatName(format), format});
    return choices;
}

/// The title of the cursor's record, as the records that keep an archive name it.
QString titleOf(const Cursor& record)
{
    // The first field that exists decides, even when it is blank: a record with an empty "titel"
    // does not fall back to "objsb". A record with neither field gives an empty title, and print()
    // then names the theme alone.
    for (const char* name : {"titel", "objsb"}) {
        if (const Field* field = record.relation().findField(name))
            return record.row().value(*field).toText().trimmed();
    }
    return {};
}

// Decides both whether a file is loaded as a picture and whether the image control is visible at
// all.
bool showsPreview(int kind)
{
    return kind == int(ArchiveKind::Pictures) || kind == int(ArchiveKind::Plans)
           || kind == int(ArchiveKind::Scans);
}

} // namespace

// The initialisers run in the order of the members in the class: m_archiv is opened through
// m_views and from m_caller, so both must stay declared before it.
ArchivVerw::ArchivVerw(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "frmArchivVerw", "Archivverwaltung")
    , m_caller(app().workspace().selected())
    , m_views(app())
    , m_archiv(openArchive(app(), m_views, m_caller))
    , m_pcOrdner(arguments.get<QString>(0))
{
    lModal = isCentred = true;
    isLogged = false;
    hasCloseBox = true;
    irepid = arguments.get<int>(1, 200);
    designedSize = {1040, 640};
    setWindowTitle("Archivverwaltung");
    // If the selected cursor is the archive's own, or has no row, m_alias stays empty and init()
    // refuses to open. Otherwise nArchivVK holds the caller's key, which openArchive() has just
    // put there.
    if (m_caller && m_caller != &m_archiv && m_caller->hasRow()) {
        m_alias = m_caller->alias();
        m_record = app().nArchivVK;
        m_owner = titleOf(*m_caller);
    }
    for (const Relation* library :
         {&db::lib_aartv, &db::archivortv, &db::lib_plartv, &db::sysordnerv, &db::lib_extv})
        m_views.reopen(*library);
    setTabelle(m_archiv);
    focusSetzenAuf = "txtTitel";

    const auto plan = [this] { return isPlan(); };
    const auto freeSize = [this] { return m_archiv[db::archiv.format] == archive::freeFormat; };
    // Binds a width or height box. For a fixed paper format the box shows the format's size,
    // whatever the column holds; an empty paper size means a free format, and the column itself is
    // shown. The column is captured by reference, which holds because the callers pass columns of
    // the global table object and not temporaries.
    const auto side = [this](const Column<int>& column, bool width) {
        return Binding(
            [this, &column, width] {
                const QSize size = archive::paperSize(m_archiv[db::archiv.format]);
                if (size.isEmpty())
                    return int(m_archiv[column]);
                return width ? size.width() : size.height();
            },
            [this, &column](int value) { m_archiv.set(column, value); });
    };
    Panel& scalePanel =
        panel("pnlMassstaebe", HBox{textBox("txtCav1", db::archiv.cav1).chars(9),
                                    textBox("txtCav2", db::archiv.cav2).chars(9),
                                    textBox("txtCav3", db::archiv.cav3).chars(9),
                                    textBox("txtCav4", db::archiv.cav4).chars(9),
                                    textBox("txtCav5", db::archiv.cav5).chars(9), stretch})
            .visibleIf(plan);

    Item details = VBox{
        Fields{
            {"Titel", textBox("txtTitel", db::archiv.titel)},
            {"Archivart", libraryCombo("cbaart", db::archiv.aart_id, db::lib_aartv).readOnly(),
             "Archivnr", textBox("txtArchivnr", db::archiv.archivnr).chars(10)},
            {"Massstäbe", scalePanel},
            {"Format",
             comboBox("cbformat", db::archiv.format, Choices(formatChoices))
                 .visibleIf(plan)
                 .onChange([this] { makePlanFormat(); }),
             "Plan-Nr.", textBox("txtCav7", db::archiv.plannummer).visibleIf(plan)},
            {"Breite",
             numBox("txtBreite", side(db::archiv.breite, true))
                 .unit("mm")
                 .chars(6)
                 .visibleIf(plan)
                 .editableIf(freeSize),
             "Höhe",
             numBox("txtHoehe", side(db::archiv.hoehe, false))
                 .unit("mm")
                 .chars(6)
                 .visibleIf(plan)
                 .editableIf(freeSize)},
            {"erstellt am", dateBox("txtErstellt", db::archiv.erstellt).visibleIf(plan),
             "letzte Änderung", dateBox("txtDav3", db::archiv.planGeaendert).visibleIf(plan)},
            {"Ersteller", textBox("txtCav6", db::archiv.verfasser).visibleIf(plan), "Planart",
             libraryCombo("CbPlanart", db::archiv.planart, db::lib_plartv).visibleIf(plan)},
            {label("lblGruppe", "Gruppe").captionFrom([this] {
                 return app().getCaption(isPlan() ? "Index" : "Gruppe");
             }),
             textBox("txtGruppe", db::archiv.gruppe).chars(10), "Archivort",
             libraryCombo("cbaort", db::archiv.aort_id, db::archivortv)},
        },
        weighted(1, Fields{{"Info", memoBox("edtInfo", db::archiv.info)}}),
    };
    m_preview = new Image("imgDisplay");
    m_pages = &pageFrame(
        "pfArchiv",
        {{"pgDetails", "\\<Details", details},
         {"pgPreview", "\\<Preview",
          VBox{weighted(1, Item(*m_preview)),
               HBox{stretch, button("cmdZoom", "aktuelles Bild zoomen",
                                    [this] { this->desk().doForm("imagezoom", {m_avFile}); })
                                 .withIcon("zoom-in")
                                 .enabledIf([this] { return !m_shownPicture.isEmpty(); })}}}});

    // Turns a member of FileFacts into a binding with a getter only. It reads m_facts at each
    // call, so the boxes follow the current file once refresh() has replaced the facts.
    const auto fact = [this](bool archive::FileFacts::*member) {
        return Binding([this, member] { return m_facts.*member; });
    };
    Item file = Group(
        "Datei",
        Fields{
            {"verknüpfte Datei", textBox("edtDatei", db::archiv.datei).readOnly()},
            {"Dateigroesse",
             textBox(
                 "txtGroesse",
                 [this] { return m_facts.exists ? archive::kilobytes(m_facts.size) : QString(); })
                 .readOnly()
                 .chars(14),
             "letzte Änderung:",
             HBox{"Datum",
                  dateBox("txtDatum", [this] { return m_facts.modified.date(); }).readOnly(),
                  "Zeit",
                  textBox("txtZeit",
                          [this] {
                              return m_facts.exists ? m_facts.modified.time().toString("HH:mm:ss")
                                                    : QString();
                          })
                      .readOnly()
                      .chars(8),
                  stretch}},
            {"Dateiattribute:",
             HBox{checkBox("chkArchiv", "Archiv - Lesen/Schreiben", [] { return false; }),
                  checkBox("chkVersteckt", "Versteckt", fact(&archive::FileFacts::hidden)),
                  checkBox("chkSchreibgeschuetzt", "Schreibgeschützt",
                           fact(&archive::FileFacts::readOnly)),
                  checkBox("chkSystem", "System", [] { return false; }),
                  checkBox("chkVerzeichnis", "Verzeichnis", fact(&archive::FileFacts::directory)),
                  stretch}},
        });

    // checkData() is asked before a node is left, because the click handler then changes the
    // filter and moves the cursor, which must not happen while the current entry is still
    // unsettled.
    m_tree = &tree("archivtv")
                  .sorted(MyTree::Siblings::ByGermanOrder)
                  .mayLeaveNode([this] { return checkData(); })
                  .onNodeClick([this] { refreshPage(); });
    Splitter(Qt::Horizontal, {weighted(1, *m_tree), weighted(2, VBox{weighted(1, *m_pages), file})})
        .attachTo(this);

    addToolBar(
        "tbararchiv", "Archiv",
        {{.name = "cb_film",
          .text = "Datei verknüpfen",
          .toolTip = "Datei mit Archiveintrag verknüpfen...",
          .icon = "insert-link",
          .run = [this] { command([this] { getArchivFile(); }); }},
         {.name = "cb_run",
          .text = "Datei öffnen",
          .toolTip = "Verknüpfte Datei mit externem Programm öffnen...",
          .icon = "document-open",
          .run = [this] { command([this] { openArchivFile(); }); }},
         {.name = "cb_runprog",
          .text = "Programm starten",
          .toolTip = "Externes Programm zur Neuanlage einer Datei starten...",
          .icon = "system-run",
          .run = [this] { command([this] { runProgramm(); }); }},
         {.name = "cb_libary",
          .text = "Dateiarten",
          .toolTip = "Bibliothek bearbeiten",
          .icon = "view-list-details",
          .run = [this] {
              command([this] {
                  this->desk().doForm("bibliothek", {QString("lib_extv"), QString("Dateiarten")});
              });
          }}});
}

bool ArchivVerw::init()
{
    // An empty alias means that the constructor found no caller row, so there is no record whose
    // archive could be shown.
    if (m_alias.isEmpty()) {
        app().waitWindow("Kein Archivfeld geöffnet!");
        m_views.discard();
        return false;
    }
    // The alias picks the theme. One that keeps no archive ends the opening here, and the views
    // opened by the constructor are discarded as above.
    const AppThema theme = getAPPThema(app(), ThemaFor::Archive, m_alias);
    if (!theme.archiv) {
        m_views.discard();
        return false;
    }
    QString failed;
    // Collects the failed views in the fixed order of archiveViews(): if archivv and lib_extv
    // fail, the text becomes " - archivv - lib_extv".
    for (const auto& [view, name] : archiveViews()) {
        if (m_views.failed().contains(view->name()))
            failed += QString(" - ") + name;
    }
    // Called even when no view failed; the result of report() decides, not the text. On failure
    // unload() also clears the filter and closes lib_extv.
    if (!m_views.report("OpenError: " + failed)) {
        unload();
        return false;
    }
    m_theme = theme.caption;
    // The tree comes first, since refreshPage() looks up the current node in m_nodes, which
    // fillTree() builds.
    fillTree();
    refreshPage();
    return true;
}

void ArchivVerw::activate()
{
    FormLu::activate();
    if (lFormStart())
        focus(*m_tree);
}

void ArchivVerw::print()
{
    // The list names the record whose archive it is, as the tree's root does.
    app().pcArchiv = m_owner.isEmpty() ? m_theme : m_theme + ": " + m_owner;
    // The heading is reset however print() ends, so it cannot turn up on another window's list. A
    // theme "Objekt" with the owner "Rathaus" prints as "Objekt: Rathaus".
    const auto afterwards = qScopeGuard([this] { app().pcArchiv.reset(); });
    FormLu::print();
}

void ArchivVerw::unload()
{
    // Removes the filter by kind that refreshPage() leaves on the cursor.
    m_archiv.setFilter({});
    app().workspace().close(db::lib_extv);
}

// Builds the three levels of theme, kind and entry, each parent listed before its children.
// m_nodes records what a key stands for: the theme is {0, 0}, kind 3 is {3, 0} and its entry 17 is
// {3, 17}.
void ArchivVerw::fillTree()
{
    m_nodes.clear();
    const QString root = archive::themeKey(m_record);
    std::vector<TreeNode> nodes{{"0", root, m_theme}};
    m_nodes[root] = {};
    // Read without the filter, because the tree needs the entries of every kind while the cursor
    // is otherwise limited to one. The rows are fetched once and searched again for each kind.
    const std::vector<Row> entries = m_archiv.unfilteredRows();
    for (const Row& kind : app().openView(db::lib_aartv).unfilteredRows()) {
        // A kind that is not released gets no node, and neither do its entries. save() therefore
        // checks for the parent node before it adds one.
        if (!kind[db::lib_aart.freigabe])
            continue;
        const int id = kind.key();
        const QString kindKey = archive::kindKey(id);
        nodes.push_back({root, kindKey, kind[db::lib_aart.titel].trimmed()});
        m_nodes[kindKey] = {id, 0};
        for (const Row& entry : entries) {
            if (entry[db::archiv.aart_id] != id)
                continue;
            const QString key = archive::entryKey(id, entry.key());
            nodes.push_back({kindKey, key, archive::nodeText(entry[db::archiv.titel])});
            m_nodes[key] = {id, entry.key()};
        }
    }
    m_tree->fillTree(std::move(nodes));
    // The first entry becomes current; without one, the theme.
    for (const QString& kind : m_tree->childKeys(root)) {
        // A kind without entries is passed over, so the window opens on a real entry if there is
        // one.
        if (const QStringList children = m_tree->childKeys(kind); !children.isEmpty()) {
            m_tree->positioniereNode(children.first());
            return;
        }
    }
    m_tree->positioniereNode(root);
}

// Brings the cursor into line with the current tree node. Node {3, 17} filters to kind 3 and finds
// entry 17; node {3, 0} filters the same way and shows the first entry of that kind.
void ArchivVerw::refreshPage()
{
    // Levels count from 1 for the theme, 2 for a kind and 3 for an entry. No current node counts
    // as the theme.
    m_level = m_tree->cKey().isEmpty() ? 1 : m_tree->nEbene();
    const NodeData node = m_nodes.value(m_tree->cKey());
    m_kind = m_level == 1 ? 0 : node.kind;
    // At the theme the kind is 0, so entries that belong to a kind are filtered out.
    m_archiv.setFilter(db::archiv.aart_id == m_kind);
    // The filter must be set before this search. locateKey() runs only for an entry node; if the
    // entry is not found, the first one of the kind is shown instead.
    if (m_level < 3 || !m_archiv.locateKey(node.id))
        m_archiv.first();
    refresh();
}

void ArchivVerw::refresh()
{
    // Without a row the path is empty, which also clears m_avFile, so that opening cannot reach
    // the file of the entry shown before.
    const QString path = m_archiv.hasRow() ? m_archiv[db::archiv.datei].trimmed() : QString();
    m_facts = archive::fileFacts(path);
    m_avFile = path;
    const QString picture =
        showsPreview(m_kind) && m_facts.exists && !m_facts.directory ? path : QString();
    // refresh() runs after clicks, saves and deletions alike, so the picture is loaded only when
    // its path has changed. An empty path is passed on too, and m_shownPicture also decides
    // whether the zoom button is enabled.
    if (picture != m_shownPicture) {
        m_shownPicture = picture;
        m_preview->showFile(picture, app().getMsg(imaging::unreadableImage));
    }
    m_preview->setVisible(showsPreview(m_kind));
    // Comes last, because the bound controls read m_facts, m_kind and m_shownPicture, which are
    // set above.
    FormLu::refresh();
}

// Stores the size of the chosen paper in the entry, so that the columns agree with what the boxes
// show. A free format has an empty size and keeps the stored width and height; a value that
// already fits is not set again.
void ArchivVerw::makePlanFormat()
{
    const QSize size = archive::paperSize(m_archiv[db::archiv.format]);
    if (!isPlan() || size.isEmpty())
        return;
    if (m_archiv[db::archiv.breite] != size.width())
        m_archiv.set(db::archiv.breite, size.width());
    if (m_archiv[db::archiv.hoehe] != size.height())
        m_archiv.set(db::archiv.hoehe, size.height());
}

// Ties a new entry to the record and its kind. With record 12, alias "objekt" and kind 3, the row
// starts with 12, "OBJEKT" and 3; the upper case matches the form in which openArchive() passes
// the alias.
Assignments ArchivVerw::newValues()
{
    return {{db::archiv.vk_id, m_record},
            {db::archiv.vktab, german::upper(m_alias)},
            {db::archiv.aart_id, m_newKind}};
}

bool ArchivVerw::newRecord()
{
    if (!mayStartRow())
        return false;
    // The theme node has no kind that a new entry could take; newRights() sets the same limit.
    if (m_level < 2)
        return false;
    // Fixed before the base class starts the row, because newValues() takes the kind from here and
    // not from the current node.
    m_newKind = m_kind;
    if (!FormLu::newRecord())
        return false;
    // The title box lies on the details page, so that page must be in front before the box can
    // take the focus.
    m_pages->showPage(detailsPage);
    focus("txtTitel");
    return true;
}

bool ArchivVerw::save()
{
    // State and key are noted before the base class saves, since afterwards the row no longer
    // counts as new or changed and the cursor may stand elsewhere.
    const bool noted = isNew() || m_archiv.hasChanges();
    const int key = m_archiv.hasRow() ? m_archiv.key() : 0;
    if (!FormLu::save())
        return false;
    // The tree is left alone if nothing was written, there was no row, editing goes on, or the
    // saved row cannot be found again. The save itself still counts as successful.
    if (!noted || key == 0 || iSetState() != EditState::None || !m_archiv.locateKey(key))
        return true;
    // The entry joins the tree, or its node takes the new title.
    const int kind = m_archiv[db::archiv.aart_id];
    const QString parent = archive::kindKey(kind);
    const QString node = archive::entryKey(kind, key);
    if (!m_tree->hasNode(parent))
        return true;
    // The lookup gets the key before the tree gets the node, so that a node which becomes current
    // can already be resolved.
    m_nodes[node] = {kind, key};
    m_tree->newNode({parent, node, archive::nodeText(m_archiv[db::archiv.titel])}, true);
    // Saving a new entry can move the tree from a kind node to the entry's node, and newRights()
    // and delRights() go by this level.
    m_level = m_tree->nEbene();
    refresh();
    return true;
}

bool ArchivVerw::deleteRecord(bool mitMeldung)
{
    if (isNew()) {
        // Discarding removes the new entry and no other, since the tree cannot leave it unasked.
        m_archiv.locateKey(newRowKey());
        const bool removed = FormLu::deleteRecord(false);
        refresh();
        return removed;
    }
    // On a kind node refreshPage() shows the kind's first entry, although the tree does not mark
    // it. Refusing here keeps that entry from being deleted by mistake.
    if (m_level <= 2) {
        app().msgBox("Löschen in dieser Ebene nicht möglich!");
        return false;
    }
    if (!m_archiv.hasRow())
        return FormLu::deleteRecord(mitMeldung);
    // Built before the deletion, because kind and key can no longer be read from the row
    // afterwards.
    const QString node = archive::entryKey(m_archiv[db::archiv.aart_id], m_archiv.key());
    if (!FormLu::deleteRecord(mitMeldung))
        return false;
    if (m_tree->hasNode(node)) {
        m_tree->delNode(node);
        m_nodes.remove(node);
    }
    // The tree now has another current node, so filter, cursor and file facts are taken from it
    // anew.
    refreshPage();
    return true;
}

void ArchivVerw::getArchivFile()
{
    // The entry's own kind decides which extensions are offered; without an entry it is the kind
    // of the current node. If no kind is found, the list stays empty and the dialog offers all
    // files.
    const std::optional<Row> kind =
        app().data().find(db::lib_aart, m_archiv.hasRow() ? m_archiv[db::archiv.aart_id] : m_kind);
    const QString extensions = kind ? (*kind)[db::lib_aart.extensions].trimmed() : QString();
    const QString chosen = chooseArchiveFile(*this, extensions);
    if (chosen.isEmpty() || !desktop::fileExists(chosen))
        return;
    // Remembered even when there is no entry to link, so the next dialog opens in the same folder.
    app().cLastQDir = QFileInfo(chosen).absolutePath();
    if (m_archiv.hasRow())
        linkFile(chosen);
}

void ArchivVerw::linkFile(const QString& path)
{
    // A link is stored at once, with whatever else has been typed: so it is a save.
    m_archiv.set(db::archiv.datei, QDir::toNativeSeparators(path));
    // A title already typed is kept. Otherwise the file name is used without its last extension
    // and cut to 50 characters: "Lageplan.v2.pdf" gives "Lageplan.v2".
    if (m_archiv[db::archiv.titel].trimmed().isEmpty())
        m_archiv.set(db::archiv.titel, QFileInfo(path).completeBaseName().left(50));
    save();
}

void ArchivVerw::openArchivFile()
{
    // Checked again on disk, because m_avFile dates from the last refresh() and the file may have
    // been moved or deleted since.
    if (m_avFile.isEmpty() || !desktop::fileExists(m_avFile)) {
        app().msgBox("Die Archivdatei ist nicht vorhanden!");
        return;
    }
    app().report(desktop::openFile(m_avFile));
}

void ArchivVerw::runProgramm()
{
    desk().doForm("readregistry");
}

} // namespace fondara
