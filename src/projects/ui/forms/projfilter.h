#pragma once

#include "framework/dialogs/filter_frm.h"
#include "framework/layout.h"

namespace fondara {

/// The filter sets of the project list. It is opened with the user's id and the list's alias. The
/// set on which it closes becomes the workstation's active one.
class Projfilter : public FilterFrm
{
public:
    Projfilter(Desk& desk, const Arguments& arguments);

    bool save() override;
    void copy() override;
    bool deleteRecord(bool mitMeldung = true) override;

private:
    Cursor& sets() const { return *tabelle(); }

    bool init() override;
    Item setList();
    Item criteria();
    bool acceptsName(const QString& name);
    void unload() override;

    Assignments newValues() override;
    Predicate makeFilter() override;

    Predicate m_callersFilter;
};

} // namespace fondara
