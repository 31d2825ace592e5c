/*
 * Runs the form for an object's master data, whose pages work on different cursors: the objects,
 * their shares of use, the land register, and the areas, which m_areas handles. refreshPage()
 * makes the cursor of the open page the current one, and creating, saving, deleting and printing
 * then choose their way by page or by cursor. The objects cursor is shared with the caller: init()
 * takes off its filter and unload() puts it back. app().nObjId brings the object in and follows
 * the cursor at each refresh.
 */
#include "objects/ui/objekt.h"

#include "objects/logic/object_rules.h"
#include "projects/tables/project_views.h"
#include "shell/logic/regional_tree.h"

namespace fondara {

using namespace db;

namespace {

constexpr int objectReports = 30;
constexpr int lastStatusWithProjects = 2;

/// Gives the objects, which are the last of the form's views.
Cursor& openViews(OpenViews& views)
{
    // Failures are gathered in the views and reported by init(), so the constructor runs to its
    // end in either case.
    const std::initializer_list<const Relation*> others{
        &eb2,          &eb3,       &eb4,      &fatsbv,  &fitsbv,   &katasterv, &lib_baklv,
        &lib_blartenv, &lib_bulav, &lib_nuav, &lib_oav, &lib_ofuv, &lib_spgv,  &nutzungv};
    for (const Relation* view : others)
        views.open(*view);
    return views.open(objektev);
}

} // namespace

// The order counts: openViews() needs m_views, and m_areas needs m_objects.
Objekt::Objekt(Desk& desk, const Arguments& arguments)
    : EditForm(desk, arguments, "efrmobjekt", "Objektstammdaten")
    , m_views(app())
    , m_objects(openViews(m_views))
    , m_shares(m_views.open(nutzungv))
    , m_landRegister(m_views.open(katasterv))
    , m_areas(*this, m_objects)
{
    isCentred = toleratesNoRow = true;
    irepid = objectReports;
    vkid_adressen = vkid_archiv = int(Strukturebene::Objekt);
    ttt_adressen = "Adressverwaltung zu aktuellem Objekt";
    // A new object is preset with a parish just when the key stands on the level of parishes.
    if (RegionLevel(levelOfKey(app().pcOVKey)) == RegionLevel::Kirchengemeinde)
        m_defaultParish = idOfKey(app().pcOVKey);

    setTabelle(m_objects);
    m_moves = moved().subscribe([this](const Cursor& cursor) { followMove(cursor); });
    layOut();
}

bool Objekt::init()
{
    if (!m_views.report())
        return false;
    // A change must not make the object drop out of a caller's filter, and so off the form.
    m_callersFilter = m_objects.filter();
    m_objects.setFilter({});
    m_objects.refreshRow(app().nObjId);
    m_objects.locateKey(app().nObjId);
    return true;
}

void Objekt::activate()
{
    // The regional texts come from these two, and a library editor may have changed them.
    app().workspace().open(eb3).requeryInPlace();
    app().workspace().open(eb4).requeryInPlace();
    // That window may have read the shared objects anew, or gone to another one.
    if (!lFormStart()) {
        // At the first activation init() has already set filter and row. Later the form returns to
        // the object that deactivate() noted.
        m_objects.setFilter({});
        m_objects.locateKey(m_leftOn);
    }
    EditForm::activate();
}

bool Objekt::deactivate()
{
    // Noted before the form is left, because the next window may move the shared cursor.
    m_leftOn = m_objects.key();
    return EditForm::deactivate();
}

void Objekt::refresh()
{
    app().nObjId = m_objects.key();
    // True while the new row is an object, not when it is a share or an entry of the land
    // register.
    app().lObjNeuanlage = newRowCursor() == &m_objects;
    EditForm::refresh();
}

void Objekt::refreshPage()
{
    if (tab() == Tab::Flaechen) {
        m_areas.enter();
    } else if (tab() == Tab::Nutzung) {
        app().workspace().open(lib_nuav).setFilter({});
        setTabelle(app().reopenView(nutzungv));
        // Set after the view has been read again. getObjAnteil() adds up the rows of this cursor,
        // so the filter decides whose shares are counted.
        m_shares.setFilter(isShareOfObject());
        focus(*m_shareGrid);
    } else if (tab() == Tab::Kataster) {
        setTabelle(app().reopenView(katasterv));
        focus(*m_landRegisterGrid);
    } else {
        setTabelle(m_objects);
    }
}

void Objekt::followMove(const Cursor& moved)
{
    // A move among the objects reads the row arrived at afresh. Moves of other cursors matter on
    // the page of the areas alone.
    if (&moved == &m_objects)
        m_objects.refreshRow(m_objects.key());
    else if (tab() == Tab::Flaechen)
        m_areas.followCursor();
}

Decimal Objekt::getObjAnteil() const
{
    Decimal total;
    for (const Row& share : m_shares.rows())
        total += share[nutzung.anteilobj];
    return total;
}

Assignments Objekt::newValues()
{
    if (tab() == Tab::Stamm)
        return {{objekte.strue_id, m_defaultParish}};
    // Offers what is left of the object: shares of 60 and 15 give 25. newRecord() has refused
    // before this when nothing is left.
    if (tab() == Tab::Nutzung)
        return {{nutzung.anteilobj, 100_dec - getObjAnteil()}};
    return tab() == Tab::Flaechen ? m_areas.newValues() : Assignments();
}

bool Objekt::newRecord()
{
    if (!mayStartRow() || tab() == Tab::Info)
        return false;
    if (tab() == Tab::Flaechen)
        return m_areas.newRecord();
    // Kept before the new row starts, as refresh() then overwrites nObjId. deleteObject() goes
    // back to this object when the new one is discarded.
    if (tab() == Tab::Stamm)
        m_objectBeforeNew = app().nObjId;
    if (tab() == Tab::Nutzung) {
        // Reads the shares again, so that the sum includes what others have stored. At 99.5 a new
        // row is still allowed, at 100 it is not.
        m_shares.requeryInPlace();
        if (getObjAnteil() >= 100_dec) {
            app().msgBox("Die Summe aller Nutzungsanteile ergibt schon 100%");
            return false;
        }
    }
    if (!EditForm::newRecord())
        return false;

    if (tab() == Tab::Stamm)
        focus(objekte.strue_id.name());
    else if (tab() == Tab::Nutzung)
        m_shareGrid->focusColumn(nutzung.anteilobj.name());
    else
        m_landRegisterGrid->focusColumn(kataster.gbband.name());
    return true;
}

const Objekt::Required* Objekt::firstGap() const
{
    // The order is that in which gaps are reported, one at a time. The array is static because the
    // caller gets a pointer into it.
    static const Required required[] = {
        {objekte.strue_id, "Bitte immer eine KG angeben!"},
        {objekte.oa_id, "Bitte immer eine Objektart angeben!"},
        {objekte.sb_id, "Bitte immer ein Sachbearbeiter angeben!"},
        {objekte.wopla, "Bitte immer einen Objektstandort angeben!"},
    };
    for (const Required& each : required) {
        if (m_objects.hasRow() && m_objects.row().value(each.field).isEmpty())
            return &each;
    }
    // Null means no gap, and is also the answer when there is no current row.
    return nullptr;
}

bool Objekt::save()
{
    // Comes first so that the checks see what was typed last.
    if (!commitInput())
        return false;
    if (tab() == Tab::Stamm)
        return saveObject();
    return tab() == Tab::Flaechen ? m_areas.save() : EditForm::save();
}

bool Objekt::saveObject()
{
    if (!setAlias()) {
        app().msgBox("Fehler beim Öffnen der Objektdatei!");
        return false;
    }
    if (const Required* gap = firstGap()) {
        app().msgBox(gap->message);
        focus(gap->field.name());
        return false;
    }
    if (!m_objects.hasRow())
        return false;
    // The stamps are set before the base class saves, so they are stored together with the user's
    // changes.
    m_objects.set(objectStamps(m_objects.row(), app().cUserKurz));
    // refreshProjects() reads these keys when the form closes. One whose save fails costs no more
    // than a needless reread.
    m_savedObjects.insert(m_objects.key());
    return EditForm::save();
}

bool Objekt::deleteRecord(bool mitMeldung)
{
    // Also when the new object is discarded from another page.
    if (tabelle() == &m_objects)
        return (tab() == Tab::Stamm || isNew()) && deleteObject(mitMeldung);
    return tab() == Tab::Flaechen ? m_areas.deleteRecord(mitMeldung)
                                  : EditForm::deleteRecord(mitMeldung);
}

bool Objekt::deleteObject(bool mitMeldung)
{
    // Chosen while the row still exists, since its neighbours cannot be found from it later. A new
    // object started from object 12 leads back to 12.
    const int successor =
        isNew() && m_objectBeforeNew > 0 ? m_objectBeforeNew : successorOfObject(m_objects);
    if (!EditForm::deleteRecord(mitMeldung))
        return false;
    // The successor may be missing, for instance when no object is left.
    if (!m_objects.locateKey(successor))
        m_objects.first();
    refresh();
    return true;
}

Outcome Objekt::eraseRow(Cursor& cursor, int key)
{
    // Rows of the other pages take the usual way; an object is erased by eraseObject().
    if (&cursor != &m_objects)
        return EditForm::eraseRow(cursor, key);
    eraseObject(app().data(), cursor, key);
    return {};
}

void Objekt::print()
{
    if (isNew()) {
        app().msgBox("Vor dem Drucken bitte Neuanlage speichern!");
    } else if (tabelle() != &m_objects) {
        app().msgBox("Zu dieser Seite besteht noch keine Druckvorlage!");
    } else if (checkData()) {
        // Read again after checkData(), so that changes saved there are in the view.
        app().reopenView(objektv);
        EditForm::print();
        setAlias();
    }
}

bool Objekt::queryUnload()
{
    const Required* gap = firstGap();
    if (!gap)
        return EditForm::queryUnload();
    if (app().ask("Ihre Angaben sind nicht vollständig, Änderungen verwerfen?")) {
        revert();
        // If the row is still a new one after the revert, it has not been discarded, and the
        // window stays open.
        return !isNew();
    }
    // What is unsaved on another page must be settled there first.
    if (m_pages->turnTo(int(Tab::Stamm)))
        focus(gap->field.name());
    refresh();
    return false;
}

/// The project list shows some fields of each project's object.
void Objekt::refreshProjects()
{
    // Null when no project list is open, and then there is nothing to bring up to date.
    Cursor* projects = app().workspace().find(projektev);
    if (!projects || nStatus > lastStatusWithProjects)
        return;
    if (!m_savedObjects.empty()) {
        projects->refreshRows(app().data().values(
            from(bgprojekte).where(in(bgprojekte.obj_id, m_savedObjects)), bgprojekte.lfdnr));
    }
    // The project may not be among the rows listed; the cursor then stays where it is.
    if (projects->positionOfKey(app().nProjektId) >= 0)
        projects->locateKey(app().nProjektId);
}

void Objekt::unload()
{
    app().lObjNeuanlage = false;
    m_objects.setFilter(m_callersFilter);
    Workspace& workspace = app().workspace();
    // m_shares and m_landRegister refer to views closed here and must not be used afterwards. The
    // objects stay open, as the caller shares them.
    for (const AreaLevel level : areaLevels)
        workspace.close(areaView(level));
    workspace.close(katasterv);
    workspace.close(lib_baklv);
    workspace.close(nutzungv);
    refreshProjects();
}

} // namespace fondara
