#pragma once

#include "framework/dialogs/form_ret_val.h"

namespace fondara {

/// A dialog for filter settings. Closing it saves the current filter set, and it hands back that
/// set's condition as a text for loadPredicate.
class FilterFrm : public FormRetVal
{
public:
    /// For a subclass that opens the filter sets, and makes them its table, itself.
    FilterFrm(Desk& desk, const QString& name, const QString& caption = "Filtereinstellungen");
    /// On the one set that a user keeps for a list, which is added when there is none. The
    /// arguments are the user's id and the list's alias; without them it does not open.
    FilterFrm(Desk& desk, const Arguments& arguments, const QString& name,
              const QString& caption = "Filtereinstellungen");

    QString cFilterTab;    ///< the list's alias in upper case
    int nFilterPos = 0;    ///< key of the current filter set
    Predicate pcOldFilter; ///< the list's filter when the dialog opened

protected:
    /// The condition that the criteria of the current filter set make.
    virtual Predicate makeFilter() = 0;

    bool init() override { return m_mayOpen; }
    bool queryUnload() override;
    void unload() override;

private:
    bool m_mayOpen = true;
};

} // namespace fondara
