/*
 * Builds the header panel from captions, boxes and one button, and keeps its own cursor on the
 * object that is shown. The constructor lays out the rows once; `editsProject()`, `editsSection()`
 * and `followsBooking()` afterwards rebind boxes that `projectRow()` kept, so they need a panel
 * built with those rows. On a refresh, `showValue()` moves the object cursor to the key from
 * `shownObject()`, and the bindings then read from that row.
 */
#include "financing/panels/objektkopf.h"

#include "financing/tables/financing_views.h"
#include "framework/forms.h"
#include "objects/logic/object_lookups.h"
#include "objects/tables/structure.h"
#include "shell/logic/lookups.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScopedValueRollback>

namespace fondara {

using namespace db;

namespace {

Label& caption(const QString& name, const QString& text)
{
    return label(name, text).colour([] { return colours::mutedText; });
}

QString levelName(App& app, Strukturebene level)
{
    return getEbeneName(app.data(), level);
}

// Place "Trier" with part "Ehrang" gives "Trier - Ehrang"; an empty part, or one equal to the
// place, gives just "Trier".
QString placeOf(const Row& object)
{
    const QString place = object[objekte.ort].trimmed();
    const QString part = object[objekte.wopla].trimmed();
    return part.isEmpty() || part == place ? place : place + " - " + part;
}

// The choice is made at each reading, so a title that is blank in one row falls back there only.
// The binding holds references, so the cursor and both columns must outlive it.
Binding titleOr(const Cursor& rows, const Column<QString>& title, const Column<QString>& otherwise)
{
    return [&] { return rows[rows[title].trimmed().isEmpty() ? otherwise : title]; };
}

// Qt takes layouts and widgets through different calls, and an item holds one or the other.
void add(QBoxLayout& box, const Item& item)
{
    item.layout() ? box.addLayout(item.layout(), item.weight())
                  : box.addWidget(item.widget(), item.weight());
}

} // namespace

Objektkopf::Objektkopf(App& app, Shows shows)
    : ControlOf("Objektkopf")
    , m_objects(app.workspace().open(objektev))
    , m_top(new QHBoxLayout)
{
    std::vector<std::vector<Item>> rows{regionRow(app), placeRow()};
    // Without this row the project and section pointers stay null.
    if (shows != Shows::Object)
        rows.push_back(projectRow(app, shows));
    const Fields fields(rows);
    // The cast is unchecked: it relies on `Fields` building a grid.
    auto* grid = static_cast<QGridLayout*>(fields.layout());
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Row 1, column 2 is the third item of `placeRow()`, so a change to the order of rows or items
    // has to be followed here.
    grid->itemAtPosition(1, 2)->setAlignment({}); // the object button fills its column

    m_top->setSpacing(12);
    m_top->addLayout(grid, 1);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(14, 8, 8, 8);
    all->setSpacing(6);
    all->addLayout(m_top);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Paler than in the form, so that the header steps back behind what is edited.
    for (QLineEdit* line : findChildren<QLineEdit*>()) {
        // The cast requires that the line edits found here are `InputBox`es. Those that `beside()`
        // or `below()` bring in come after this loop and keep their own background. The rule asks
        // the box when it is evaluated, so it follows a later change of the read-only state.
        static_cast<InputBox*>(line)->background(
            [line] { return line->isReadOnly() ? colours::window : QColor(); });
    }
}

std::vector<Item> Objektkopf::regionRow(App& app)
{
    using enum Strukturebene;
    const auto region = [this] {
        // With no object the box stays empty instead of showing a bare " - ".
        if (!m_objects.hasRow())
            return QString();
        return QString(m_objects[objektev.ebene2].trimmed() + " - "
                       + m_objects[objektev.ebene3].trimmed());
    };
    return {caption("lbEbene23", levelName(app, Propstei) + " - " + levelName(app, Dekanat)),
            textBox("txtE23", region), caption("lbEbene4", levelName(app, Kirchengemeinde)),
            textBox("txtE4", {m_objects, objektev.ebene4}).readOnly()};
}

std::vector<Item> Objektkopf::placeRow()
{
    // Caption, enabling and action are all callbacks, so the button follows the object cursor
    // without being set anew.
    Button& kind = button("cbObjekt", {}, [this] {
                       openObject();
                   }).textFrom([this] {
                         return objectKind();
                     }).enabledIf([this] { return mayOpenObject(); });
    kind.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    kind.setFocusPolicy(Qt::StrongFocus);
    return {caption("lbEbene56", "PLZ/Ort:"),
            HBox{textBox("txtPLZ", {m_objects, objekte.plz}).readOnly().chars(8),
                 textBox("txtOrt", [this] { return placeOf(m_objects.row()); })},
            kind,
            HBox{textBox("txtObjnr", {m_objects, objekte.geb_id}).readOnly().chars(8),
                 textBox("txtE7", {m_objects, objekte.objsb}).readOnly()}};
}

std::vector<Item> Objektkopf::projectRow(App& app, Shows shows)
{
    const auto numbered = [&](const QString& name, Strukturebene level) -> Label& {
        return caption(name, levelName(app, level) + ": Nr. - Bezeichnung");
    };
    // Kept as a pointer because `shownObject()` and `editsProject()` need the same cursor later.
    m_projects = &app.workspace().open(projektev);
    std::vector<Item> row{
        numbered("lbEbene8", Strukturebene::Projekt).keptIn(m_lbEbene8),
        HBox{textBox("txtProjNr", {*m_projects, bgprojekte.projektnr})
                 .readOnly()
                 .chars(8)
                 .keptIn(m_txtProjNr),
             textBox("txtProjekt", titleOr(*m_projects, bgprojekte.titel, projektev.kategorie))
                 .keptIn(m_txtProjekt)}};
    // Here the section cursor and its boxes stay null, so `editsSection()` and `followsBooking()`
    // need `Shows::Section`.
    if (shows == Shows::Project)
        return row;

    m_sections = &app.workspace().open(vbgbma);
    row.emplace_back(numbered("lbEbene9", Strukturebene::Bauabschnitt).keptIn(m_lbEbene9));
    row.push_back(HBox{
        textBox("txtBaNr", {*m_sections, bgabschnitte.banr}).readOnly().chars(8).keptIn(m_txtBaNr),
        textBox("txtBA", titleOr(*m_sections, bgabschnitte.titel, vbgbma.massnahme))
            .keptIn(m_txtBA)});
    return row;
}

// Binds the title box to the title column alone, since the fallback binding chooses between two
// columns. A blank title therefore shows as blank, no longer as the category. The flag also makes
// `shownObject()` follow the project.
Objektkopf& Objektkopf::editsProject()
{
    m_lbEbene8->captionFrom([] { return "Projekt - Nr.:"; });
    m_txtProjNr->editableIf({});
    m_txtProjekt->bind({*m_projects, bgprojekte.titel});
    return set(m_editsProject, true);
}

// Needs no flag like the project's, because the section has no say in which object is shown.
Objektkopf& Objektkopf::editsSection()
{
    m_lbEbene9->captionFrom([] { return "Bauabschnitt - Nr.:"; });
    m_txtBaNr->editableIf({});
    m_txtBA->bind({*m_sections, bgabschnitte.titel});
    return *this;
}

// Keeps the address of the cursor, which must therefore outlive the panel. From here on the
// booking decides the object, even ahead of an edited project.
Objektkopf& Objektkopf::followsBooking(Cursor& accountLog)
{
    m_accountLog = &accountLog;
    m_txtProjNr->bind({accountLog, bpktoprofilv.projektnr});
    m_txtProjekt->readOnly().bind({accountLog, bpktoprofilv.projekt});
    m_txtBaNr->bind({accountLog, bpktoprofilv.banr});
    m_txtBA->readOnly().bind({accountLog, bpktoprofilv.ba});
    return *this;
}

Objektkopf& Objektkopf::beside(const Item& item)
{
    // Goes to the right of the grid, in the same horizontal layout.
    add(*m_top, item);
    return *this;
}

Objektkopf& Objektkopf::below(const Item& item)
{
    // The panel's own layout is the vertical box set in the constructor, which is what makes this
    // cast valid.
    add(static_cast<QBoxLayout&>(*layout()), item);
    return *this;
}

/// A form refreshes a panel before the controls on it.
void Objektkopf::showValue()
{
    findChild<QWidget*>("cbObjekt")->setToolTip(app().getMsg("Objekt bearbeiten"));
    const int wanted = shownObject();
    if (m_objects.hasRow() && m_objects.key() == wanted)
        return;
    // The store is asked only once for an object that is not there.
    if (wanted == 0 || wanted == m_soughtInVain)
        m_objects.locateKey(wanted);
    else if (!positioniereObjekt(m_objects, wanted))
        m_soughtInVain = wanted;
}

// A booking comes first, then the current project if this form edits projects, and last the
// selected object. An editing form without a project row also ends at `nObjId`.
int Objektkopf::shownObject() const
{
    if (m_accountLog)
        return (*m_accountLog)[bpktoprofilv.obj_id];
    // A form that edits projects can move on to one of another object.
    return m_editsProject && m_projects->hasRow() ? (*m_projects)[bgprojekte.obj_id] : app().nObjId;
}

// A locked object of kind "Kirche" reads "Kirche- gesperrt". The null test comes first, so that a
// missing kind shows as unknown and not as an empty caption.
QString Objektkopf::objectKind() const
{
    if (!m_objects.hasRow() || m_objects.row().isNull(objektev.objart))
        return "Objektart: ??";
    return m_objects[objektev.objart].trimmed() + (m_objects[objekte.sperre] ? "- gesperrt" : "");
}

bool Objektkopf::mayOpenObject() const
{
    // The panel can also sit on a form that is no `EditForm`; the test for a new record then drops
    // out. While a record is new the object cannot be opened. An unset extra rule adds no
    // condition.
    const auto* editForm = dynamic_cast<EditForm*>(&form());
    return !(editForm && (editForm->lNeu || editForm->isNew()))
           && app().getUserRight(Right::Objects) && form().editRights()
           && (!m_objectButtonIf || m_objectButtonIf());
}

void Objektkopf::openObject()
{
    const int shown = shownObject();
    // The object form takes its object from `nObjId`, which may differ from the one shown here.
    // The old selection returns at the end of the scope, also after an exception.
    const QScopedValueRollback selected(app().nObjId, shown);
    form().desk().doForm("objekt",
                         {false, m_onlyViewsObject ? EditForm::viewOnly : EditForm::editable});
    // Uses the key taken before the form was opened, so the row shown here is the one read again.
    m_objects.refreshRow(shown);
}

/// A white card with a coloured edge.
void Objektkopf::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBox(painter, rect(), QColor(Qt::white), colours::border);
    // A strip of the accent down the left, rounded like the card.
    painter.setClipRect(0, 0, 4, height());
    // Paints the full card in the accent colour, but the clip lets only the leftmost 4 pixels
    // through.
    drawBox(painter, rect(), colours::accent, colours::accent);
}

Objektkopf& objektkopf(App& app, Objektkopf::Shows shows)
{
    // Created without a parent, so the caller has to put it into a layout or widget that takes it
    // over.
    return *new Objektkopf(app, shows);
}

} // namespace fondara
