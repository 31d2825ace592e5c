/*
 * Joins the financing positions with the tables around them and gives the columns of that query
 * the names by which evaluations ask for them. liveSource() builds the query from the inside out,
 * registers the terms and adds a postcode filter; isBinding() and net() then look their columns up
 * by those names, so renaming a term breaks them. The filter keeps a reference to the Store, which
 * therefore has to outlive the source.
 */
#include "evaluations/logic/evaluation_source.h"

#include "accounts/tables/account.h"
#include "financing/tables/positions.h"
#include "objects/tables/object_views.h"
#include "projects/tables/sections.h"

#include <memory>
#include <optional>

namespace fondara {

using namespace db;

Predicate EvaluationSource::isBinding() const
{
    // Status 3 and above binds by itself, status 2 only together with the reserved flag, and a
    // lower status never does.
    const auto status = get<int>("fpstatus");
    return status >= 3 || (status == 2 && get<bool>("reserviert"));
}

Expr<Money> EvaluationSource::net() const
{
    // In the live source these are the approved amount and the correction: 1000 approved with a
    // correction of 150 gives 850. The term finsum holds the same difference.
    return get<Money>("betrag2") - get<Money>("betrag6");
}

int postcodeValue(const QString& postcode)
{
    // "50667 Ort" gives 50667, "01067" gives 1067 and "D-50667" gives 0. Stopping after nine
    // digits keeps the value within an int.
    const QString text = postcode.trimmed();
    int digits = 0;
    while (digits < text.size() && digits < 9 && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

Select withSectionDetails(const Select& query)
{
    // The project has to be joined before the object, whose condition reads the project's obj_id.
    return withTypeAndRegion(query.leftJoin(bgprojekte, bgprojekte.lfdnr == bgabschnitte.proj_id)
                                 .leftJoin(objekte, objekte.objnr == bgprojekte.obj_id))
        .leftJoin(sachbear, sachbear.lfdnr == bgabschnitte.sb_id)
        .leftJoin(lib_mna, lib_mna.lfdnr == bgabschnitte.ma_id);
}

Select sectionsWithDetails()
{
    return withSectionDetails(from(bgabschnitte));
}

Select profilesWithTitles()
{
    return vktoprofil.rows({});
}

EvaluationSource liveSource(Store& data)
{
    // The section is joined first, because withSectionDetails() builds its conditions on the
    // columns of bgabschnitte.
    EvaluationSource source{
        withProfile(
            withSectionDetails(from(fiplapos)
                                   .leftJoin(fiplakopf, fiplakopf.lfdnr == fiplapos.fp_id)
                                   .leftJoin(bgabschnitte, bgabschnitte.lfdnr == fiplapos.ba_id)),
            fiplapos.kp_id),
        {}};

    auto& terms = source.columns.terms;
    const auto add = [&terms](const char* name, const Term& term) { terms.emplace(name, term); };
    add("lfdnr", fiplapos.lfdnr);
    add("ba_id", fiplapos.ba_id);
    add("hhj_id", fiplapos.hhj_id);
    add("datum1", fiplapos.datum1);
    add("fiphase", fiplapos.fiphase);
    add("auszahlbar", fiplapos.auszahlbar);
    add("kp_id", fiplapos.kp_id);
    add("betrag2", fiplapos.genehmigt);
    add("betrag5", fiplapos.gebucht);
    add("betrag6", fiplapos.korrektur);
    add("finsum", fiplapos.genehmigt - fiplapos.korrektur);
    add("fpstatus", fiplakopf.status);
    add("reserviert", fiplakopf.reserviert);
    add("fpdatum", fiplakopf.genehmigungVom);
    add("proj_id", bgabschnitte.proj_id);
    add("ba", bgabschnitte.titel);
    add("ma_id", bgabschnitte.ma_id);
    add("ma", lib_mna.titel);
    add("bereich", bgabschnitte.bereich);
    add("dl_id", bgabschnitte.dl_id);
    add("sb_id", bgabschnitte.sb_id);
    add("sb", sachbear.bezeich_sb);
    add("swv_id", bgabschnitte.swv_id);
    add("basta", bgabschnitte.status);
    // Actual costs count once they are above zero, otherwise the planned ones: 0 actual and 50000
    // planned give 50000.
    add("hstk", choose(bgabschnitte.istkosten > Money(), Expr<Money>(bgabschnitte.istkosten),
                       Expr<Money>(bgabschnitte.sollkosten)));
    add("obj_id", bgprojekte.obj_id);
    add("kat_id", bgprojekte.kat_id);
    add("prosta", bgprojekte.status);
    add("projekt", bgprojekte.titel);
    add("nua_id", objekte.nua_id);
    add("bula_id", objekte.bula_id);
    add("bula2_id", objekte.bula2_id);
    add("oa_id", objekte.oa_id);
    add("bla_id", objekte.bla_id);
    add("denkmal", objekte.denkmal);
    add("ort", objekte.ort);
    add("identnr", objekte.identnr);
    add("objsb", objekte.objsb);
    add("objart", lib_oa.titel);
    add("wopla", objekte.wopla);
    add("spg_id", objekte.spg_id);
    add("grp_id", lib_oa.grp_id);
    add("strue_id", objekte.strue_id);
    add("ebene4", ebene4.titel);
    add("eb3id", ebene4.e3_id);
    add("ebene3", ebene3.titel);
    add("eb2id", ebene3.e2_id);
    add("ebene2", ebene2.titel);
    add("geb_id", objekte.geb_id);
    add("gkat_id", objekte.gkat_id);
    add("fmag_id", ktoprofil.fmag_id);
    add("fma_id", ktoprofil.fma_id);
    add("fmag", fmag.titel);
    add("fma", fmae.titel);
    add("kp_lfdnr", ktoprofil.lfdnr);

    // The postcode is a text; the range becomes the objects whose postcode lies in it. They are
    // read when a range asks for them, and once for all ranges.
    auto postcodes = std::make_shared<std::optional<std::vector<std::pair<int, int>>>>();
    // Copies of this function share one list through the pointer, so later changes to postcodes do
    // not show in a source that has already read them.
    source.columns.plzBetween = [&data, postcodes](int low, int high) {
        if (!*postcodes) {
            // Filling the optional first marks the list as read, so even an empty table is not
            // queried again.
            postcodes->emplace();
            for (const auto& [objnr, plz] : data.list(from(objekte), objekte.objnr, objekte.plz))
                (*postcodes)->emplace_back(objnr, postcodeValue(plz));
        }
        std::vector<Value> objects;
        for (const auto& [objnr, value] : **postcodes) {
            // Both bounds belong to the range. A range from 0 also takes objects whose postcode
            // begins with no digit.
            if (value >= low && value <= high)
                objects.emplace_back(objnr);
        }
        // When no object lies in the range, the predicate is plainly false and no row matches.
        return objects.empty() ? Predicate(false) : isOneOf(bgprojekte.obj_id, objects);
    };
    return source;
}

} // namespace fondara
