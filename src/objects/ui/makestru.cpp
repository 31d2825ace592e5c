#include "objects/ui/makestru.h"

#include "framework/open_views.h"
#include "objects/logic/structure_plan.h"
#include "objects/ui/objekt.h"
#include "shell/logic/regional_tree.h"
#include "shell/logic/reorganisation.h"
#include "shell/logic/workstations.h"
#include "shell/tables/protocols.h"
#include "shell/tables/workstations.h"

#include <QScopeGuard>

namespace fondara {

using namespace db;

MakeStru::MakeStru(Desk& desk)
    : FormLu(desk, "frmstruktur", {})
    , m_isPlan(app().lRsPlanung)
    , m_views(m_isPlan)
    , m_levels(linkLevels(m_views))
{
    setWindowTitle(m_isPlan ? "Strukturpflege - Vorbereitung "
                            : "Aktuelle Regionalstruktur bearbeiten");
    lModal = isCentred = true;
    isLogged = false;
    irepid = level().reports;
    designedSize = {1320, 590};
    layOut();
}

/// Whatever shows the structure is read anew by the next window that needs it.
void MakeStru::closeViews()
{
    for (const char* alias : {"eb2", "eb3", "eb3p", "eb4", "eb4p", "kassev", "objektev", "objektv",
                              "objstruv", "objstrupv", "objtree", "projektev", "applstart"})
        app().workspace().close(alias);
}

bool MakeStru::init()
{
    if (!m_isPlan && getApSumme(app()) > 1) {
        // The grids have opened theirs without reading them.
        for (const LinkLevel& each : m_levels)
            app().workspace().close(each.view);
        app().msgBox("Struktur ist nur bearbeitbar, wenn nur ein Arbeitsplatz angemeldet ist!");
        return false;
    }
    closeViews();
    OpenViews views(app());
    const std::initializer_list<const Relation*> needed{
        &eb2,    &m_views.deaneries, &m_views.parishes, &fatsbv,   &fitsbv,
        &kassev, &lib_bulav,         &m_views.objects,  &applstart};
    for (const Relation* relation : needed)
        views.open(*relation);
    // A planning view stands in for its live one, and is named as that.
    QStringList failed = views.failed();
    for (QString& name : failed) {
        for (const auto& [live, plan] : {std::pair<const View*, const View*>{&eb3, &eb3p},
                                         {&eb4, &eb4p},
                                         {&objstruv, &objstrupv}}) {
            if (name == plan->name())
                name = live->name();
        }
    }
    if (!views.report("OpenError: " + failed.join(','))) {
        closeViews();
        return false;
    }
    if (!m_isPlan)
        markStructureEditing(app().data(), true);
    setTabelle(rowsOf(level().view));
    return true;
}

void MakeStru::activate()
{
    // The window that has just closed may have changed the rows, or the titles that they show.
    if (!lFormStart())
        rowsOf(level().view).requeryInPlace();
    FormLu::activate();
}

void MakeStru::chooseLevel()
{
    // The rows of the former level may be the next one's list of parents.
    tabelle()->setFilter({});
    irepid = level().reports;
    vkid_adressen = int(level().addressLevel);
    ttt_adressen = level().addressTip;
    m_chosenParent = 0;
    m_listed = Listed::All;
    revert();
    m_parents->setChoices(Choices(level().parents).library(level().libraryCaption));
    for (int number = 1; number <= std::ssize(level().options); ++number)
        m_options->setCaption(number, level().options.at(number - 1));
}

void MakeStru::revert(bool)
{
    discardChanges();
    Cursor& rows = app().reopenView(level().view);
    setTabelle(rows);
    const int parent = m_listed == Listed::OfChosen ? m_chosenParent : 0;
    rows.setFilter(m_listed == Listed::All ? Predicate() : level().link == parent);
    rows.first();
    refresh();
}

bool MakeStru::save()
{
    if (!commitInput() || !storeAskingOnConflict())
        return false;
    revert();
    return true;
}

void MakeStru::edit()
{
    Cursor& rows = *tabelle();
    // Taken first, because a save goes to the first row.
    const int key = rows.key();
    if (!rows.hasRow() || !checkData())
        return;
    if (&rows.relation() == &m_views.objects) {
        app().nObjId = key;
        desk().doForm<Objekt>(Arguments{false, Objekt::fromStructure});
    } else if (&rows.relation() == &m_views.deaneries) {
        desk().doForm("bibliothek", {app().workspace().open(eb3).alias(), "Dekanate", key});
    } else {
        desk().doForm("bibliothek", {app().workspace().open(eb4).alias(), "Kirchengemeinden", key});
    }
    if (!rows.locateKey(key))
        rows.first();
}

void MakeStru::print()
{
    Cursor& rows = *tabelle();
    if (&rows.relation() == &m_views.deaneries)
        rows.setOrder({m_views.deaneries.ebene2, ebene3.titel});
    // The planned structure's lists say so on every page, as its window's title does.
    if (m_isPlan)
        app().pcStruktur = "Geplante Struktur (Strukturpflege - Vorbereitung)";
    const auto unordered = qScopeGuard([&] {
        rows.setOrder({});
        app().pcStruktur.reset();
    });
    setAlias();
    FormLu::print();
}

bool MakeStru::isAloneForTransfer()
{
    if (getApSumme(app()) <= 1)
        return true;
    app().msgBox("Planung kann nicht übertragen werden, AP!");
    return false;
}

/// Lists the complete level first, which drops what has not been saved, as every reload does.
/// Tells whether a link has changed; nothing when it has failed.
std::optional<bool> MakeStru::copyLinks(bool (*copy)(Store&, const Progress&))
{
    m_listed = Listed::All;
    revert();
    bool anyChanged = false;
    const bool copied = write([&] {
        anyChanged = copy(app().data(), [this](auto text) { app().dialogs().progress(text); });
        return Outcome();
    });
    app().progress({});
    if (!copied)
        return {};
    revert();
    return anyChanged;
}

void MakeStru::exportData()
{
    if (!isAloneForTransfer() || !m_isPlan || !app().ask("RS-Planung übertragen?")
        || !isAloneForTransfer())
        return;
    try {
        markStructureEditing(app().data(), true);
    } catch (const StoreError&) {
        app().msgBox("Planung kann nicht übertragen werden, Sperre!");
        return;
    }
    lRSupdate |= copyLinks(transferPlan).value_or(false);
}

void MakeStru::importData()
{
    if (m_isPlan && app().ask("RS in Planung übernehmen?")
        && copyLinks(copyStructureIntoPlan).has_value())
        app().waitWindow("Übertragung beendet. Weiter mit bel. Taste...");
}

void MakeStru::unload()
{
    discardChanges();
    closeViews();
    markStructureEditing(app().data(), false);
    if (!m_isPlan || lRSupdate)
        makeAppStruktur(app());
}

} // namespace fondara
