/*
 * Lists the resubmissions in a grid and hands the chosen one back as a short text in uRetVal. The
 * constructor fills uRetVal with the caller's first argument; choosing or cancelling overwrites it
 * before release(). Double click and the default button take the same path through choose(). New
 * and copied records are refused with a message.
 */
#include "archive/ui/wv_liste.h"

#include "archive/tables/distribution.h"
#include "framework/forms.h"

namespace fondara {

using db::wiedervorlage;

// m_entries refers to a cursor obtained from m_views, so m_views has to be declared, and thereby
// built, first.
WvListe::WvListe(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "frmwVListe", "Wiedervorlagenliste")
    , m_views(app())
    , m_entries(m_views.reopen(db::wvl))
{
    lModal = isCentred = true;
    designedSize = {900, 460};
    irepid = 900;
    vkid_adressen = 5;
    ttt_adressen = "Adressen zur Wiedervorlage";
    uRetVal = arguments.get<QString>(0);
    setTabelle(m_entries);
    m_entries.setFilter({});
    m_entries.first();

    VBox{
        weighted(1, grid("grdwvl", m_entries,
                         {GridColumn("Datum", wiedervorlage.datum).chars(10),
                          GridColumn("Wiedervorlage zu", db::wvl.wvart).chars(22),
                          GridColumn("Bezeichnung", wiedervorlage.titel).grows(2),
                          GridColumn("Bezug", wiedervorlage.info)
                              .editable()
                              .background([](const Row&) { return QColor(255, 255, 128); })
                              .grows(3),
                          GridColumn("facht. Sachbearbeiter", db::wvl.sb).chars(20)})
                        .onDoubleClick([this] { choose(); })),
        HBox{stretch,
             button("cmdAuswahl", "auswählen und positionieren", [this] { choose(); })
                 .withIcon("go-jump")
                 .asDefault(),
             button("cmdAbbrechen", "Abbrechen",
                    [this] {
                        uRetVal = Value();
                        release();
                    })
                 .cancels()},
    }
        .attachTo(this);
}

// The kind takes exactly two characters, so that a reader can split the text there: kind 1 with
// link 57 gives " 157", kind 12 gives "1257". A kind of three digits would shift the link and is
// shown as "**".
QString WvListe::resultOf(const Row& entry)
{
    const int kind = int(entry[wiedervorlage.art_id]);
    const QString kindText = QString::number(kind);
    return (kindText.size() > 2 ? QString("**") : kindText.rightJustified(2, u' '))
           + QString::number(entry[wiedervorlage.linkid]);
}

void WvListe::choose()
{
    // With no current row, a blank Row stands in, so choosing still gives a result.
    uRetVal = resultOf(m_entries.hasRow() ? m_entries.row() : Row(wiedervorlage));
    release();
}

bool WvListe::newRecord()
{
    app().msgBox("Neuanlagen sind in diesem Modul nicht möglich!");
    return false;
}

void WvListe::copy()
{
    app().msgBox("Neuanlagen durch kopieren sind in diesem Modul nicht möglich!");
}

void WvListe::unload()
{
    m_entries.setFilter({});
}

} // namespace fondara
