/*
 * Shows the filter sets of one list in a grid, lets the clerk edit their name, info text and
 * criteria, and turns the current set into a predicate. The constructor takes the list's alias;
 * init() narrows the cursor on the sets to that alias and then builds the controls, which read and
 * write the cursor's current row. The filter that was on the cursor before is kept from init() to
 * unload(), which puts it back. The key of the set to start on comes from filterPos(), and
 * unload() hands the last one back under the same alias.
 */
#include "projects/ui/forms/projfilter.h"

#include "framework/form_steps.h"
#include "framework/forms.h"
#include "framework/open_views.h"
#include "projects/logic/project_filter.h"
#include "projects/tables/filter_sets.h"
#include "shell/logic/workstations.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara {

using namespace db;

namespace {

constexpr QColor withoutCondition{128, 128, 192};
constexpr const char* nameIsBlank = "Sie müssen immer eine Bezeichnung eingeben!";

/// Reminds the clerk who leaves it blank without having typed.
class NameBox : public InputBox
{
public:
    NameBox() : InputBox("txtTitel", sysfilter.titel) {}

    // Speaks up when nothing was typed, the box can be written to and the desk is idle. The base
    // class commits in either case, so the reminder does not hold the clerk in the box.
    bool commit() override
    {
        if (!hasInput() && !isReadOnly() && value().isEmpty() && !form().desk().isBusy())
            form().desk().run([this] { app().msgBox(nameIsBlank); });
        return InputBox::commit();
    }
};

// Both bounds share one mask under which a value of 0 appears as an empty box.
Item range(const char* first, const Binding& from, const char* last, const Binding& to, Mask mask)
{
    const Mask bound = mask.blankWhenZero();
    return HBox{numBox(first, from, bound), "-", numBox(last, to, bound), stretch};
}

} // namespace

Projfilter::Projfilter(Desk& desk, const Arguments& arguments)
    : FilterFrm(desk, "PrjFilterFrm", "Filtereinstellungen für Projektliste")
{
    // Trimming and upper case make " prj " and "PRJ" lead to the same sets. The filter,
    // newValues() and filterPos() all rely on this one spelling.
    cFilterTab = arguments.get<QString>(1).trimmed().toUpper();
    keepsLayout = toleratesNoRow = true;
    designedSize = {1080, 570};
    focusSetzenAuf = "txtTitel";
}

bool Projfilter::init()
{
    if (cFilterTab.isEmpty())
        return false;
    if (!openViews(app(), {&sysfilterv}, "Filterdatei konnte nicht geöffnet werden!"))
        return false;
    // A list that cannot be read stays empty.
    for (const View* list : std::initializer_list<const View*>{&fatsbv, &fitsbv, &lib_bgkatv,
                                                               &lib_bulav, &lib_oav, &lib_spgv})
        OpenViews(app()).open(*list);

    setTabelle(app().reopenView(sysfilterv));
    // Must be read before the next line replaces it; otherwise unload() would put back this form's
    // own filter.
    m_callersFilter = sets().filter();
    sets().setFilter(sysfilter.filtertab == cFilterTab);
    nFilterPos = filterPos(app(), false, cFilterTab);
    // Comes after the filter, so that the key is looked up among the sets of this list.
    sets().locateKey(nFilterPos);

    HBox{weighted(1, setList()), weighted(2, Group{"Kriterien", criteria()})}.attachTo(this);
    return true;
}

Item Projfilter::setList()
{
    // A set whose stored filter text is empty stands out in the list by its colour.
    const auto background = [](const Row& set) {
        return set[sysfilter.filter].isEmpty() ? withoutCondition : QColor(Qt::white);
    };
    InputBox& name = (new NameBox)->check([this](const Value& entered) {
        return acceptsName(entered.as<QString>().trimmed());
    });
    return VBox{
        weighted(1, grid("grdFilter", sets(),
                         {column("Filterbezeichnung", sysfilter.titel).background(background)})
                        .onRowChanged([this] { refresh(); })),
        Group{"Filterbezeichnung", name},
        Group{"Info", memoBox("edtInfo", sysfilter.info).lines(2)},
    };
}

// A line pairs the switch of a criterion with the control for its value. The last three criteria
// consist of a switch alone, and the reason for a lock has a line without one because it belongs
// to the lock option above it.
Item Projfilter::criteria()
{
    const auto& f = sysfilter;
    const auto on = [](const char* caption, const Column<bool>& flag) -> Item {
        return checkBox(flag.name(), caption, flag);
    };
    const auto list = [](const Column<int>& value, const Relation& library) -> ComboBox& {
        return libraryCombo(value.name(), value, library);
    };
    // Looks at the current row whenever it is asked, so the reason follows both a change of the
    // option and a change of the set.
    const auto asksReason = [this] { return sets()[sysfilter.num4] == int(LockOption::LockedFor); };
    ComboBox& reason = list(f.int6, lib_spgv).visibleIf(asksReason);
    QSizePolicy keepsRoom = reason.sizePolicy();
    // A hidden widget normally gives up its place in a Qt layout. Keeping it stops the lines below
    // from jumping when the lock option changes. The policy is a copy, so it has to be set again
    // afterwards.
    keepsRoom.setRetainSizeWhenHidden(true);
    reason.setSizePolicy(keepsRoom);

    return Fields{
        {on("Projektkategorie", f.log2), list(f.int1, lib_bgkatv)},
        {on("Objektart", f.log3),
         comboBox("char3", f.char3, Choices(lib_oav).giving(lib_oa.titel).library())},
        {on("Denkmalstatus", f.log4), list(f.int2, lib_bulav)},
        {on("fachtechnischer Sachbearbeiter", f.log9), list(f.int4, fatsbv)},
        {on("finanztechnischer Sachbearbeiter", f.log10), list(f.int5, fitsbv)},
        {on("Anzahl der Bauabschnitte", f.log15), numBox("num5", f.num5, "9999")},
        {on("Projektstatus", f.log6),
         optionGroup("num1", f.num1, {"geplant", "in Bearbeitung", "abgeschlossen"})},
        {on("Wertstatus", f.log7), checkBox("num2", "wertverbessernd", f.num2)},
        {on("Abrechnungstatus", f.log8), checkBox("num3", "abgerechnet", f.num3)},
        {on("beantragter Projektbetrag", f.log5),
         range("num9", f.num9, "num10", f.num10, "9,999,999,999")},
        {on("Objektsperre", f.log11),
         optionGroup("num4", f.num4, {"nicht gesperrt", "gesperrt allgemein", "gesperrt wegen:"})},
        {{}, reason},
        {on("Ausführungszeitraum", f.log1), range("num6", f.num6, "num7", f.num7, masks::year)},
        {on("Projekte mit korrigiertem Genehmigungsbetrag", f.log12)},
        {on("tatsächlie Ausgaben größer als Sollkosten", f.log13)},
        {on("Problemliste", f.log14)},
    };
}

// An empty name brings the message but passes, so the clerk can leave the box. A duplicate is
// refused and takes the focus back.
bool Projfilter::acceptsName(const QString& name)
{
    if (name.isEmpty()) {
        app().msgBox(nameIsBlank);
        return true;
    }
    // Looks at the unfiltered rows, so a name used by a set of another list counts as taken too.
    // Case and outer blanks are ignored: with "Offen" stored, "offen " is a duplicate. The current
    // set is left out by its key, as it would otherwise clash with itself.
    const bool isTaken = std::ranges::any_of(sets().unfilteredRows(), [&](const Row& set) {
        return set.key() != sets().key()
               && name.compare(set[sysfilter.titel].trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (isTaken) {
        app().msgBox("Diese Ebene ist schon vorhanden!");
        focus("txtTitel");
    }
    return !isTaken;
}

// Without the alias a new set would not match the filter from init() and would drop out of the
// list.
Assignments Projfilter::newValues()
{
    return {{sysfilter.filtertab, cFilterTab}};
}

void Projfilter::copy()
{
    // The base class does not say whether it copied, so the state before and after tells: it did
    // if the row was not new before and is new now.
    const bool wasNew = isNew();
    FilterFrm::copy();
    if (wasNew || !isNew())
        return;
    // The title is cleared because names must be unique, and the standard flag because
    // deleteRecord() refuses a set that has it.
    sets().set({{sysfilter.titel, ""}, {sysfilter.standard, false}});
    refresh();
}

bool Projfilter::save()
{
    // Pending input has to reach the row first, since the rows are read and completed below.
    if (!commitInput())
        return false;
    // The clerk may have edited several sets, since a click in the list asks nothing.
    std::vector<int> keys = sets().editedKeys();
    // The current set is completed even when it was not edited.
    keys.push_back(sets().key());
    for (const int key : keys) {
        // A negative position means that the key is not among the rows, and it is skipped.
        if (const int position = sets().positionOfKey(key); position >= 0)
            sets().setAt(position, completedFilterSet(sets().rowAt(position)));
    }
    return FilterFrm::save();
}

bool Projfilter::deleteRecord(bool mitMeldung)
{
    // The refusal is shown even when mitMeldung is false.
    if (sets()[sysfilter.standard]) {
        app().msgBox("Diese Filterkonfiguration darf nicht gelöscht werden!!");
        return false;
    }
    return FilterFrm::deleteRecord(mitMeldung);
}

Predicate Projfilter::makeFilter()
{
    return projectFilter(sets().row());
}

void Projfilter::unload()
{
    FilterFrm::unload();
    // Read before the filter changes, because the current row may be a different one afterwards.
    // The key is then located again among the caller's rows.
    nFilterPos = sets().key();
    sets().setFilter(m_callersFilter);
    sets().locateKey(nFilterPos);
    filterPos(app(), true, cFilterTab, nFilterPos);
}

} // namespace fondara
