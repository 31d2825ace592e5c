/*
 * Lets the clerk choose a project category and mark the urgencies linked to it. The constructor
 * sets up everything, and from then on m_katId connects the parts: the combo box writes it, and
 * the functions given to the selection grid read it each time they run. A change of category
 * therefore needs no more than a new getMarks().
 */
#include "projects/ui/forms/vkpadlk.h"

#include "framework/forms.h"
#include "framework/grid/selection_grids.h"
#include "framework/open_views.h"
#include "projects/tables/category_links.h"
#include "projects/tables/project_views.h"

namespace fondara {

using namespace db;

Vkpadlk::Vkpadlk(Desk& desk)
    : BaseForm(desk, "frmvkpadlk", "Verknüpfungen: Projektkategorie - Dringlichkeiten")
    , m_katId(app().workspace().open(projektev)[bgprojekte.kat_id])
{
    lModal = isCentred = true;
    designedSize = {520, 340};

    auto& urgencies = *new ContSelektion("Cont_selektion1", app().workspace().open(lib_dlkv),
                                         "Verknüpfungen mit Dringlichkeiten");
    urgencies.libcaption = "Verknüpfungstabelle";
    // While no category is chosen, a link would have nothing to belong to.
    urgencies.enabledIf([this] { return m_katId > 0; });

    GrdSelektion& marks = urgencies.grdselektion;
    // Without its links the form still opens, and the list says what is wrong.
    OpenViews views(app());
    marks.zieltabelle = &views.open(vk_padlkv);
    if (!views.failed().isEmpty())
        app().workspace().close(vk_padlkv);
    marks.cIdFeld = &vk_padlk.dringlichkeit;
    // Must agree with cWerte below: a link written with that category has to be found again by
    // this condition, or its mark would be missing at the next getMarks().
    marks.linksWhere = [this] { return vk_padlk.kategorie == m_katId; };
    marks.cWerte = [this](const Row& urgency) -> Assignments {
        return {{vk_padlk.kategorie, m_katId}, {vk_padlk.dringlichkeit, urgency.key()}};
    };

    VBox{
        HBox{
            "Projektkategorie",
            libraryCombo("cbKat", &m_katId, lib_bgkatv, "Bibliothek Kategorien").onChange([&marks] {
                marks.getMarks();
            })},
        weighted(1, urgencies),
    }
        .attachTo(this);
}

} // namespace fondara
