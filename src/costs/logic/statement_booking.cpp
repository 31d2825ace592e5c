/*
 * Turns a draft statement into a booked one inside a single store transaction. bookStatement works
 * on a copy of the working rows and hands it to a Booker, which creates plans for new follow-up
 * positions, then compares changed positions with their stored state and collects log rows in
 * memory. Those rows are inserted together before freeze copies the positions into the statement.
 * freeze has to come after both booking passes: it needs the keys that bookFollowUps writes into
 * the rows, and it clears the flags by which the passes choose their rows. The caller's rows are
 * replaced only once the transaction has succeeded.
 */
#include "costs/logic/statement_booking.h"

#include "accounts/tables/account.h"
#include "archive/logic/resubmission.h"
#include "base/clock.h"
#include "costs/tables/statements.h"
#include "financing/logic/plan_bookings.h"
#include "financing/logic/sums.h"
#include "financing/tables/positions.h"
#include "objects/tables/object_views.h"
#include "projects/tables/project_views.h"

namespace fondara {

using db::bgabschnitte, db::bpba, db::bpktoprofil, db::fiplakopf, db::fiplapos, db::kf,
    db::kf_positionen, db::kfbalst, db::projfpp;
using enum Buchungsart;

namespace {

/// "Group account: type" of each profile.
QHash<int, QString> accountTexts(Store& store, const std::vector<Row>& positions)
{
    std::vector<int> profiles;
    for (const Row& position : positions)
        profiles.push_back(position[projfpp.kp_id]);
    // The left joins keep a profile in the result even when it has no matching group or type.
    const Select query = from(db::ktoprofil)
                             .leftJoin(db::fmag, db::fmag.lfdnr == db::ktoprofil.fmag_id)
                             .leftJoin(db::fmae, db::fmae.lfdnr == db::ktoprofil.fma_id)
                             .where(in(db::ktoprofil.lfdnr, profiles));
    QHash<int, QString> texts;
    for (const auto& [id, group, type] :
         store.list(query, db::ktoprofil.lfdnr, db::fmag.titel, db::fmae.titel))
        texts[id] = group.trimmed() + ": " + type.trimmed();
    return texts;
}

// Holds references to the store and the working rows, so both must outlive it. The booking passes
// only collect log rows here; bookStatement, a friend, moves them out and stores them.
class Booker
{
public:
    Booker(Store& store, StatementWork& work) : m_store(store), m_work(work)
    {
        // Read once for the kp_id of the working rows. The plan positions made in bookFollowUps
        // take over the same kp_id, so accountText finds their texts too.
        m_accounts = accountTexts(store, work.positions);
    }

    void bookFollowUps();
    void bookChanges();
    void freeze();
    /// The technical clerk of the last section booked for, else of the first marked one.
    int resubmissionClerk() const;

private:
    // Builds the row without storing it. The title and the sb_id of 0 are set after
    // sectionBooking, so they win over whatever it filled in.
    Row sectionEntry(const Row& position, Buchungsart kind, Money amount, const QString& title)
    {
        Row row = sectionBooking(m_store, position, kind, amount);
        row.set({{bpba.titel, title}, {bpba.sb_id, 0}});
        return row;
    }
    Row accountEntry(const Row& position, Buchungsart kind, Money amount)
    {
        Row row = accountBooking(m_store, position, kind, amount);
        row.set(bpktoprofil.titel, title(position[fiplapos.ba_id]));
        return row;
    }
    // Looks a section's title up once and keeps it, as many positions share a section. Use the
    // reference at once: a later insertion into the hash may invalidate it.
    const QString& title(int sectionId)
    {
        auto found = m_titles.find(sectionId);
        if (found == m_titles.end())
            found = m_titles.insert(sectionId, statementBookingTitle(m_store, sectionId));
        return *found;
    }
    QString accountText(const Row& position) const
    {
        // Gives an empty string for a profile that accountTexts did not find.
        return m_accounts.value(position[fiplapos.kp_id]);
    }

    Store& m_store;
    StatementWork& m_work;
    QHash<int, QString> m_accounts;
    QHash<int, QString> m_titles;
    // Goes into bpba, while m_accountLog goes into bpktoprofil.
    std::vector<Row> m_sectionLog;
    std::vector<Row> m_accountLog;
    // 0 means that no section has been booked for yet; resubmissionClerk then looks for a marked
    // one.
    int m_lastSection = 0;

    friend Outcome fondara::bookStatement(Store&, StatementWork&, const HeadFigures&);
};

void Booker::bookFollowUps()
{
    // One plan for each section, in the order of the sections.
    std::map<int, std::vector<Row*>> bySection;
    // The map alone would give the sections by ascending id; this list keeps the order in which
    // they first appear in the working rows. The map's pointers lead into m_work.positions, so no
    // row may be added or removed there during this method.
    std::vector<int> order;
    for (Row& position : m_work.positions) {
        if (!position[projfpp.new_] || position[projfpp.aktion] != aktion::nachfinanzierung)
            continue;
        const int sectionId = position[projfpp.ba_id];
        if (!bySection.contains(sectionId))
            order.push_back(sectionId);
        bySection[sectionId].push_back(&position);
    }
    const QDate today = Clock::today();
    for (const int sectionId : order) {
        const std::vector<Row*>& rows = bySection[sectionId];
        const auto section = m_store.find(bgabschnitte, sectionId);
        // A section that is gone gets neither plan nor entries, and m_lastSection stays as it was.
        if (!section)
            continue;
        // The plan spans the years of its rows: 2024, 2022 and 2023 give fstart 2022 and fende
        // 2024.
        int first = (*rows.front())[projfpp.hhj_id];
        int last = first;
        for (const Row* row : rows) {
            first = std::min(first, (*row)[projfpp.hhj_id]);
            last = std::max(last, (*row)[projfpp.hhj_id]);
        }
        // Plan and positions take the section's present phase, and the section moves on by one
        // afterwards. With phase 1, the plan gets 1 and the section is left at 2 for the next
        // plan.
        const int phase = (*section)[bgabschnitte.fiphase];
        const int planId =
            m_store.insert(fiplakopf, {{fiplakopf.ba_id, sectionId},
                                       {fiplakopf.fiphase, phase},
                                       {fiplakopf.sb_id, (*section)[bgabschnitte.sb_id]},
                                       {fiplakopf.fsb_id, (*section)[bgabschnitte.fsb_id]},
                                       {fiplakopf.fstart, first},
                                       {fiplakopf.fende, last},
                                       {fiplakopf.status, Planstatus::Genehmigt},
                                       {fiplakopf.reserviert, false},
                                       {fiplakopf.info, QString("NF-KF")},
                                       {fiplakopf.genehmigungVom, today},
                                       {fiplakopf.kostenermittlungVom, today},
                                       {fiplakopf.kostenpruefungVom, today}});
        std::vector<Row> positions;
        for (const Row* row : rows) {
            positions.push_back(
                m_store.newRow(fiplapos, {{fiplapos.fp_id, planId},
                                          {fiplapos.ba_id, sectionId},
                                          {fiplapos.kp_id, (*row)[projfpp.kp_id]},
                                          {fiplapos.hhj_id, (*row)[projfpp.hhj_id]},
                                          {fiplapos.auszahlbar, (*row)[projfpp.auszahlbar]},
                                          {fiplapos.fiphase, phase},
                                          {fiplapos.datum1, today}}));
            // The payable part, as the approval of a plan keeps it.
            if ((*row)[projfpp.auszahlbar])
                positions.back().set(fiplapos.auszahlbetrag, (*row)[projfpp.nf]);
        }
        // Passed without std::move because the loop below reads the rows again. keys[i],
        // positions[i] and rows[i] belong to the same position.
        const std::vector<int> keys = m_store.insertAll(fiplapos, positions);
        for (size_t i = 0; i < rows.size(); ++i) {
            Row& row = *rows[i];
            Row position = positions[i];
            // The row in memory has no key of its own until now; the entries are built from it
            // with the key set.
            position.set(fiplapos.lfdnr, keys[i]);
            // The approval is logged with the sign turned: an nf of 500 gives -500. A payout is
            // added only for positive income on a profile that is not auszahlbar.
            m_accountLog.push_back(accountEntry(position, Genehmigung, -row[projfpp.nf]));
            if (row[projfpp.te].isPositive() && !row[projfpp.auszahlbar])
                m_sectionLog.push_back(sectionEntry(position, Auszahlung, row[projfpp.te].abs(),
                                                    accountText(position)));
            // Gives the working row its real key, which freeze stores as fpp_id. new_ stays set
            // until then, so bookChanges passes over this row.
            row.set({{projfpp.fp_id, planId}, {projfpp.lfdnr, keys[i]}});
        }
        m_store.update(bgabschnitte, sectionId, {{bgabschnitte.fiphase, phase + 1}});
        m_lastSection = sectionId;
    }
}

void Booker::bookChanges()
{
    std::vector<int> keys;
    for (const Row& row : m_work.positions) {
        if (!row[projfpp.new_] && row[projfpp.changed])
            keys.push_back(row[projfpp.lfdnr]);
    }
    // The stored positions are fetched in one query and found by key, so each change is measured
    // against what the database holds now and not against the working row.
    std::map<int, Row> stored;
    for (Row& position : m_store.rows(fiplapos, in(fiplapos.lfdnr, keys)))
        stored.emplace(position.key(), std::move(position));

    for (const Row& row : m_work.positions) {
        if (row[projfpp.new_] || !row[projfpp.changed])
            continue;
        const auto found = stored.find(row[projfpp.lfdnr]);
        if (found == stored.end())
            continue; // the position is gone
        const Row& position = found->second;
        const QString text = "KF-" + accountText(position);
        const Money te = row[projfpp.te];
        // dTe is what is still to be booked, dFi the gap between income and financing. The sign of
        // dTe decides between payout and repayment; with zero nothing is logged.
        const Money dTe = te - position[fiplapos.gebucht];
        const Money dFi = te - financedOf(row);
        // Set before the amounts are compared, so a changed position counts even if it leads to no
        // entry. As this pass runs second, its section wins over one from bookFollowUps.
        m_lastSection = row[projfpp.ba_id];
        if (dTe.isPositive()) {
            const Money nf = row[projfpp.nf];
            // Example: 800 booked, te 1000, nf 100, not auszahlbar. Both logs get a correction of
            // -100 and the section log a payout of 200.
            if (!row[projfpp.auszahlbar] && nf.isPositive()) {
                m_accountLog.push_back(accountEntry(position, Korrektur, -nf.abs()));
                m_sectionLog.push_back(sectionEntry(position, Korrektur, -nf, text));
            }
            m_sectionLog.push_back(sectionEntry(position, Auszahlung, dTe.abs(), text));
        } else if (dTe.isNegative()) {
            // Example: 1000 booked and financed, te 700. The section log gets a repayment of 300
            // and a correction of +300, since dFi is -300.
            m_sectionLog.push_back(sectionEntry(position, Rueckzahlung, dTe.abs(), text));
            m_sectionLog.push_back(sectionEntry(position, Korrektur, -dFi, text));
            // The twin carries the same amount as the section's correction.
            m_accountLog.push_back(accountEntry(position, Korrektur, -dFi));
        }
    }
}

void Booker::freeze()
{
    // Replaces whatever was frozen for this statement before, so no position is held twice.
    m_store.remove(kf_positionen, kf_positionen.kf_id == m_work.kfId);
    std::vector<Row> frozen;
    for (Row& row : m_work.positions) {
        Row copy = m_store.newRow(kf_positionen, {{kf_positionen.kf_id, m_work.kfId},
                                                  {kf_positionen.fpp_id, row[projfpp.lfdnr]}});
        // Copies by field name, so a field added to both tables is carried along without a change
        // here. lfdnr is left out because the copy needs a key of its own.
        for (const Field* field : projfpp.fields()) {
            if (const Field* same = kf_positionen.findField(field->name());
                same && field->name() != "lfdnr")
                copy.setValue(*same, row.value(*field));
        }
        frozen.push_back(copy);
        row.set({{projfpp.changed, false}, {projfpp.new_, false}});
    }
    m_store.insertAll(kf_positionen, std::move(frozen));
}

int Booker::resubmissionClerk() const
{
    int sectionId = m_lastSection;
    for (const Row& section : m_work.sections) {
        if (sectionId == 0 && section[kfbalst.marker])
            sectionId = section[kfbalst.lfdnr];
    }
    return m_store.value(from(bgabschnitte).where(bgabschnitte.lfdnr == sectionId),
                         bgabschnitte.sb_id);
}

} // namespace

QString statementBookingTitle(Store& store, int sectionId)
{
    const auto [project, section] = store.one(
        db::withMeasureAndProject(from(bgabschnitte)).where(bgabschnitte.lfdnr == sectionId),
        db::projectText(), db::sectionText());
    return "KF-Projekt: " + project.trimmed() + "BA: " + section.trimmed();
}

QString resubmissionText(Store& store, int projectId)
{
    const auto object = projectObject(store, projectId);
    const auto project = store.one(
        db::withMeasureAndProject(from(bgabschnitte)).where(bgabschnitte.proj_id == projectId),
        db::projectText());
    QString text;
    // Without an object the text starts with the line break, followed by the project line.
    if (object) {
        const Row& o = *object;
        const QString ort = o[db::objekte.ort].trimmed();
        const QString wopla = o[db::objekte.wopla].trimmed();
        text = o[db::objektev.ebene2].trimmed() + " - " + o[db::objektev.ebene3].trimmed() + " - "
               + o[db::objektev.ebene4] + " " + QString::number(o.key()) + " - "
               + o[db::objekte.objsb] + " " + o[db::objekte.plz] + " - " + ort;
        // Added only where it says something other than ort, so the same word does not appear
        // twice.
        if (!wopla.isEmpty() && wopla != ort)
            text += " - " + wopla;
    }
    return text + "\r\nProjekt: " + std::get<0>(project).trimmed();
}

Outcome bookStatement(Store& store, StatementWork& work, const HeadFigures& figures)
{
    // The passes write keys, plans and flags into this copy. If the transaction fails, it is
    // dropped and the caller's rows still match the store.
    StatementWork booked = work;
    const Outcome outcome = store.transaction([&]() -> Outcome {
        const auto statement = store.find(kf, booked.kfId);
        if (!statement)
            return conflict("Die Kostenfeststellung ist nicht mehr vorhanden!");
        // Checked inside the transaction, so a second booking of the same statement ends here
        // before anything is written.
        if ((*statement)[kf.gueltig])
            return conflict("Die Kostenfeststellung ist bereits gültig gebucht!");
        store.update(kf, booked.kfId,
                     {{kf.sk, figures.sk},
                      {kf.ta, figures.ta},
                      {kf.fi, figures.fi},
                      {kf.en, figures.fi},
                      {kf.te, figures.te},
                      {kf.nf, figures.kfKorr},
                      {kf.gueltig, true}});
        Booker booker(store, booked);
        booker.bookFollowUps();
        booker.bookChanges();
        // Moves the rows out of the booker; its logs must not be used after this.
        store.insertAll(bpktoprofil, std::move(booker.m_accountLog));
        store.insertAll(bpba, std::move(booker.m_sectionLog));
        booker.freeze();
        std::erase_if(booked.sections, [](const Row& section) { return !section[kfbalst.marker]; });

        const int projectId = (*statement)[kf.proj_id];
        if ((*statement)[kf.wv]) {
            setWV(store, {.projectId = projectId,
                          .clerkId = booker.resubmissionClerk(),
                          .due = (*statement)[kf.wiedervorlageAm],
                          .info = resubmissionText(store, projectId)});
        }
        // Comes last, when the plans, positions and log rows are already in the store.
        sumProjekt(store, projectId, true);
        return {};
    });
    if (outcome) {
        // From here on markSection and setActualExpenses leave the statement alone.
        booked.isValid = true;
        work = std::move(booked);
    }
    return outcome;
}

} // namespace fondara
