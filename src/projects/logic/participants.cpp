/*
 * Turns a saved record into participant rows, one for each role that its kind has. `originOf`
 * describes by kind which tables to join and where project, section, subject and clerks are found.
 * `saveParticipant` then runs one query on that description for each role and updates the matching
 * row or inserts a new one. A new kind of record therefore needs only its enumerator and a case in
 * `originOf`.
 */
#include "projects/logic/participants.h"

#include "base/german.h"
#include "financing/tables/bookings.h"
#include "projects/tables/cost_positions.h"
#include "projects/tables/participants.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara {

using namespace db;

namespace {

/// Where a kind of record keeps what the participant rows say.
struct Origin
{
    // The joined source, without a condition on the key; `saveParticipant` adds that and the join
    // to the clerk.
    Select record;
    Expr<int> project;
    Expr<int> section;
    Expr<QString> subject;
    std::vector<std::pair<Beteiligung, Expr<int>>> clerks;
    const Column<int>* link = nullptr; ///< takes the record's own key
    QString prefix = {};
    QString withoutSubject = "???";
    QString withoutClerk = "??";
};

// An inner join: a record whose section does not exist yields no row. The section is needed
// because these tables do not name the project themselves.
Select withSection(const Table& table, const Column<int>& section)
{
    return from(table).join(bgabschnitte, bgabschnitte.lfdnr == section);
}

// Project and section leave `link` unset, since their keys go into `proj_id` and `ba_id`, which
// are written for every kind.
Origin originOf(BeteiligtAn kind)
{
    using enum Beteiligung;
    switch (kind) {
    case BeteiligtAn::Projekt:
        return {.record =
                    from(bgprojekte).leftJoin(lib_bgkat, lib_bgkat.lfdnr == bgprojekte.kat_id),
                .project = bgprojekte.lfdnr,
                .section = 0,
                .subject = lib_bgkat.titel,
                .clerks = {{ProjektFach, bgprojekte.sb_id}, {ProjektFinanz, bgprojekte.fsb_id}},
                .withoutSubject = "KAT: ???"};
    case BeteiligtAn::Bauabschnitt:
        return {
            .record = from(bgabschnitte).leftJoin(lib_mna, lib_mna.lfdnr == bgabschnitte.ma_id),
            .project = bgabschnitte.proj_id,
            .section = bgabschnitte.lfdnr,
            .subject = lib_mna.titel,
            .clerks = {{AbschnittFach, bgabschnitte.sb_id}, {AbschnittFinanz, bgabschnitte.fsb_id}},
            .prefix = "BA: "};
    case BeteiligtAn::Finanzierungsplan:
        return {.record = withSection(fiplakopf, fiplakopf.ba_id),
                .project = bgabschnitte.proj_id,
                .section = bgabschnitte.lfdnr,
                .subject = fiplakopf.titel,
                .clerks = {{PlanFach, fiplakopf.sb_id}, {PlanFinanz, fiplakopf.fsb_id}},
                .link = &bgprojbtlg.fp_id,
                .prefix = "FP: "};
    case BeteiligtAn::Kostenposition:
        return {.record = withSection(bagewerke, bagewerke.ba_id)
                              .leftJoin(lib_gew, lib_gew.lfdnr == bagewerke.gw_id),
                .project = bgabschnitte.proj_id,
                .section = bgabschnitte.lfdnr,
                .subject = lib_gew.titel,
                .clerks = {{Kostenposition, bagewerke.sb_id}},
                .link = &bgprojbtlg.mn_id,
                .prefix = "MN: ",
                .withoutClerk = ""};
    case BeteiligtAn::Buchung:
        return {.record = withSection(bpba, bpba.ba_id),
                .project = bgabschnitte.proj_id,
                .section = bgabschnitte.lfdnr,
                .subject = bpba.titel,
                .clerks = {{Buchung, bpba.sb_id}},
                .link = &bgprojbtlg.bu_id,
                .withoutSubject = "BP: ???",
                .withoutClerk = ""};
    }
    // Reached only by a number outside the enumeration, as each enumerator returns above.
    throw std::logic_error("no such kind of participant");
}

void saveParticipant(Store& store, const Origin& origin, int recordId, Beteiligung role,
                     const Expr<int>& clerk)
{
    // The clerk is joined on the left, so a record without one still gives a row, with
    // `withoutClerk` as its name.
    const Select record = origin.record.leftJoin(sachbear, sachbear.lfdnr == clerk)
                              .where(origin.record.table().keyColumn() == recordId);
    const auto [project, section, subject, clerkName] =
        store.one(record, origin.project, origin.section, orEmpty(origin.subject),
                  coalesce(sachbear.bezeich_sb, origin.withoutClerk));
    // Without a project there is nothing to take part in, so no row is written.
    if (project == 0)
        return;
    // A blank title says as little as a missing one.
    const QString about = subject.trimmed().isEmpty() ? origin.withoutSubject : subject.trimmed();

    // The name is part of what identifies the row, so it is trimmed and put in upper case before
    // the comparison below.
    const QString name = german::upper(clerkName.trimmed());
    Assignments values{{bgprojbtlg.proj_id, project},
                       {bgprojbtlg.pba_id, role},
                       {bgprojbtlg.pbname, name},
                       {bgprojbtlg.ba_id, section},
                       {bgprojbtlg.titel_a, origin.prefix + about}};
    // Only the column of this kind is set; for a plan with key 12, `fp_id` becomes 12 and the
    // other two links are left out of the values.
    if (origin.link)
        values.emplace_back(*origin.link, recordId);
    // The section is not compared: if the same clerk saves a second section in the same role, the
    // row moves on to that section.
    const Predicate known =
        bgprojbtlg.proj_id == project && bgprojbtlg.pba_id == role && bgprojbtlg.pbname == name;
    // `update` gives the number of rows it changed, and 0 means that this name is new in the role.
    if (store.update(bgprojbtlg, known, values) == 0)
        store.insert(bgprojbtlg, values);
}

} // namespace

void pbtlgSave(Store& store, BeteiligtAn kind, int recordId)
{
    const Origin origin = originOf(kind);
    // One transaction covers all roles of the record, so that they are noted together.
    store.transaction([&] {
        for (const auto& [role, clerk] : origin.clerks)
            saveParticipant(store, origin, recordId, role, clerk);
    });
}

} // namespace fondara
