/*
 * Writes one budget year into a sheet: head, a row per section, a column per partner profile and a
 * row of totals. The constructor of `AlphaSheet` works out the extent of the sheet and the
 * partners' shares, and the other steps rely on both. `writeAlphaSheet` fixes the order of the
 * steps. Sections have to be written from first to last, because the remaining budget is carried
 * from row to row, and the formatting closes the work because it fits columns to their contents.
 */
#include "accounts/logic/alpha_sheet.h"

#include "accounts/tables/section_list.h"
#include "office/sheet.h"

namespace fondara {

using namespace db;

namespace {

// clang-format off
enum SheetColumn {
    // Columns count from 1, so `Remaining` is 13 and the partners begin at 14. The headings in
    // `writeHead` follow this order.
    Label = 1, Location, Parish, Building, Monument, Approval, Object, Urgency, Section, Area,
    Costs, Approved, Remaining, FirstPartner,
};
// clang-format on

constexpr int titleRow = 2;
constexpr int groupRow = 5;
constexpr int headingRow = 7;
constexpr int budgetRow = 9;
constexpr int firstRow = 11;

constexpr CellStyle plain{.size = 7};
constexpr CellStyle strong{.size = 7, .bold = true};
constexpr CellStyle title{.size = 8, .bold = true, .underlined = true, .colour = rgb::blue};
constexpr CellStyle ownAccount{.size = 8, .bold = true};
constexpr CellStyle partnerGroup{.size = 8, .bold = true, .colour = rgb::blue};
constexpr CellStyle heading{.size = 7, .horizontal = Horizontal::Centre, .wrapped = true};

constexpr const char* amountFormat = "##,###,###.00";
constexpr const char* dateFormat = "dd-mm-yyyy";

// The granted amount less its correction: 1000 granted with a correction of 200 counts as 800. It
// takes rows of both `kp_ba_list` and `hhj_fppliste`.
Money financed(const Row& position)
{
    return position[fiplapos.genehmigt] - position[fiplapos.korrektur];
}

// Keeps references to the sheet and the year, so both must outlive it. The initialisers below
// build on one another and run in the order of declaration: `m_year` has to stay ahead of
// `m_remaining` and `m_lastRow`, and that one ahead of `m_totalRow`.
class AlphaSheet
{
public:
    AlphaSheet(Sheet& sheet, const AccountYear& year);

    void writeHead();
    void writeSection(int row, const Row& section, const QString& monumentMark);
    void writePartners();
    void writeTotals();
    void format();

private:
    Sheet& m_sheet;
    const AccountYear& m_year;
    std::vector<Row> m_partners; ///< the other profiles, in the order of their columns
    std::map<std::pair<int, int>, Money> m_shares; ///< by plan and profile
    // Starts as the whole budget and falls with each section written; it can drop below zero.
    Money m_remaining = m_year.budget;
    // Three sections fill rows 11 to 13 and put the totals in row 14. Without a section the last
    // row would be 10, above the first, hence the demand for at least one.
    int m_lastRow = firstRow + int(m_year.sections.size()) - 1;
    int m_totalRow = m_lastRow + 1;
    int m_lastColumn = Remaining;
};

AlphaSheet::AlphaSheet(Sheet& sheet, const AccountYear& year) : m_sheet(sheet), m_year(year)
{
    // The profile's own money has the column `Approved`, so it must not appear among the partners
    // as well.
    std::ranges::copy_if(year.profiles, std::back_inserter(m_partners),
                         [&](const Row& profile) { return profile[kp_ktosum.kp_id] != year.kpId; });
    // With two partners the last column becomes 15; with none it stays at `Remaining`.
    m_lastColumn += int(m_partners.size());
    // Several positions of one profile in the same plan add up to one share; a new entry starts at
    // zero.
    for (const Row& position : year.positions)
        m_shares[{position[fiplapos.fp_id], position[fiplapos.kp_id]}] += financed(position);
}

void AlphaSheet::writeHead()
{
    const Cell titleCell{Location, titleRow};
    m_sheet.set(titleCell,
                "ALPHA Liste Bauüberwachung Haushaltsjahr " + QString::number(m_year.jahr));
    m_sheet.setStyle(titleCell, title);

    // From the wide range to the narrow one: the later styles replace the earlier ones on row 5
    // and on its budget cell. In reverse order the plain style would wipe them out.
    m_sheet.setStyle({{Location, groupRow}, {Remaining, budgetRow}}, plain);
    m_sheet.setStyle(CellRange::inRow(groupRow, Location, Remaining), strong);
    m_sheet.set({Approved, groupRow}, "Budget Sachgebietsleiter");
    m_sheet.setStyle(Cell(Approved, groupRow), ownAccount);

    // Twelve texts for columns 2 to 13, in the order of `SheetColumn`. A column added there needs
    // its text at the same place here.
    int column = Location;
    for (const char* text : {"Standort", "Kirchengemeinde", "Geb.-ID", "Denk",
                             "Genehmigung Kostenfestst. vom", "Objekt", "Dr", "Bauabschnitt",
                             "Bereich", "Herstellkosten", "genehmigt", "noch zur Verfügung"})
        m_sheet.set({column++, headingRow}, text);

    m_sheet.set({Approved, budgetRow}, "Budget");
    m_sheet.set({Remaining, budgetRow}, m_year.budget);
    m_sheet.setNumberFormat(Cell(Remaining, budgetRow), amountFormat);
}

void AlphaSheet::writePartners()
{
    int column = FirstPartner;
    std::optional<int> groupBefore;
    for (const Row& partner : m_partners) {
        const int group = partner[kp_ktosum.fmag_id];
        // `exchange` stores the present group and returns the one before, which is empty at first,
        // so the first partner also opens a group. For groups 4, 4, 7 the titles stand in columns
        // 14 and 16. Partners of one group must be neighbours, or its title would appear again.
        if (std::exchange(groupBefore, group) != group) {
            m_sheet.set({column, groupRow}, partner[kp_ktosum.fmag].trimmed());
            m_sheet.setStyle(Cell(column, groupRow), partnerGroup);
            m_sheet.lineLeftOf(CellRange::inColumn(column, groupRow, m_totalRow),
                               {Stroke::Thin, rgb::blue});
        }
        m_sheet.set({column++, headingRow}, partner[kp_ktosum.fma].trimmed());
    }
}

void AlphaSheet::writeSection(int row, const Row& section, const QString& monumentMark)
{
    const auto& list = kp_ba_list;
    // Subtracted before the row is written, so the row shows what is left after its own section: a
    // budget of 10000 with sections of 3000 and 2500 gives 7000, then 4500. Calling this twice for
    // one section would count it twice.
    m_remaining -= financed(section);

    m_sheet.set({Location, row}, section[list.wopla].trimmed());
    m_sheet.set({Parish, row}, section[list.ebene4].trimmed());
    m_sheet.set({Building, row}, section[list.identnr].trimmed());
    m_sheet.set({Monument, row}, monumentMark);
    m_sheet.set({Approval, row}, section[list.genvom]);
    m_sheet.set({Object, row}, section[list.oa].trimmed());
    m_sheet.set({Urgency, row}, section[list.dl_id]);
    m_sheet.set({Section, row}, section[list.ba].trimmed());
    m_sheet.set({Area, row}, section[list.bereich] <= Bereich::Aussen ? "A" : "I");
    m_sheet.set({Costs, row}, section[list.hstk]);
    m_sheet.set({Approved, row}, financed(section));
    m_sheet.set({Remaining, row}, m_remaining);

    int column = FirstPartner;
    for (const Row& partner : m_partners) {
        // `find` rather than `[]`, which would create an entry of zero: a partner without a share
        // in this plan leaves the cell empty.
        const auto share = m_shares.find({section[fiplapos.fp_id], partner[kp_ktosum.kp_id]});
        if (share != m_shares.end())
            m_sheet.set({column, row}, share->second);
        // Moves on for a partner without a share too, or the later amounts would slip under the
        // wrong heading.
        ++column;
    }
}

void AlphaSheet::writeTotals()
{
    m_sheet.set({Label, m_totalRow}, "Total");
    for (int column = Costs; column <= m_lastColumn; ++column) {
        // `Remaining` holds running balances, whose sum would mean nothing.
        if (column != Remaining)
            m_sheet.setSum({column, m_totalRow}, CellRange::inColumn(column, firstRow, m_lastRow));
    }
}

void AlphaSheet::format()
{
    const auto sectionsIn = [&](int column) {
        return CellRange::inColumn(column, firstRow, m_lastRow);
    };
    m_sheet.setStyle(CellRange::inRow(headingRow, Location, m_lastColumn), heading);
    m_sheet.setStyle({{Location, firstRow}, {m_lastColumn, m_lastRow}}, plain);
    m_sheet.setStyle(CellRange::inRow(m_totalRow, Label, m_lastColumn), strong);
    m_sheet.centre(sectionsIn(Urgency));
    m_sheet.centre(sectionsIn(Area));
    // Without partners the last column is 13 and the range from `FirstPartner` would run
    // backwards.
    if (!m_partners.empty()) {
        // Changes nothing but the colour, so the sizes and weights set just above survive. It has
        // to follow those calls, since they set whole styles.
        m_sheet.adjustStyle({{FirstPartner, headingRow}, {m_lastColumn, m_totalRow}},
                            [](CellStyle& style) { style.colour = rgb::blue; });
        m_sheet.fitColumns({{FirstPartner, groupRow}, {m_lastColumn, m_totalRow}});
    }

    m_sheet.setNumberFormat(sectionsIn(Approval), dateFormat);
    m_sheet.setNumberFormat({{Costs, firstRow}, {m_lastColumn, m_totalRow}}, amountFormat);

    for (const int row : {headingRow, m_lastRow})
        m_sheet.lineBelow(CellRange::inRow(row, Label, m_lastColumn), {Stroke::Medium});
    for (const int column : {Costs, Approved})
        m_sheet.lineLeftOf(CellRange::inColumn(column, groupRow, m_totalRow));

    // With their headings, or those of the narrow columns would break in mid-word.
    m_sheet.fitColumns({{Location, headingRow}, {Area, m_lastRow}});
}

} // namespace

void writeAlphaSheet(Sheet& sheet, const AccountYear& year, const MonumentMarks& monuments,
                     const std::function<void(int row)>& beginsRow)
{
    AlphaSheet alpha(sheet, year);
    alpha.writeHead();
    alpha.writePartners();
    int row = firstRow;
    for (const Row& section : year.sections) {
        // Told before the row is written, so the progress message names the row in work, starting
        // with 11.
        beginsRow(row);
        alpha.writeSection(row++, section, monuments.of(section));
    }
    alpha.writeTotals();
    alpha.format();
}

} // namespace fondara
