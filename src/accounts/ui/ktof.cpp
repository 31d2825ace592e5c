/*
 * Edits the clerk, period, status and info of a profile's manager and shows the amounts read-only.
 * The form adds only its layout and the starting values of a new row; reading and storing are
 * inherited and work on the view set in the constructor.
 */
#include "accounts/ui/ktof.h"

#include "accounts/tables/clerk_views.h"
#include "framework/forms.h"

namespace fondara {

using db::ktofuehrer;

KtofForm::KtofForm(Desk& desk, const Arguments& arguments)
    : AccountForm(desk, arguments, "efrmktof", "Kontoführer")
{
    setTabelle(app().openView(db::vktof));
    focusSetzenAuf = "cbKoFue";
    // A manager whose dates are moved out of the year leaves the list; no other takes its place.
    toleratesNoRow = true;

    const auto amount = [](const char* name, const Column<Money>& column) -> Item {
        return whgBox(name, column, masks::amount).readOnly();
    };
    VBox{
        Fields{
            {"KoFü", comboBox("cbKoFue", ktofuehrer.kf_id, Choices(db::sachbearv))},
            {"Zeitraum", HBox{dateBox("txtVon", ktofuehrer.von), "-",
                              dateBox("txtBis", ktofuehrer.bis), stretch}},
            {"Status", checkBox("chkStatus", "aktiv", ktofuehrer.status)},
            {"Info", memoBox("edtInfo", ktofuehrer.info)},
        },
        Group{"Summen",
              Fields{
                  {"Budget", amount("wbBudget", ktofuehrer.betrag1), "Saldo",
                   amount("wbSaldo", ktofuehrer.betrag2)},
                  {"beantragt", amount("wbBeantragt", ktofuehrer.betrag3), "genehmigt",
                   amount("wbGenehmigt", ktofuehrer.betrag4)},
                  {"gesperrt", amount("wbGesperrt", ktofuehrer.betrag5), "gebucht",
                   amount("wbGebucht", ktofuehrer.betrag6)},
              }},
    }
        .attachTo(this);
}

// A new manager starts with the whole calendar year: for 2024, from 1 January to 31 December 2024.
// Both nKpId and pnAktJahr must be set beforehand, since QDate knows no year 0 and would give
// invalid dates.
Assignments KtofForm::newValues()
{
    return {{ktofuehrer.kp_id, app().nKpId},
            {ktofuehrer.von, QDate(app().pnAktJahr, 1, 1)},
            {ktofuehrer.bis, QDate(app().pnAktJahr, 12, 31)}};
}

} // namespace fondara
