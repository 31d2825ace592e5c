/*
 * Creates and removes account profiles, moves their references to another profile and keeps the
 * clerks' rights. A deletion repeats its check inside its own transaction, so that check and
 * removal belong together; a refusal leaves the rows as they were. Single profiles and whole group
 * accounts share `isBooked` and `removeProfiles`, which gives both the same idea of what holds a
 * deletion up. Where profiles come or go, `writeGroupNodes` follows as the last write, because it
 * builds on the changed rows.
 */
#include "accounts/logic/profiles.h"

#include "accounts/logic/account_lookups.h"
#include "accounts/logic/account_tree.h"
#include "accounts/tables/account.h"
#include "accounts/tables/account_care.h"
#include "accounts/tables/budget_year.h"
#include "accounts/tables/year_rows.h"
#include "costs/tables/statements.h"
#include "financing/tables/bookings.h"
#include "financing/tables/positions.h"
#include "shell/tables/clerks.h"

namespace fondara {

using namespace db;

namespace {

Failure profileNotFound()
{
    return conflict("KP Positionierungsfehler!!");
}

std::vector<int> profileIds(Store& store, int fmagId)
{
    return store.values(from(ktoprofil).where(ktoprofil.fmag_id == fmagId), ktoprofil.lfdnr);
}

/// A row that a booking form stored when the clerk began a booking, and that was never saved: it
/// has no amount yet. One that a crash left behind holds nothing up.
Predicate isBooked()
{
    // Either sign is enough: a row with amount zero but a `buid` of 5 counts as booked.
    return bpktoprofil.betrag != Money() || bpktoprofil.buid != 0;
}

// Checks nothing itself and opens no transaction: the caller does both. Booked rows are left in
// place, so without the check before it they would go on naming a profile that is gone. The
// dependent rows go first, the profiles last.
void removeProfiles(Store& store, const std::vector<int>& ids)
{
    store.remove(bpktoprofil, in(bpktoprofil.kp_id, ids) && !isBooked());
    store.remove(ktofuehrer, in(ktofuehrer.kp_id, ids));
    store.remove(ktosperren, in(ktosperren.kp_id, ids));
    store.remove(kprechte, in(kprechte.kp_id, ids));
    store.remove(hhj_fma, in(hhj_fma.kp_id, ids));
    store.remove(ktoprofil, in(ktoprofil.lfdnr, ids));
}

} // namespace

Result<int> addKp(Store& store, int fmagId, int fmaId)
{
    return store.transaction([&]() -> Result<int> {
        // A pair that is already there returns its id before the other checks, so a repeated call
        // adds nothing; the table admits each pair just once.
        if (const int present = getKpId(store, fmagId, fmaId); present > 0)
            return present;
        // Either may have been deleted since the clerk's window listed it.
        const std::optional<Row> group = store.find(fmag, fmagId);
        const std::optional<Row> type = store.find(fmae, fmaId);
        if (!group || !type)
            return conflict("Ein anderer Benutzer hat diesen Datensatz inzwischen gelöscht.");
        if ((*group)[fmag.auszahlbar] != (*type)[fmae.auszahlbar])
            return refuse("Gruppenkonto und Unterkonto müssen denselben Status haben!");

        // The two flags are copies of the type's, as `ktoprofil` lays down.
        const int id = store.insert(ktoprofil, {{ktoprofil.fmag_id, fmagId},
                                                {ktoprofil.fma_id, fmaId},
                                                {ktoprofil.auszahlbar, (*type)[fmae.auszahlbar]},
                                                {ktoprofil.einsehbar, (*type)[fmae.einsehbar]}});
        // Needs the new id, so it follows the insert, as the tree does, which would otherwise lack
        // the new profile.
        addProfileYears(store, ktoprofil.lfdnr == id);
        writeGroupNodes(store, fmagId);
        return id;
    });
}

Outcome loeschFreigabeKp(Store& store, int kpId)
{
    if (!store.find(ktoprofil, kpId))
        return profileNotFound();
    if (store.any(bpktoprofil, bpktoprofil.kp_id == kpId && isBooked()))
        return refuse("Entfernen des UK aus KP ist nicht möglich, da VK");
    if (store.any(fiplapos, fiplapos.kp_id == kpId))
        return refuse({});
    return {};
}

Outcome deleteKp(Store& store, int kpId)
{
    return store.transaction([&] {
        const Outcome isFree = loeschFreigabeKp(store, kpId);
        if (isFree) {
            // Looked up before the removal, since the way to the group leads through the profile.
            const int group = getFmagId(store, kpId);
            removeProfiles(store, {kpId});
            writeGroupNodes(store, group);
        }
        return isFree;
    });
}

Outcome loeschFreigabeGk(Store& store, int fmagId)
{
    const std::vector<int> ids = profileIds(store, fmagId);
    if (store.any(bpktoprofil, in(bpktoprofil.kp_id, ids) && isBooked())
        || store.any(fiplapos, in(fiplapos.kp_id, ids)))
        return refuse("GK kann nicht gelöscht werden, da Buchungen zu KP's vorhanden sind!");
    return {};
}

Outcome deleteGk(Store& store, int fmagId)
{
    return store.transaction([&] {
        const Outcome isFree = loeschFreigabeGk(store, fmagId);
        if (isFree) {
            // The ids are found through `ktoprofil`, so they are collected before its rows go.
            removeProfiles(store, profileIds(store, fmagId));
            store.remove(hhj_fmag, hhj_fmag.fmag_id == fmagId);
            store.remove(bpbgfmag, bpbgfmag.fmag_id == fmagId);
            store.remove(fmag, fmagId);
            // With the group's row already deleted, this call takes its nodes out of the tree.
            writeGroupNodes(store, fmagId);
        }
        return isFree;
    });
}

void kontenuebernahme(Store& store, int oldKpId, int newKpId)
{
    // Not just a short cut: with equal ids `repointOnePer` would find every year and clerk taken
    // by the profile itself and delete those rows.
    if (oldKpId == newKpId)
        return;
    // The column knows its own table, so one lambda serves them all; `only` narrows the rows
    // further.
    const auto repoint = [&](const Column<int>& profile, const Predicate& only = {}) {
        store.update(*profile.relation().baseTable(), profile == oldKpId && only,
                     {{profile, newKpId}});
    };
    // For tables with one row per profile and year or clerk. If the old profile has 2020 and 2021
    // and the new one 2021, the old row of 2021 is deleted and that of 2020 moves. Moving first
    // would leave two rows for 2021.
    const auto repointOnePer = [&](const Column<int>& profile, const Column<int>& other) {
        const Table& table = *profile.relation().baseTable();
        const std::vector<int> taken = store.values(from(table).where(profile == newKpId), other);
        store.remove(table, profile == oldKpId && in(other, taken));
        repoint(profile);
    };
    store.transaction([&] {
        using enum Buchungsart;
        // These three account columns are changed just for the kinds of booking named here; in
        // rows of other kinds an equal number stays as it is.
        repoint(bpba.tkto_id, in(bpba.art_id, {Auszahlung, Rueckzahlung}));
        repoint(bpba.gkto_id, bpba.art_id == Korrektur);
        repoint(bpktoprofil.gkto_id, in(bpktoprofil.art_id, {Altprojekt, Umbuchung}));
        for (const Column<int>* profile :
             {&bpktoprofil.kp_id, &fiplapos.kp_id, &kf_positionen.kp_id, &ktofuehrer.kp_id,
              &ktosperren.kp_id})
            repoint(*profile);
        repointOnePer(hhj_fma.kp_id, hhj_fma.hhj_id);
        repointOnePer(kprechte.kp_id, kprechte.sb_id);
    });
}

std::vector<int> entitledClerks(Store& store, int kpId)
{
    const Select rights = from(kprechte).where(kprechte.kp_id == kpId);
    // Filters the clerks instead of joining the rights, so a financial clerk who also has a right
    // of his own is listed once.
    return store.values(
        from(sachbear).where(sachbear.fit || in(sachbear.lfdnr, rights, kprechte.sb_id)),
        sachbear.lfdnr);
}

Outcome saveKpRechte(Store& store, int kpId, const std::vector<int>& clerks)
{
    return store.transaction([&]() -> Outcome {
        if (!store.find(ktoprofil, kpId))
            return profileNotFound();
        const Select rights = from(kprechte).where(kprechte.kp_id == kpId);
        // Works by difference: with rights for 3 and 5 and a wish for 5 and 8, the row of 3 goes,
        // 8 is added and that of 5 is not touched.
        store.remove(kprechte, kprechte.kp_id == kpId && notIn(kprechte.sb_id, clerks));
        // Rows are drawn from `sachbear`, so an id without a clerk adds nothing and a repeated id
        // adds one row.
        store.insertFrom(kprechte, {{kprechte.kp_id, kpId}, {kprechte.sb_id, sachbear.lfdnr}},
                         from(sachbear).where(in(sachbear.lfdnr, clerks)
                                              && !in(sachbear.lfdnr, rights, kprechte.sb_id)));
        return {};
    });
}

Predicate managersOf(int kpId, int jahr)
{
    // A span from 2019 to 2022 is listed in 2019 and in 2022, but not in the years between.
    return ktofuehrer.kp_id == kpId
           && (yearOf(ktofuehrer.von) == jahr || yearOf(ktofuehrer.bis) == jahr);
}

} // namespace fondara
