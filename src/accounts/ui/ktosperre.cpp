/*
 * Lays out the entry form for an account lock and binds its fields to the columns of the lock
 * table. The profile is taken over once, on construction, and newValues later puts it into a new
 * record.
 */
#include "accounts/ui/ktosperre.h"

#include "accounts/tables/clerk_views.h"
#include "framework/forms.h"
#include "shell/tables/libraries.h"

namespace fondara {

using db::ktosperren;

KtosperreForm::KtosperreForm(Desk& desk, const Arguments& arguments)
    : AccountForm(desk, arguments, "efrmKtosperre", "Kontensperre")
    , m_kpId(app().nKpId)
{
    setTabelle(app().openView(db::ktosperrenv));
    designedSize = {440, 280};
    focusSetzenAuf = "cbSperrgrund";

    Fields{
        {"Sperrgrund", libraryCombo("cbSperrgrund", ktosperren.spa_id, db::lib_ktospav,
                                    "Bibliothek für Sperrarten")},
        {"Anfang", dateBox("txtVon", ktosperren.von)},
        {"Ende", dateBox("txtBis", ktosperren.bis)},
        {"Betrag", whgBox("txtBetrag", ktosperren.betrag, masks::amount)},
        {"Status", optionGroup("ogStatus", ktosperren.status,
                               {{"nicht gültig", Sperrstatus::NichtGueltig},
                                {"gültig", Sperrstatus::Gueltig}})},
        {"Info", memoBox("edtInfo", ktosperren.info)},
    }
        .attachTo(this);
}

// Uses the profile remembered at opening: app().nKpId follows the selection in other windows and
// may name another account by the time the lock is created.
Assignments KtosperreForm::newValues()
{
    return {{ktosperren.kp_id, m_kpId}};
}

} // namespace fondara
