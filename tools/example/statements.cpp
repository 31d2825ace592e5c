/*
 * Draws up the statement of costs for sections of one project once their bookings are made.
 * addStatement() adds the kf row and then takes the sections one by one, copying their figures and
 * raising the totals of the statement. For a valid statement the single positions are frozen as
 * well, and a resubmission may follow. The copies show the figures of that moment, so bookings
 * made afterwards do not appear in them.
 */
#include "costs/tables/statements.h"
#include "archive/tables/distribution.h"
#include "base/german.h"
#include "example/assessments.h"
#include "example/example.h"
#include "example/story.h"
#include "objects/tables/addresses.h"

namespace fondara::example {

using namespace db;

namespace {

// Records the link on both sides: the section gets the key of the statement, and a kf_bauma row
// gets a copy of the section's figures. The totals of the section must be complete by now.
void takeSection(Workshop& shop, Row& statement, Row& section)
{
    const auto& ba = bgabschnitte;
    section.set(ba.kf_id, statement.key());
    shop.add(kf_bauma, {{kf_bauma.kf_id, statement.key()},
                        {kf_bauma.kfreihe, statement[kf.kfreihe]},
                        {kf_bauma.ba_id, section.key()},
                        {kf_bauma.banr, section[ba.banr]},
                        {kf_bauma.titel, section[ba.titel]},
                        {kf_bauma.sollkosten, section[ba.sollkosten]},
                        {kf_bauma.nachtraege, section[ba.nachtrag]},
                        {kf_bauma.finanziert, section[ba.genehmigt]},
                        {kf_bauma.korrektur, section[ba.korrigiert]},
                        {kf_bauma.gebucht, section[ba.gebucht]},
                        {kf_bauma.ta, section[ba.istkosten]}});
    // raise() adds to what is there, so the totals grow over the sections; a section taken twice
    // would count twice.
    raise(statement, kf.sk, section[ba.sollkosten]);
    // Corrections are taken off here, although kf_bauma keeps the two amounts apart: 50,000
    // approved with 2,000 corrected raises fi by 48,000.
    raise(statement, kf.fi, section[ba.genehmigt] - section[ba.korrigiert]);
    raise(statement, kf.ta, section[ba.istkosten]);
    raise(statement, kf.te, section[ba.gebucht]);
    // Set anew after each section, so that it ends up equal to the complete fi.
    statement.set(kf.en, statement[kf.fi]);
}

// Writes the position down as it stands now, together with the titles and ids of its section, plan
// and profile. Approved and corrected amounts stay separate, unlike in the total fi.
void freeze(Workshop& shop, const Row& statement, const Section& section, const Position& position)
{
    const auto& frozen = kf_positionen;
    const auto& [row, profile, plan] = position;
    shop.add(frozen, {{frozen.kf_id, statement.key()},
                      {frozen.fpp_id, row.key()},
                      {frozen.proj_id, statement[kf.proj_id]},
                      {frozen.ba_id, section.row.key()},
                      {frozen.banr, section.row[bgabschnitte.banr]},
                      {frozen.titel, section.work.title},
                      {frozen.fp_id, plan.key()},
                      {frozen.fiphase, plan[fiplakopf.fiphase]},
                      {frozen.status, plan[fiplakopf.status]},
                      {frozen.kp_id, profile.id},
                      {frozen.fmag_id, profile.groupId},
                      {frozen.fma_id, profile.typeId},
                      {frozen.hhj_id, row[fiplapos.hhj_id]},
                      {frozen.auszahlbar, profile.isPayable},
                      {frozen.fikonto, QString(profile.group + " - " + profile.type)},
                      {frozen.datum1, row[fiplapos.datum1]},
                      {frozen.gen, row[fiplapos.genehmigt]},
                      {frozen.korr, row[fiplapos.korrektur]},
                      {frozen.te, row[fiplapos.gebucht]}});
}

QString approvalDates(std::span<const Section> sections)
{
    // A set of dates drops repeats and sorts by day before anything becomes text: five positions
    // under two plans approved on the same day give a single date. Without positions the result is
    // an empty text.
    std::set<QDate> days;
    for (const Section& section : sections) {
        for (const Position& position : section.positions)
            days.insert(position.plan[fiplakopf.genehmigungVom]);
    }
    QStringList texts;
    for (const QDate day : days)
        texts << german::format(day);
    return texts.join(", ");
}

// Copies position and info into rows of this statement, so its list does not depend on later
// changes to the library rows.
void addRecipients(World& world, const Row& statement)
{
    for (const Row& recipient : world.copyRecipients) {
        world.shop.add(kf_verteiler, {{kf_verteiler.kf_id, statement.key()},
                                      {kf_verteiler.lib_id, recipient.key()},
                                      {kf_verteiler.position, recipient[lib_kfverteiler.position]},
                                      {kf_verteiler.info, recipient[lib_kfverteiler.info]}});
    }
}

// The date is entered in the statement and in a wiedervorlage row, so it is drawn once and used
// for both. The row goes to the technical clerk and links to the project, not to the statement.
void addResubmission(Workshop& shop, const Project& project, Row& statement)
{
    // Uses addDays(), because dayAfter() of the workshop would cut a day in the future down to
    // today.
    const QDate due = shop.today.addDays(shop.dice.between(10, 120));
    statement.set(
        {{kf.wv, true}, {kf.wiedervorlageAm, due}, {kf.cwvtext, "Eingang der Belege prüfen"}});
    const QString subject = project.building.parish.village + " - " + project.building.type.title
                            + "\r\nProjekt: " + project.row[bgprojekte.titel];
    shop.add(wiedervorlage, {{wiedervorlage.art_id, ResubmissionKind::RepaymentRequest},
                             {wiedervorlage.titel, "Rückzahlungsanforderung KF"},
                             {wiedervorlage.info, subject},
                             {wiedervorlage.sb_id, project.technical().key()},
                             {wiedervorlage.datum, due},
                             {wiedervorlage.linkid, project.row.key()}});
}

} // namespace

// There must be at least one section, and all must belong to the same project, since project,
// clerk and address are taken from the first.
void addStatement(World& world, std::span<Section> sections, bool isValid)
{
    Workshop& shop = world.shop;
    const Project& project = sections.front().project;
    const Row& clerk = project.financial();
    const Row& address = project.building.parish.address;
    // Counts from the latest booking among the sections; a section without one has an invalid
    // date, which sorts before real ones. The result is capped at today, and so is festgestelltAm,
    // so the two can fall on the same day.
    const QDate overview = shop.dayAfter(
        std::ranges::max_element(sections, {}, &Section::lastBooking)->lastBooking, 10, 40);
    Row& statement = shop.add(
        kf,
        {{kf.proj_id, project.row.key()},
         {kf.kfreihe, 1},
         {kf.gueltig, isValid},
         {kf.festgestelltAm, shop.dayAfter(overview, 7, 30)},
         {kf.uebersichtVom, overview},
         {kf.adrs_id, address.key()},
         {kf.anschrift, address[adressen.anschrift]},
         {kf.sb_id, clerk.key()},
         {kf.durchwahl, clerk[sachbear.telefon]},
         {kf.fax, clerk[sachbear.fax]},
         {kf.email, clerk[sachbear.email]},
         {kf.info, "Nach Prüfung der vorgelegten Belege stellen wir die Kosten wie folgt fest."},
         {kf.dekanat, true},
         {kf.cgendatum, approvalDates(sections)}});
    linkAddress(shop, address.key(), Strukturebene::Kostenfeststellung, statement.key(),
                project.building.id);
    for (Section& section : sections) {
        takeSection(shop, statement, section.row);
        // A statement that is not valid still takes the sections and their totals, but freezes no
        // positions.
        if (!isValid)
            continue;
        for (const Position& position : section.positions)
            freeze(shop, statement, section, position);
    }
    addRecipients(world, statement);
    const bool isRecent = overview.daysTo(shop.today) < 2 * 365;
    // A valid statement of the first project gets its resubmission without a throw of the dice.
    // For other projects the overview must be less than 730 days old, and then the chance is 30
    // percent.
    if (isValid && (project.row.key() == firstProject || (isRecent && shop.dice.percent(30))))
        addResubmission(shop, project, statement);
}

} // namespace fondara::example
