/*
 * Provides the fixture that the object tests share: a small region, helpers that add to it, and
 * ways to open, print and break things. The keys of the region are members filled while the
 * fixture is constructed, so the rows are in the store before a test calls start(). Live and
 * planned links are set to the same values, so a test that needs a difference has to create it.
 */
#pragma once

#include "objects/tables/din277.h"
#include "objects/tables/object_views.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "support/back_door.h"
#include "support/pdf_text.h"
#include "support/window_test.h"

#include <QProcess>

namespace fondara {

/// One provostship with two deaneries and a parish in each, planned as they are.
class ObjectsTest : public WindowTest
{
protected:
    int addDeanery(const char* title)
    {
        const auto& t = db::ebene3;
        return store->insert(t, {{t.titel, title}, {t.e2_id, nord}, {t.e2p_id, nord}});
    }
    // A deanery of 0 makes a parish without one; its cash office is set all the same.
    int addParish(const char* title, int deanery)
    {
        const auto& t = db::ebene4;
        return store->insert(t, {{t.titel, title},
                                 {t.e3_id, deanery},
                                 {t.e3p_id, deanery},
                                 {t.kasse_id, rentamt},
                                 {t.kassep_id, rentamt}});
    }
    /// A church with all that the form requires.
    int addObject(const char* location, int parish, Assignments more = {})
    {
        const auto& t = db::objekte;
        // The required values go in front and the caller's assignments follow them.
        more.insert(more.begin(), {{t.wopla, location},
                                   {t.strue_id, parish},
                                   {t.struep_id, parish},
                                   {t.oa_id, 1},
                                   {t.sb_id, 1},
                                   {t.sbp_id, 1}});
        return store->insert(t, more);
    }
    Row object(int objnr) const { return store->find(db::objekte, objnr).value(); }

    /// The text that a layout of the report folder prints from the cursor of `alias`.
    QString printedText(const QString& layoutFile, const QString& alias)
    {
        const QString pdf = folder() + "/" + layoutFile + ".pdf";
        ui.run([&] {
            App& app = ui.app();
            const Result<report::Layout> layout = report::readLayout(
                report::findLayoutFile(app.pfad(Pfad::Reports), layoutFile + ".FRX"));
            // A failed assertion leaves just this lambda; the function still goes on to read the
            // file.
            ASSERT_TRUE(layout) << layout.message().toStdString();
            const report::CursorRows rows(*app.workspace().find(alias));
            report::PrintData data{.rows = &rows, .workspace = &app.workspace()};
            // A fixed date keeps the printed text the same on each day.
            data.set("pdDate", QDate(2026, 12, 29));
            data.set("pcDruckInfo", QString());
            report::ReportRun run(*layout, data);
            ASSERT_TRUE(report::writePdf(run, pdf));
        });
        return pdfText(pdf).simplified();
    }

    // The form shows the object in nObjId, so this must be set first. Status 1 opens it for
    // editing, 11 for viewing.
    void openObject(int objnr, int status = 1)
    {
        ui.run([&] { ui.app().nObjId = objnr; });
        ui.open("objekt", {false, status});
    }

    /// From now on SQLite fails on such a statement, as "DELETE ON objekte", with `failure`.
    void breakStore(const QString& statement) const
    {
        // The trigger copies the rows of lib_spg onto themselves, so their keys collide and the
        // statement is aborted. This needs at least one row in lib_spg.
        runSql(site.dataLocation(), "CREATE TRIGGER broken BEFORE " + statement
                                        + " BEGIN INSERT INTO lib_spg SELECT * FROM lib_spg; END");
    }
    static constexpr auto failure = "Einen solchen Datensatz gibt es bereits.";

    // Members are initialised in the order of their declaration: addDeanery() reads nord and
    // addParish() reads rentamt, so these two must stay above the others.
    const int nord = store->insert(db::ebene2, {{db::ebene2.titel, "Nord"}});
    const int rentamt = store->insert(db::kasse, {{db::kasse.titel, "Rentamt"}});
    const int alsfeld = addDeanery("Alsfeld");
    const int wetterau = addDeanery("Wetterau");
    const int lukas = addParish("Lukas", alsfeld);
    const int markus = addParish("Markus", wetterau);
};

} // namespace fondara
