/*
 * Lets the user narrow down the objects by search criteria, sort them by their headings and hand
 * one back. Each change of a criterion or of the order ends in arrange(), which filters the cursor
 * anew from all its rows. Sorting has two ways: an Order set on the cursor, or, for the postcode,
 * rows sorted outside it and assigned back by reassign(). unload() undoes the sorting before the
 * view is left to others.
 */
#include "objects/ui/suchobj.h"

#include "framework/forms.h"
#include "objects/logic/object_rules.h"
#include "objects/ui/objekt.h"
#include "projects/tables/project_views.h"

#include <QScopedValueRollback>

namespace fondara {

using namespace db;

namespace {

constexpr int objectListReports = 152;

Order byLocation()
{
    return {objekte.wopla, objektev.objart, objekte.strasse};
}

} // namespace

// m_objects is opened through m_views, so m_views must be declared, and thereby constructed,
// first.
SuchObj::SuchObj(Desk& desk, const Arguments& arguments)
    : SuchForm(desk, arguments, "frmObjSuche", "Objektsuche")
    , m_views(app())
    , m_objects(m_views.reopen(objektev))
{
    irepid = objectListReports;
    vkid_adressen = int(Strukturebene::Objekt);
    ttt_adressen = "Adressen zum Objekt";
    designedSize = {1240, 580};
    suchalias = &m_objects;
    setTabelle(m_objects);

    const Item fields = criteria();
    const Item objects = list();
    VBox{
        Group{"Suchkriterien", fields},
        weighted(1, objects),
        HBox{
            button("cmdReset", "Suchkriterien zurücksetzen", [this] { reset(); })
                .withIcon("edit-clear"),
            stretch,
            button("cmdOK", "Objekt auswählen und übernehmen", [this] { finish(m_objects.key()); })
                .withIcon("dialog-ok-apply")
                .enabledIf([this] { return m_objects.hasRow(); }),
            button("cmdCancel", "Abbrechen", [this] { finish({}); })
                .withIcon("dialog-cancel")
                .cancels(),
        },
    }
        .attachTo(this);
}

Item SuchObj::criteria()
{
    // The postcode is trimmed only where it is compared.
    const auto field = [this](const char* name, QString& text, int length,
                              bool isTrimmed = true) -> InputBox& {
        // Reads and writes the member of m_search directly. The reference stays valid because
        // m_search lives in the form itself, not in this call.
        const Binding typed([&text] { return text; },
                            [&text, isTrimmed](const QString& entered) {
                                text = isTrimmed ? entered.trimmed() : entered;
                            });
        return textBox(name, typed).limitedTo(length).upperCase().onChange([this] { arrange(); });
    };
    return Fields{
        {"Standort", field("wopla", m_search.wopla, 30), "Objektart",
         field("objart", m_search.objart, 30), "Plz", field("plz", m_search.plz, 5, false), "Ort",
         field("ort", m_search.ort, 35)},
        {"Strasse", field("strasse", m_search.strasse, 30), "Propstei",
         field("ebene2", m_search.ebene2, 30), "Dekanat", field("ebene3", m_search.ebene3, 30),
         "Kirchengemeinde", field("ebene4", m_search.ebene4, 30)},
    };
}

Item SuchObj::list()
{
    // The order is copied into the handler, which runs long after this call has ended. The heading
    // Plz passes an empty one, which sortBy() takes as the sign for the postcode.
    const auto sorting = [this](Order order) { return [this, order] { sortBy(order); }; };
    return grid(
        "grdObjekte", m_objects,
        {
            column("Standort", objekte.wopla).onHeadingDoubleClick(sorting(byLocation())),
            column("Objektart", objektev.objart),
            column("Plz", objekte.plz).chars(6).onHeadingClick(sorting({})),
            column("Ort", objekte.ort)
                .onHeadingDoubleClick(sorting({objekte.ort, objekte.strasse, objektev.objart})),
            column("Strasse", objekte.strasse),
            column("Propstei", objektev.ebene2),
            column("Dekanat", objektev.ebene3),
            column("Kirchengemeinde", objektev.ebene4)
                .grows(2)
                .onHeadingDoubleClick(sorting({objektev.ebene4})),
        });
}

bool SuchObj::init()
{
    if (!m_views.report("Objektsuche ist zur Zeit nicht möglich!"))
        return false;
    // Sorting comes before the search for the row, so that first() means the first by location
    // when the number handed in is not in the list.
    sortBy(byLocation());
    if (!m_objects.locateKey(uRetVal.as<int>()))
        m_objects.first();
    return SuchForm::init();
}

/// An empty order stands for the postcode's number, which no Order can express.
void SuchObj::sortBy(Order order)
{
    // Must be read before the order is moved away in the next statement.
    m_isByPostcode = order.empty();
    m_objects.setOrder(std::move(order));
    arrange();
}

void SuchObj::arrange()
{
    // The cursor has no Order that would keep this sorting, so it is made again each time, before
    // the filter is set.
    if (m_isByPostcode)
        reassign(sortByPostcode);
    // The condition is worked out from the unfiltered rows; the rows left by the last filter would
    // keep a widened search from finding more.
    m_objects.setFilter(m_search.condition(m_objects.unfilteredRows()));
}

void SuchObj::reassign(void (*sort)(std::vector<Row>&))
{
    // assign() replaces the rows, so the current object is remembered by its key and looked up
    // again afterwards. If it is gone or not found, the first row becomes current.
    const int current = m_objects.key();
    std::vector<Row> rows = m_objects.unfilteredRows();
    sort(rows);
    m_objects.assign(std::move(rows));
    if (!m_objects.locateKey(current))
        m_objects.first();
}

void SuchObj::reset()
{
    // Keeps the three levels ebene2, ebene3 and ebene4 and empties the rest: a search for a street
    // within one deanery becomes a search for everything in that deanery.
    m_search = {.ebene2 = m_search.ebene2, .ebene3 = m_search.ebene3, .ebene4 = m_search.ebene4};
    arrange();
    focus("wopla");
}

bool SuchObj::newRecord()
{
    app().msgBox("Neuanlagen sind in diesem Modul nicht möglich!");
    return false;
}

void SuchObj::copy()
{
    app().msgBox("Neuanlagen durch kopieren sind in diesem Modul nicht möglich!");
}

void SuchObj::edit()
{
    if (!m_objects.hasRow())
        return;
    // The object form works on the application's current object, so the chosen one is put in
    // nObjId for the time of the call. The old number returns when edit() ends, also by an
    // exception.
    const QScopedValueRollback current(app().nObjId, m_objects.key());
    desk().doForm<Objekt>(Arguments{false, Objekt::fromSearch});
    // Edited values may change whether and where the object belongs in the list.
    arrange();
}

bool SuchObj::deleteRecord(bool mitMeldung)
{
    // An object that a project in this view refers to is refused here, before the base class
    // starts on the deletion.
    const Cursor* projects = app().workspace().find(projektev);
    if (projects && m_objects.hasRow()
        && projects->positionOf(bgprojekte.obj_id == m_objects.key()) >= 0) {
        app().msgBox("Löschen nicht möglich, da zu diesem Objekt Projekte vorhanden sind!");
        return false;
    }
    const bool deleted = SuchForm::deleteRecord(mitMeldung);
    arrange();
    return deleted;
}

Outcome SuchObj::eraseRow(Cursor& cursor, int key)
{
    eraseObject(app().data(), cursor, key);
    return {};
}

void SuchObj::unload()
{
    SuchForm::unload();
    // The order has to go first, or it would still govern the rows that are sorted by key next.
    m_objects.setOrder({});
    reassign([](std::vector<Row>& rows) { std::ranges::sort(rows, {}, &Row::key); });
    // Leaves the cursor on the application's current object, not on the row last looked at in the
    // search.
    m_objects.locateKey(app().nObjId);
}

} // namespace fondara
