#pragma once

#include "framework/dialogs/form_ret_val.h"
#include "framework/layout.h"
#include "framework/open_views.h"
#include "objects/logic/object_search.h"

namespace fondara {

/// The object search. It hands back the chosen object's number, null when it is cancelled, and
/// the number that it was opened with when it is closed in any other way.
class SuchObj : public SuchForm
{
public:
    SuchObj(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    void copy() override;
    void edit() override;
    bool deleteRecord(bool mitMeldung = true) override;
    int addressRecord() const override { return m_objects.key(); }

private:
    bool init() override;
    void unload() override;
    Outcome eraseRow(Cursor& cursor, int key) override;

    Item criteria();
    Item list();
    void reset();
    void sortBy(Order order);
    void arrange();
    void reassign(void (*sort)(std::vector<Row>&));

    OpenViews m_views;
    Cursor& m_objects;
    ObjectSearch m_search;
    bool m_isByPostcode = false;
};

} // namespace fondara
