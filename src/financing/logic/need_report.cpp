/*
 * Creates the need report of a plan on demand and keeps its text blocks in line with the library.
 * `prepareNeedReport` finds or inserts the report and hands its key to `checkBmTexte`, both in one
 * transaction, so a new report is not left without its texts.
 */
#include "financing/logic/need_report.h"

#include "financing/tables/need_reports.h"
#include "shell/tables/libraries.h"

namespace fondara {

using db::bm_batexte, db::bm_kopf, db::fiplakopf, db::lib_texte;

namespace {

// Shared by attaching and re-reading, so that both copy the same columns.
Assignments libraryWording()
{
    return {{bm_batexte.titel, lib_texte.titel},
            {bm_batexte.info, lib_texte.info},
            {bm_batexte.standard, lib_texte.standard}};
}

} // namespace

int needReportOf(Store& store, int planId)
{
    // If a plan has several reports, the one with the lowest key is used.
    return store.value(from(bm_kopf).where(bm_kopf.fp_id == planId), minimum(bm_kopf.lfdnr));
}

Outcome prepareNeedReport(Store& store, int planId)
{
    return store.transaction([&]() -> Outcome {
        const std::optional<Row> plan = store.find(fiplakopf, planId);
        if (!plan)
            return conflict("Finanzierungsplan wurde nicht gefunden!");
        int reportId = needReportOf(store, planId);
        if (reportId == 0) {
            reportId = store.insert(
                bm_kopf, {{bm_kopf.fp_id, planId}, {bm_kopf.ba_id, (*plan)[fiplakopf.ba_id]}});
        }
        checkBmTexte(store, reportId);
        return {};
    });
}

void checkBmTexte(Store& store, int reportId)
{
    const Select attached = from(bm_batexte).where(bm_batexte.bm_id == reportId);
    // Compares by library key, not by wording, so an edited text is not attached a second time and
    // a repeated call adds nothing.
    const Select missing =
        from(lib_texte)
            .where(lib_texte.bm && !in(lib_texte.lfdnr, attached, bm_batexte.txt_id))
            .orderBy({lib_texte.titel, lib_texte.lfdnr});
    Assignments values = libraryWording();
    values.insert(values.end(), {{bm_batexte.bm_id, reportId},
                                 {bm_batexte.txt_id, lib_texte.lfdnr},
                                 {bm_batexte.marker, lib_texte.standard}});
    store.insertFrom(bm_batexte, values, missing);
}

void bmTextEinlesen(Store& store, int attachedTextId)
{
    // `marker` is not among the columns, so the clerk's choice of texts survives.
    store.update(from(bm_batexte)
                     .join(lib_texte, lib_texte.lfdnr == bm_batexte.txt_id)
                     .where(bm_batexte.lfdnr == attachedTextId),
                 libraryWording());
}

} // namespace fondara
