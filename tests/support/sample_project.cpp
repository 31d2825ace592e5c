/*
 * Fills a store with one parish, object, project and building section, and with three financing
 * profiles, and keeps their keys for the tests. The constructor inserts from the top of the
 * hierarchy down, since each row refers to the key of the one above. The other methods add
 * sections, costs, plans and bookings through the program's own logic, and refresh the sums after
 * each change that bears on them. A booking needs a position, and a position needs a plan with a
 * draw for that profile and year.
 */
#include "support/sample_project.h"

#include "accounts/tables/year_rows.h"
#include "base/clock.h"
#include "financing/logic/plans.h"
#include "financing/logic/sums.h"
#include "financing/tables/financing_views.h"
#include "shell/tables/settings.h"

namespace fondara {

using namespace db;

SampleProject::SampleProject(Store& store) : m_store(store)
{
    // One transaction for all rows, so a failure midway leaves no half-built sample behind.
    store.transaction([&] {
        const int provostship = store.insert(ebene2, {{ebene2.titel, "Nord"}});
        const int deanery =
            store.insert(ebene3, {{ebene3.titel, "Altstadt"}, {ebene3.e2_id, provostship}});
        parishId = store.insert(ebene4, {{ebene4.titel, "Marien"}, {ebene4.e3_id, deanery}});
        objnr = store.insert(objekte, {{objekte.strue_id, parishId},
                                       {objekte.oa_id, 1},
                                       {objekte.objsb, "St. Marien"},
                                       {objekte.strasse, "Markt 1"},
                                       {objekte.ort, "Lindau"},
                                       {objekte.wopla, "Lindau"},
                                       {objekte.sb_id, 1},
                                       {objekte.fsb_id, 1}});
        projectId = store.insert(bgprojekte, {{bgprojekte.obj_id, objnr},
                                              {bgprojekte.projektnr, "P-1"},
                                              {bgprojekte.titel, "Dachsanierung"},
                                              {bgprojekte.kat_id, 2},
                                              {bgprojekte.sb_id, 1},
                                              {bgprojekte.fsb_id, 1}});
        // addSection reads projectId, so the project must be stored first.
        sectionId = addSection("Turm", 10'000_eur);

        // Both church funds share this group, while the parish's own means get a group for which
        // no payable mark is set.
        const int church =
            store.insert(fmag, {{fmag.titel, "Landeskirche"}, {fmag.auszahlbar, true}});
        baufonds = addProfile(church, "Baufonds", true);
        denkmal = addProfile(church, "Denkmalfonds", true);
        eigenmittel =
            addProfile(store.insert(fmag, {{fmag.titel, "Gemeinde"}}), "Eigenmittel", false);
        addGroupYears(store);
        addProfileYears(store);
        // Cost positions start switched off; a test that needs them calls recordCosts itself.
        recordCosts(false);
    });
}

int SampleProject::addProfile(int fmagId, const QString& titel, bool payable)
{
    // The payable mark goes into both the type and the profile, so the two agree.
    const int type = m_store.insert(fmae, {{fmae.titel, titel}, {fmae.auszahlbar, payable}});
    return m_store.insert(
        ktoprofil,
        {{ktoprofil.fmag_id, fmagId}, {ktoprofil.fma_id, type}, {ktoprofil.auszahlbar, payable}});
}

void SampleProject::select(Selection& selection) const
{
    // Sets all four levels together, so that the selected section lies in the selected project,
    // object and parish.
    selection.nStruId = parishId;
    selection.nObjId = objnr;
    selection.nProjektId = projectId;
    selection.nBaId = sectionId;
}

void SampleProject::recordCosts(bool costPositions, bool invoices)
{
    // The empty predicate sets no condition: the settings apply to the whole store, not to this
    // project alone.
    m_store.update(sysparam, Predicate(),
                   {{sysparam.protkgrp, costPositions}, {sysparam.proter, invoices}});
}

int SampleProject::addSection(const QString& titel, Money plannedCost)
{
    // Numbers run on within the project: the constructor's section gets 1, the next one 2. This
    // counts rows, so it relies on no section having been removed.
    const int number = m_store.count(bgabschnitte, bgabschnitte.proj_id == projectId) + 1;
    const int id = m_store.insert(bgabschnitte, {{bgabschnitte.proj_id, projectId},
                                                 {bgabschnitte.banr, number},
                                                 {bgabschnitte.titel, titel},
                                                 {bgabschnitte.ma_id, 1},
                                                 {bgabschnitte.dl_id, 1},
                                                 {bgabschnitte.sb_id, 1},
                                                 {bgabschnitte.fsb_id, 1},
                                                 {bgabschnitte.beginn, 2026},
                                                 {bgabschnitte.ende, 2027},
                                                 {bgabschnitte.sollkosten, plannedCost}});
    // The sums are worked out from the store by key, so the new row must be there first.
    sumSectionAndProject(m_store, id);
    return id;
}

int SampleProject::addCostPosition(Money planned, Money actual, int phase)
{
    // Belongs to the section made by the constructor, even after a test has added others.
    const int id = m_store.insert(bagewerke, {{bagewerke.ba_id, sectionId},
                                              {bagewerke.gw_id, 1},
                                              {bagewerke.sb_id, 1},
                                              {bagewerke.fiphase, phase},
                                              {bagewerke.sollkosten, planned},
                                              {bagewerke.istkosten, actual}});
    sumSectionAndProject(m_store, sectionId);
    return id;
}

int SampleProject::addPlan(Planstatus status, const std::vector<Draw>& draws)
{
    // The plan is stored empty and then loaded as a draft; the draws below change only the draft
    // until saveFiPlan writes it.
    PlanDraft draft = loadPlanDraft(m_store, *createPlan(m_store, sectionId, 2026, 2026, false));
    for (const Draw& draw : draws) {
        PlanEntry& entry = draft.entry(draw.kpId, draw.jahr);
        entry.marker = true;
        entry.vorschlag = draw.amount;
    }
    // A status beyond Genehmigt is reached in two saved steps, first Genehmigt and then the status
    // itself. For Genehmigt or an earlier one both steps are the same, and the second repeats the
    // first.
    for (const Planstatus step : {std::min(status, Planstatus::Genehmigt), status}) {
        *chooseStatus(m_store, draft, step, true);
        *saveFiPlan(m_store, draft);
    }
    sumSectionAndProject(m_store, sectionId);
    return draft.planId;
}

int SampleProject::position(int planId, int kpId, int jahr) const
{
    // Plan, profile and year together pick the position. The plan must hold one for them, as
    // value() needs a row.
    const Predicate wanted =
        fiplapos.fp_id == planId && fiplapos.kp_id == kpId && fiplapos.hhj_id == jahr;
    return m_store.first(fiplapos, wanted).value().key();
}

Booking SampleProject::booking(int positionId, Buchungsart art, Money amount)
{
    // Only builds the booking, dated by the test's clock, so that a test can alter it before
    // passing it to book.
    return {positionId, art, amount, Clock::today(), 1};
}

int SampleProject::book(const Booking& booking)
{
    // The booking is saved before the follow-up for its position runs, which gets only the
    // position's key and has to find the booking in the store.
    const int id = *saveBooking(m_store, booking);
    projRefNachBu(m_store, booking.positionId);
    return id;
}

int SampleProject::book(int positionId, Buchungsart art, Money amount)
{
    return book(booking(positionId, art, amount));
}

} // namespace fondara
