#pragma once

#include "framework/form_lu.h"

namespace fondara {

/// All objects in one list, in which their building ids and categories are kept.
class ObjListe : public FormLu
{
public:
    static constexpr Right irightid = Right::LevelsAndLibraries;

    explicit ObjListe(Desk& desk);

    /// Objects are created in their own form.
    bool newRights() override { return false; }

private:
    void unload() override;
    Outcome eraseRow(Cursor& cursor, int key) override;
    void enterCategory(int category);

    Cursor& m_objects;
    Predicate m_callersFilter;
};

} // namespace fondara
