#pragma once

#include "framework/form_lu.h"

namespace fondara {

/// The editor of every lookup library. It is opened with the library's alias, a caption, and
/// optionally the key of the row to show first.
class Bibliothek : public FormLu
{
public:
    static constexpr Right irightid = Right::LevelsAndLibraries;

    Bibliothek(Desk& desk, const Arguments& arguments);

private:
    Assignments newValues() override;
    void unload() override;

    Cursor& m_library;
    Predicate m_callersFilter;
    const Field* m_titleField;
};

} // namespace fondara
