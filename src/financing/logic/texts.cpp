/*
 * Builds the names of plans and the titles and counter accounts of bookings. Plan captions go
 * through the app's translation, while booking titles are fixed German text made from the stored
 * project and section names. The counter account depends on the kind of booking and on which of
 * the two logs the row comes from.
 */
#include "financing/logic/texts.h"

#include "accounts/logic/account_lookups.h"
#include "financing/logic/financing_lookups.h"
#include "financing/tables/financing_views.h"
#include "shell/logic/app.h"

namespace fondara {

using db::bgabschnitte, db::bpba, db::bpktoprofil, db::bpktoprofilv;
using enum Buchungsart;

namespace {

constexpr auto unknownAccount = "unbekannt";

std::pair<QString, QString> projectAndSection(Store& store, int sectionId)
{
    const auto [project, section] = store.one(
        db::withMeasureAndProject(from(bgabschnitte)).where(bgabschnitte.lfdnr == sectionId),
        db::projectText(), db::sectionText());
    // Trimmed here, so that padding neither shows in a title nor makes equal names look different
    // in `getBuchText`.
    return {project.trimmed(), section.trimmed()};
}

QString statusCaption(App& app, Planstatus status, bool reserved)
{
    switch (status) {
    case Planstatus::Vorschlag:
        return app.getCaption("Vorschlag");
    case Planstatus::Planung:
        return app.getCaption(reserved ? "reserviert" : "geplant");
    case Planstatus::Genehmigt:
        return app.getCaption("genehmigt");
    case Planstatus::Abgerechnet:
        return app.getCaption("abgerechnet");
    }
    // Reached only by a value outside the enumeration, which is shown as its number.
    return QString::number(static_cast<int>(status));
}

QString repaymentTarget(Store& store, const Row& repayment)
{
    // With a target account, its profile and target year are used; otherwise the profile is looked
    // up from the booking's own account and its own year is taken. A year 2021 and a title
    // "Strassen" give "2021-Strassen".
    const bool hasTarget = repayment[bpba.tkto_id] > 0;
    const int profile =
        hasTarget ? repayment[bpba.tkto_id] : getFppKp(store, repayment[bpba.kto_id]);
    return QString::number(repayment[hasTarget ? bpba.thhj_id : bpba.hhj_id]) + '-'
           + getKpTitel(store, profile);
}

} // namespace

QString getFiCaption(App& app, int phase, Planstatus status, bool reserved)
{
    QString text = app.getCaption(phase == 0 ? "Hauptfinanzierung" : "Nachfinanzierung Nr. ");
    // The caption key ends in a blank that a translation may lack, so it is trimmed and exactly
    // one blank is added.
    if (phase != 0)
        text = text.trimmed() + ' ' + QString::number(phase);
    return text + " - " + statusCaption(app, status, reserved);
}

QString getBuchText(Store& store, int sectionId)
{
    const auto [project, section] = projectAndSection(store, sectionId);
    if (project == section)
        return "Projekt/BA: " + project;
    return "Projekt: " + project + " - BA: " + section;
}

QString planBookingTitle(Store& store, int sectionId)
{
    const auto [project, section] = projectAndSection(store, sectionId);
    return "Projekt: " + project + " BA: " + section;
}

QString getGKto(Store& store, const Row& booking)
{
    const bool inSectionLog = booking.relation().baseTable() == &bpba;
    // The cast gives both branches the common base type, so the shared columns can be read from
    // either log.
    const db::BookingLog& log =
        inSectionLog ? bpba : static_cast<const db::BookingLog&>(bpktoprofil);
    const Buchungsart kind = booking[log.art_id];
    // The range test relies on the order of the enumeration: a kind added between `Budget` and
    // `Reservierung` would pass.
    if (kind < Budget || kind > Reservierung || kind == AlteRueckzahlung || kind == Altprojekt)
        return unknownAccount;
    if (inSectionLog && kind == Rueckzahlung)
        return repaymentTarget(store, booking);
    // A budget entry of the profile log names its `fmag`; everything else that gets here,
    // including a repayment in that log, has its stored title.
    return booking[!inSectionLog && kind == Budget ? bpktoprofilv.fmag : log.titel].trimmed();
}

QString holGKto(const Row& booking)
{
    switch (booking[bpktoprofil.art_id]) {
    case Budget:
        return booking[bpktoprofilv.fmag].trimmed();
    case Genehmigung:
    case Auszahlung:
    case Korrektur:
        return booking[bpktoprofil.titel].trimmed();
    case Rueckzahlung:
        return booking[bpktoprofilv.fmag].trimmed() + ": " + booking[bpktoprofilv.fma].trimmed();
    default:
        return unknownAccount;
    }
}

} // namespace fondara
