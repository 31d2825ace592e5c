#include "framework/dialogs/filter_frm.h"

#include "projects/tables/filter_sets.h"
#include "store/saved_predicate.h"

namespace fondara {

using db::sysfilter;

FilterFrm::FilterFrm(Desk& desk, const QString& name, const QString& caption)
    : FormRetVal(desk, name, caption)
{
    hasCloseBox = true;
    keepsLayout = isLogged = false;
    uRetVal = savePredicate({});
}

FilterFrm::FilterFrm(Desk& desk, const Arguments& arguments, const QString& name,
                     const QString& caption)
    : FilterFrm(desk, name, caption)
{
    const int userId = arguments.get(0, 0);
    cFilterTab = arguments.get<QString>(1).trimmed().toUpper();
    m_mayOpen = !cFilterTab.isEmpty();

    // Under an alias of its own, so that the filter toolbar stays on its set.
    Cursor& sets = app().reopenView(db::sysfilterv, sysfilter.name());
    setTabelle(sets);
    if (!m_mayOpen)
        return;
    if (!sets.locate(sysfilter.user_id == userId && sysfilter.filtertab == cFilterTab))
        sets.insert({{sysfilter.user_id, userId}, {sysfilter.filtertab, cFilterTab}});
    nFilterPos = sets.key();
    if (const Cursor* list = app().workspace().find(cFilterTab))
        pcOldFilter = list->filter();
}

bool FilterFrm::queryUnload()
{
    // After a failed save the entries are still there, and so must the dialog be.
    save();
    return iSetState() == EditState::None;
}

void FilterFrm::unload()
{
    uRetVal = savePredicate(makeFilter());
    FormRetVal::unload();
}

} // namespace fondara
