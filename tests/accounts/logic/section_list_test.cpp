/*
 * Checks an account's section list in its two outputs, the print table filled by kpBaListe and the
 * sheet laid out by writeAlphaSheet, against one small set of plans. The fixture stores those
 * plans and bookings before a test starts; some tests then add or remove rows of their own,
 * produce the output and compare rows as joined text. The sheet tests pass through sheetOf, which
 * runs the queries and writes the sheet in one go, so rows a test adds must be stored before that
 * call.
 */
#include "accounts/logic/alpha_sheet.h"
#include "accounts/tables/print_table.h"
#include "accounts/tables/section_list.h"
#include "accounts/tables/year_rows.h"
#include "office/sheet.h"
#include "support/data_test.h"
#include "support/sample_project.h"

namespace fondara {
namespace {

using namespace db;

/// "Baufonds" pays 6,000 of the tower, less a correction of 500, and 3,000 of the nave. The tower
/// has two further sources.
class SectionListTest : public DataTest
{
protected:
    SectionListTest()
    {
        // addPlan works on the section that project.sectionId names at that moment, so this plan
        // belongs to the tower. Its sources add up to 6,000 + 2,500 + 1,500 = 10,000.
        const int plan = project.addPlan(Planstatus::Genehmigt, {{project.baufonds, 6'000_eur},
                                                                 {project.denkmal, 2'500_eur},
                                                                 {project.eigenmittel, 1'500_eur}});
        const int position = project.position(plan, project.baufonds);
        project.book(position, Buchungsart::Auszahlung, 1'000.50_eur);
        project.book(position, Buchungsart::Korrektur, 500_eur);
        store->update(fiplakopf, plan, {{fiplakopf.datum1, QDate(2026, 3, 4)}});
        store->update(bgabschnitte, project.sectionId,
                      {{bgabschnitte.bereich, Bereich::AussenUndInnen}});
        store->update(objekte, project.objnr, {{objekte.denkmal, true}, {objekte.bula_id, 3}});

        // The title begins like a formula, and the expected rows below show that it stays a text.
        // sectionId has to change before the next plan is added, or the 3,000 would go to the
        // tower.
        project.sectionId = project.addSection("=Schiff", 3'000_eur);
        nave = project.addPlan(Planstatus::Genehmigt, {{project.baufonds, 3'000_eur}});
    }

    Sheet sheetOf(int kpId)
    {
        // The queries below take their account from the selection, so it must be set before they
        // run.
        selection.nKpId = kpId;
        Sheet sheet("2026");
        writeAlphaSheet(sheet,
                        {2026, kpId, 20'000_eur, store->rows(kp_ba_list, selection),
                         store->rows(hhj_fppliste, selection), store->rows(kp_ktosum, selection)},
                        MonumentMarks(*store), [](int) {});
        return sheet;
    }

    /// The row from column A on, with "|" between the cells and "Σ" before a formula's result.
    static QString line(const Sheet& sheet, int row)
    {
        QStringList texts;
        for (const auto& [cell, entry] : sheet.entries()) {
            if (cell.row != row)
                continue;
            // Entries of a row must arrive in ascending column order, because resize would also
            // cut off texts already placed. Columns count from 1: a first entry in column B gives
            // two texts, an empty one for A and the one set here. An entry without content still
            // lengthens the row, which then ends in "|".
            texts.resize(cell.column);
            if (const auto* text = std::get_if<QString>(&entry.content))
                texts.back() = *text;
            else if (const auto* date = std::get_if<QDate>(&entry.content))
                texts.back() = Value(*date).toText();
            else if (!std::holds_alternative<std::monostate>(entry.content))
                texts.back() = (std::holds_alternative<Sheet::Sum>(entry.content) ? "Σ" : "")
                               + QString::number(sheet.numberAt(cell)->roundedUnits());
        }
        return texts.join('|');
    }

    SampleProject project{*store};
    int nave = 0;
};
ON_BOTH_ENGINES(SectionListTest);

TEST_P(SectionListTest, ThePrintTableHasSectionsThenProfilesThenTheTotal)
{
    Workspace workspace(selection);
    workspace.attach(Place::Data, connect());
    workspace.attach(Place::Local, Store::create(Location::ofLocal(folder()), Place::Local));
    const auto& t = akpbalst;
    const auto printed = [&](int kpId, int jahr) {
        QStringList lines;
        for (const Row& row : kpBaListe(workspace, jahr, kpId).rows()) {
            QStringList texts;
            for (const Field* field : std::initializer_list<const Field*>{
                     &t.summe, &t.grptxt1, &t.grptxt2, &t.text1, &t.text3, &t.text5, &t.text6,
                     &t.btrg1, &t.btrg2, &t.btrg3, &t.btrg4})
                texts << row.value(*field).toText();
            lines << texts.join('|');
        }
        return lines;
    };

    // The two section rows add up to 10,000 + 3,000 = 13,000, and so do the profile rows.
    // "Landeskirche" has 6,000 + 3,000 = 9,000 in one row and 2,500 in another, one for each
    // profile. The 1,500 of "Gemeinde" counts as paid in full although nothing was booked on it,
    // which makes the paid total 1,500 + 1,000.50 = 2,500.50.
    EXPECT_EQ(
        printed(project.baufonds, 2026),
        (QStringList{
            "Nein|Altstadt|Marien|Lindau|Bayern|Turm|Innen|10.000,00|6.000,00|1.000,50|500,00",
            "Nein|Altstadt|Marien|Lindau|Bayern|=Schiff|Aussen|3.000,00|3.000,00|0,00|0,00",
            "Ja|||Gemeinde||||1.500,00|1.500,00|1.500,00|0,00",
            "Ja|||Landeskirche||||9.000,00|9.000,00|1.000,50|500,00",
            "Ja|||Landeskirche||||2.500,00|2.500,00|0,00|0,00",
            "Ja|||||||13.000,00|13.000,00|2.500,50|500,00"}));
    // The list leaves its print table selected in the workspace, standing on the first row.
    Cursor& table = *workspace.selected();
    EXPECT_TRUE(table[t.text2].endsWith(" - St. Marien"));
    table.last();
    EXPECT_EQ(std::tuple(table[t.grp1], table[t.num1], table[t.text2]),
              std::tuple(-1, 2026, QString("Gesamtsummen zu Projektliste")));

    // A year without plans gives no rows at all, not even a total.
    EXPECT_EQ(printed(project.baufonds, 2027), QStringList());
    // Without the parish row both place names turn into placeholders, but the section stays in the
    // list.
    store->remove(ebene4, project.parishId);
    EXPECT_TRUE(printed(project.denkmal, 2026).value(0).startsWith("Nein|Ebene3 ??|Ebene4 ??|"));
}

TEST_P(SectionListTest, TheSheetRunsDownTheBudgetAndHasAColumnForEachOtherProfile)
{
    const Sheet sheet = sheetOf(project.baufonds);
    const QString type = store->find(lib_oa, 1).value()[lib_oa.titel];

    EXPECT_EQ(line(sheet, 5), "|||||||||||Budget Sachgebietsleiter||Gemeinde|Landeskirche");
    EXPECT_TRUE(line(sheet, 7).endsWith("|noch zur Verfügung|Eigenmittel|Denkmalfonds"));
    EXPECT_EQ(line(sheet, 9), "|||||||||||Budget|20000||");
    // Column M runs down the budget with the corrected amount: 20,000 - (6,000 - 500) = 14,500
    // here, and 14,500 - 3,000 = 11,500 in the nave's row.
    EXPECT_EQ(line(sheet, 11),
              "|Lindau|Marien||B|04.03.2026|" + type + "|1|Turm|I|10000|5500|14500|1500|2500");
    EXPECT_TRUE(line(sheet, 12).endsWith("|=Schiff|A|3000|3000|11500||"));
    EXPECT_EQ(line(sheet, 13), "Total||||||||||Σ13000|Σ8500||Σ1500|Σ2500");
}

TEST_P(SectionListTest, AnAccountThatFinancesAloneEndsInColumnM)
{
    const int group = store->insert(fmag, {{fmag.titel, "Stiftungen"}});
    const int type = store->insert(fmae, {{fmae.titel, "Glocken"}});
    const int alone =
        store->insert(ktoprofil, {{ktoprofil.fmag_id, group}, {ktoprofil.fma_id, type}});
    project.sectionId = project.addSection("Glocke", 800_eur);
    project.addPlan(Planstatus::Genehmigt, {{alone, 750_eur}});

    const Sheet sheet = sheetOf(alone);

    EXPECT_TRUE(line(sheet, 7).endsWith("|genehmigt|noch zur Verfügung"));
    EXPECT_TRUE(line(sheet, 11).endsWith("|Glocke|A|800|750|19250"));
    EXPECT_EQ(line(sheet, 12), "Total||||||||||Σ800|Σ750|"); // nothing in M
    EXPECT_FALSE(sheet.entries().contains({"N", 12}));
}

TEST_P(SectionListTest, FifteenOtherProfilesRunOnPastColumnZ)
{
    const int group = store->insert(fmag, {{fmag.titel, "Stiftungen"}});
    // Two digits keep the titles in the same order as text and as numbers. These thirteen profiles
    // and the tower's two make fifteen; the first stands in N, so "S23" lands in AB, the 28th
    // column.
    for (int number = 11; number <= 23; ++number) {
        const int type = store->insert(fmae, {{fmae.titel, "S" + QString::number(number)}});
        const int profile =
            store->insert(ktoprofil, {{ktoprofil.fmag_id, group}, {ktoprofil.fma_id, type}});
        store->insert(fiplapos, {{fiplapos.fp_id, nave},
                                 {fiplapos.kp_id, profile},
                                 {fiplapos.hhj_id, 2026},
                                 {fiplapos.genehmigt, Money::fromUnits(number)}});
    }

    const Sheet sheet = sheetOf(project.baufonds);

    EXPECT_EQ(std::get<Sheet::Sum>(sheet.entries().at({"AB", 13}).content).range.address(),
              "AB11:AB12");
    // Only the nave's row has an amount in this column, so the total equals the 23 of the last
    // profile.
    EXPECT_EQ(sheet.numberAt({"AB", 13}), 23_dec);
    // The group account is named, and ruled off, only where it begins.
    EXPECT_TRUE(line(sheet, 5).endsWith("|Landeskirche|Stiftungen"));
    EXPECT_EQ(sheet.entries().at({"P", 12}).format.left, (CellLine{Stroke::Thin, rgb::blue}));
    EXPECT_EQ(sheet.entries().at({"Q", 12}).format.left, CellLine());
}

} // namespace
} // namespace fondara
