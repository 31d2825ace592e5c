/*
 * Adds four archive entries to the first project and three routing slips to the distribution
 * tables. A slip is one head row and one position row for each recipient; the positions carry the
 * head's key, so the head is added first. Whether a slip is sent, and a recipient's place in its
 * list, decide which times his position gets. Times count back from the workshop's today, and
 * nothing here is drawn by dice.
 */
#include "example/archive.h"

#include "archive/tables/archive.h"
#include "archive/tables/distribution.h"
#include "example/example.h"

namespace fondara::example {

using namespace db;

namespace {

void addEntries(Workshop& shop)
{
    // The files are the clerks' own; the example names where they would lie.
    const QString folder = "/srv/bauakten/" + QString::number(firstObject) + "/";
    struct Entry
    {
        ArchiveKind kind;
        const char* title;
        const char* file;
        const char* number;
    };
    // Spelling out Entry in the first element fixes the element type of the list; the plain braces
    // after it could not be deduced on their own.
    for (const Entry& entry :
         {Entry{ArchiveKind::Documents, "Bauantrag", "Bauantrag.pdf", "A-101"},
          {ArchiveKind::Documents, "Kostenschätzung", "Kosten.pdf", "A-102"},
          {ArchiveKind::Pictures, "Turm von Westen", "Turm.jpg", "B-7"},
          {ArchiveKind::Plans, "Grundriss Erdgeschoss", "Grundriss_EG.pdf", "P-12"}}) {
        // A row finds its project by the key in vk_id together with the table name in vktab, so
        // the two must be changed together.
        Row& row = shop.add(archiv, {{archiv.vk_id, firstProject},
                                     {archiv.vktab, "PROJEKTEV"},
                                     {archiv.aart_id, int(entry.kind)},
                                     {archiv.aort_id, 1},
                                     {archiv.titel, entry.title},
                                     {archiv.archivnr, entry.number},
                                     {archiv.datei, folder + entry.file},
                                     {archiv.info, "Zur Bauakte genommen."}});
        if (entry.kind == ArchiveKind::Plans) {
            row.set({{archiv.format, 3},
                     {archiv.breite, 841},
                     {archiv.hoehe, 594},
                     {archiv.cav1, "1:100"},
                     {archiv.cav2, "1:50"},
                     {archiv.verfasser, "Architekturbüro Lindner"},
                     {archiv.plannummer, "EG-01"},
                     {archiv.planart, 2},
                     {archiv.gruppe, "c"},
                     {archiv.erstellt, shop.today.addMonths(-14)},
                     {archiv.planGeaendert, shop.today.addMonths(-3)}});
        }
    }
}

// Sender and recipients are clerk keys. The order of the recipients matters, as addSlip treats the
// first and the second differently from the rest.
struct Slip
{
    int sender;
    const char* subject;
    const char* info;
    std::vector<int> recipients;
    bool isSent;
};

/// The system user has acknowledged what reached him, so that no reminder greets him at start.
void addSlip(Workshop& shop, const Slip& slip, int days, int systemClerk)
{
    // The slip is created at 9:30, the given number of days before today, and the later times are
    // offsets from this: 1800 seconds make 10:00, 7200 make 11:30.
    const QDateTime created(shop.today.addDays(-days), QTime(9, 30));
    // Each key stands in its own brackets, so 7 and 12 give "<7><12>" and a search for "<1>" does
    // not hit 12.
    QString tokens;
    for (const int clerk : slip.recipients)
        tokens += QString("<%1>").arg(clerk);
    Row& head = shop.add(dm_kopf, {{dm_kopf.titel, slip.subject},
                                   {dm_kopf.erstellt, created},
                                   {dm_kopf.abs_id, slip.sender},
                                   {dm_kopf.dma_id, int(DistributionTheme::General)},
                                   {dm_kopf.vk_thema, "allgemein"},
                                   {dm_kopf.info, slip.info},
                                   {dm_kopf.empflist, tokens}});
    // An unsent slip gets neither a time of dispatch nor a status here, and the loop below gives
    // its positions no times either.
    if (slip.isSent)
        head.set(
            {{dm_kopf.ausgang, created.addSecs(1800)}, {dm_kopf.status, DistributionStatus::Sent}});
    // Positions count from 1. The first gets task 2 and the others task 1; the second has the stop
    // set.
    int number = 0;
    for (const int clerk : slip.recipients) {
        ++number;
        Row& position = shop.add(dm_verteiler, {{dm_verteiler.dm_id, head.key()},
                                                {dm_verteiler.vertpos, number},
                                                {dm_verteiler.empf_id, clerk},
                                                {dm_verteiler.abs_id, slip.sender},
                                                {dm_verteiler.aufgabe_id, number == 1 ? 2 : 1},
                                                {dm_verteiler.stop, number == 2}});
        // On a sent slip the first two positions have arrived, half an hour after creation. A
        // third stays without arrival, behind the stop of the second.
        if (slip.isSent && number <= 2)
            position.set(dm_verteiler.eingang, created.addSecs(1800));
        if (slip.isSent && number <= 2 && clerk == systemClerk)
            position.set(dm_verteiler.angenommen, created.addSecs(7200));
        // The first recipient is done: accepted and passed on one day after creation. This comes
        // last, so its time of acceptance also holds if he is the system clerk.
        if (slip.isSent && number == 1) {
            position.set({{dm_verteiler.angenommen, created.addDays(1)},
                          {dm_verteiler.ausgang, created.addDays(1)},
                          {dm_verteiler.empfinfo, "Geprüft, keine Einwände."}});
        }
    }
}

} // namespace

void addArchiveAndSlips(Workshop& shop, const Staff& staff)
{
    addEntries(shop);
    const int me = staff.systemClerk;
    // Both lists of clerks must hold at least one row, since front() and back() on an empty list
    // are undefined.
    const int technical = staff.technical.front().key();
    const int financial = staff.financial.front().key();
    // The second technical clerk if there is one, otherwise the last financial one. With one clerk
    // in each list that is the same person as financial.
    const int other =
        (staff.technical.size() > 1 ? staff.technical[1] : staff.financial.back()).key();
    addSlip(shop,
            {me,
             "Angebot Dachdecker prüfen",
             "Bitte bis Monatsende Rückmeldung.",
             {technical, financial, other},
             true},
            12, me);
    addSlip(shop,
            {me,
             "Baubesprechung vorbereiten",
             "Unterlagen liegen im Archiv.",
             {financial, technical},
             false},
            2, me);
    // Here the system clerk is the second of the recipients, so his position gets an arrival at
    // 10:00 and an acknowledgement at 11:30, but no time of passing on.
    addSlip(shop,
            {technical,
             "Freigabe Gerüststellung",
             "Die Gemeinde bittet um Freigabe.",
             {financial, me, other},
             true},
            5, me);
}

} // namespace fondara::example
