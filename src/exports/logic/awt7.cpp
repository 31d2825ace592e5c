// Type 7: blocks of sections per account profile and budget year, with their closings.

#include "base/german.h"
#include "evaluations/tables/result_table.h"
#include "exports/logic/export_methods.h"
#include "store/store.h"

#include <set>

namespace fondara {

using db::abfrage;

namespace {

constexpr CellLine medium{Stroke::Medium};
// Zero and negative amounts are displayed as blank, because the second and third sections are
// empty; the values stay in the cells.
const char* const amounts = "##,###,##0.00 €;;";

/// The financed, paid and open amounts of some rows.
struct Sums
{
    // open is the financed amount less the paid one. With 1000, 200 and 300 in the three amounts
    // of a row, financed is 800, paid 300 and open 500.
    Money financed, paid, open;

    void add(const Row& row)
    {
        financed += row[abfrage.btrg(1)] - row[abfrage.btrg(2)];
        paid += row[abfrage.btrg(3)];
        open += row[abfrage.btrg(1)] - row[abfrage.btrg(2)] - row[abfrage.btrg(3)];
    }
};

// Writes the list from top to bottom, with m_last as the last row used. write starts a block
// whenever the profile changes, or the year if the rows span several, and closes the block before.
// Rows of one block must be adjacent, or its heading and closing would appear again. The sums are
// computed from all rows, not from what was written.
class ListWriter
{
public:
    ListWriter(Sheet& sheet, const std::vector<Row>& rows) : m_sheet(sheet), m_rows(rows)
    {
        std::set<int> years;
        for (const Row& row : rows)
            years.insert(row[abfrage.num1]);
        // With a single year the blocks are split by profile alone, and the year closings are left
        // out.
        m_isOfYears = years.size() > 1;
        m_latestYear = years.empty() ? 0 : *years.rbegin();
    }

    int write()
    {
        for (size_t at = 0; at < m_rows.size(); ++at) {
            const Row& row = m_rows[at];
            if (!m_block || row[abfrage.grp1] != m_block->profile
                || (m_isOfYears && row[abfrage.num1] != m_block->year)) {
                // close has to come before open, since it reads the profile, year and title row of
                // the old block, which open overwrites.
                if (m_block)
                    close(false);
                open(row);
            }
            value(row);
        }
        // Without rows no block was ever opened, and only the grand total is written.
        if (m_block)
            close(true);
        return grandTotal();
    }

private:
    struct Block
    {
        int profile, year;
        QString group, type;
        int titleRow, firstValue;
    };

    void line(int row) { m_sheet.lineBelow({{"A", row}, {"O", row}}, medium); }

    void open(const Row& row)
    {
        const QString group = row[abfrage.grptxt1].trimmed();
        const QString type = row[abfrage.grptxt2].trimmed();
        // Compares with the block just closed, which is still held in m_block. If only the year
        // has changed, the title row stays empty and the account isn't named again.
        const bool isNewAccount = !m_block || m_block->group != group || m_block->type != type;
        line(m_last + 1);
        // As m_last starts at 5, the first title is in row 7, the headings in row 8 and the first
        // value in row 9.
        const int title = m_last + 2;
        if (isNewAccount) {
            m_sheet.setStyle({{"A", title}, {"D", title}}, Kontosumme);
            m_sheet.set({"C", title}, group);
            m_sheet.set({"D", title}, type);
        }
        const int heading = title + 1;
        m_sheet.setStyle({{"B", heading}, {"O", heading}}, BaKopf);
        const char* const headings[] = {
            "Standort", "Kirchengemeinde", "Objekt",  "Denk", "Projekt",    "genehmigt",
            "DRL",      "Bauabschnitt",    "Bereich", "HSTK", "finanziert", "ausgezahlt",
            "offen",    "Sachbearbeiter"};
        for (int at = 0; at < 14; ++at)
            m_sheet.set({2 + at, heading}, QString(headings[at]));
        line(heading);
        m_block = Block{row[abfrage.grp1], row[abfrage.num1], group, type, title, heading + 1};
        m_last = heading;
    }

    void value(const Row& row)
    {
        const int r = ++m_last;
        m_sheet.setStyle(Cell("A", r), Kontosumme);
        m_sheet.setStyle({{"B", r}, {"O", r}}, TextSpalte);
        m_sheet.set({"A", r}, QString::number(row[abfrage.num1]));
        m_sheet.set({"B", r}, row[abfrage.text1].trimmed());
        m_sheet.set({"C", r}, row[abfrage.grptxt4].trimmed());
        m_sheet.set({"D", r}, row[abfrage.text2].trimmed());
        m_sheet.set({"E", r}, row[abfrage.text3].trimmed());
        m_sheet.set({"F", r}, row[abfrage.text4].trimmed());
        m_sheet.set({"G", r}, german::format(row[abfrage.datum1]));
        m_sheet.set({"H", r}, row[abfrage.num2]);
        m_sheet.set({"I", r}, row[abfrage.text5].trimmed());
        m_sheet.set({"J", r}, row[abfrage.text6].trimmed());
        m_sheet.set({"K", r}, row[abfrage.sum1]);
        Sums sums;
        sums.add(row);
        writeSums(r, sums);
        // K and N get their grey after the style of the whole row, which would otherwise cover it.
        m_sheet.setStyle(Cell("K", r), SummenSp);
        m_sheet.setStyle(Cell("N", r), SummenSp);
        m_sheet.set({"O", r}, row[abfrage.text7].trimmed());
    }

    void writeSums(int r, const Sums& sums)
    {
        m_sheet.set({"L", r}, sums.financed);
        m_sheet.set({"M", r}, sums.paid);
        m_sheet.set({"N", r}, sums.open);
    }

    // Without a year the sum spans all years of the profile, which gives the account closing; with
    // one it gives the closing of that year's block.
    Sums sumOf(int profile, std::optional<int> year) const
    {
        Sums sums;
        for (const Row& row : m_rows) {
            if (row[abfrage.grp1] == profile && (!year || row[abfrage.num1] == *year))
                sums.add(row);
        }
        return sums;
    }

    /// Formats and lines of the block so far, from its title row to `to`.
    void frame(int to)
    {
        // The number format starts at the first value, while the vertical lines start at the title
        // row. Calling this again with a larger row extends the same block, as happens when an
        // account closing follows a year closing.
        m_sheet.setNumberFormat({{"K", m_block->firstValue}, {"N", to}}, amounts);
        for (const char* column : {"A", "K", "L", "M", "N", "O", "P"})
            m_sheet.lineLeftOf({{column, m_block->titleRow}, {column, to}}, medium);
    }

    void close(bool isLast)
    {
        if (m_isOfYears) {
            line(m_last);
            const int r = ++m_last;
            m_sheet.setStyle(Cell("A", r), Kontosumme);
            m_sheet.set({"A", r}, QString::number(m_block->year));
            m_sheet.setStyle({{"B", r}, {"O", r}}, styles::BlattTitel);
            m_sheet.set({"B", r}, "Gesamtsummen");
            writeSums(r, sumOf(m_block->profile, m_block->year));
            line(r);
            frame(r);
        }
        // A profile without rows in the latest year gets no closing of its own.
        if (!m_isOfYears || m_block->year == m_latestYear || isLast) {
            // Reached after each block if there is one year, otherwise after the block of the
            // latest year. The final block gets here whatever its year. The amounts cover all
            // years of the profile, so with 2022 and 2023 in the list, the closing under the 2023
            // block includes 2022.
            line(m_last);
            const int r = ++m_last;
            m_sheet.setStyle({{"A", r}, {"O", r}}, Kontosumme);
            m_sheet.set({"B", r}, "Gesamtsummen zu Konto");
            m_sheet.set({"C", r}, m_block->group);
            m_sheet.set({"D", r}, m_block->type);
            writeSums(r, sumOf(m_block->profile, {}));
            line(r);
            // The last block isn't framed here, because grandTotal extends its frame down to the
            // total row.
            if (!isLast) {
                frame(r);
                line(r + 1);
            }
        }
    }

    int grandTotal()
    {
        const int heading = m_last + 2;
        m_sheet.setStyle({{"B", heading}, {"O", heading}}, BaKopf);
        m_sheet.set({"K", heading}, "HSTK");
        m_sheet.set({"L", heading}, "finanziert");
        m_sheet.set({"M", heading}, "ausgezahlt");
        m_sheet.set({"N", heading}, "offen");
        line(heading);
        const int g = heading + 1;
        m_sheet.setStyle({{"A", g}, {"O", g}}, Kontosumme);
        m_sheet.set({"B", g}, "Gesamtsummen");
        // Each section's production costs count once, however many profiles it draws on.
        std::set<std::pair<int, Money>> sections;
        Sums sums;
        for (const Row& row : m_rows) {
            // The key is the pair of section and cost, so two sections of equal cost both count.
            // Section 7 with a cost of 100 under two profiles and section 8 with 100 give 200, not
            // 300 or 100. This relies on sum1 being the same in each row of a section.
            sections.emplace(row[abfrage.ba_id], row[abfrage.sum1]);
            sums.add(row);
        }
        Money costs;
        for (const auto& [section, cost] : sections)
            costs += cost;
        m_sheet.set({"K", g}, costs);
        writeSums(g, sums);
        line(g);
        // Frames the last block together with the total, which also gives the total its number
        // format. Without rows there is no block to take the title row from.
        if (m_block)
            frame(g);
        return g;
    }

    static constexpr CellStyle BaKopf{.size = 8, .bold = true, .horizontal = Horizontal::Centre};
    static constexpr CellStyle TextSpalte{.size = 8};
    static constexpr CellStyle SummenSp{.size = 8, .bold = true, .fill = 0xbebebe};
    static constexpr CellStyle Kontosumme{
        .size = 8, .bold = true, .colour = rgb::blue, .fill = 0xbebebe};

    Sheet& m_sheet;
    // Held by reference, so sheet and rows must outlive the writer; awt7v01 keeps both in local
    // variables for the whole call.
    const std::vector<Row>& m_rows;
    bool m_isOfYears = false;
    int m_latestYear = 0;
    // Empty until the first row. It stays set after close, because open compares against it and
    // grandTotal needs its title row.
    std::optional<Block> m_block;
    int m_last = 5;
};

} // namespace

Result<QString> awt7v01(const ExportInput& input)
{
    Workbook workbook;
    Sheet& sheet = workbook.addSheet("AWT7 " + yearRange(input.definition));
    writeHeadRows(sheet, input, HeadRows::Short, styles::BlattTitel);
    const std::vector<Row> rows = input.local.rows(abfrage);
    const int grandTotal = ListWriter(sheet, rows).write();
    sheet.fitColumns({{"A", 7}, {"O", grandTotal + 2}});
    return saveExport(workbook, input, "AWT7_");
}

} // namespace fondara
