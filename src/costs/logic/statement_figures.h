#pragma once

// The head figures of a statement and the rules for the entries of its positions. The working
// rows are those of `kfbalst` and `projfpp`; nothing here reads or writes a store.

#include "base/result.h"
#include "costs/tables/statement_work.h"
#include "store/row.h"

namespace fondara {

/// What becomes of a position's `nf`.
namespace aktion {
inline const QString nachfinanzierung = "NF"; ///< follow-up financing, positive
inline const QString korrektur = "FK";        ///< the financing is lowered, negative
inline const QString rueckzahlung = "RZ";     ///< repaid to the group account, negative
inline const QString verbleib = "VB";         ///< stays with the parish, negative
/// In the order in which the list offers them.
inline const QStringList all{korrektur, nachfinanzierung, rueckzahlung, verbleib};
} // namespace aktion

/// The totals of a statement.
struct HeadFigures
{
    Money sk;     ///< planned costs of the marked sections
    Money fi;     ///< financed: approved less corrections, of all positions
    Money ta;     ///< actual expenses of the marked sections
    Money te;     ///< actual income of all positions
    Money kfKorr; ///< the positions' corrections and follow-up amounts

    Money me() const { return te - fi; }
    Money ma() const { return fi - ta; }
    /// What the corrections and follow-up amounts are to bring to zero.
    Money saldo() const { return te - ta + kfKorr; }
};

HeadFigures headFigures(const std::vector<Row>& sections, const std::vector<Row>& positions);

/// Approved less corrections.
Money financedOf(const Row& position);

/// The action and amount that the actual income calls for.
void derive(Row& position);

/// "NFKF", "HF" or "NF2".
QString fiText(const Row& position);

/// Section number, account, phase and year, joined as text: section 10 comes before 2.
void sortBySection(std::vector<Row>& positions);
/// Account, section number, phase and year.
void sortByAccount(std::vector<Row>& positions);

// The entries of one position. A refusal leaves the row as it was.

bool mayEnterIncome(const Row& position);
Outcome enterIncome(Row& position, Money value);
Outcome enterAmount(Row& position, Money value);
bool mayChooseAction(const Row& position);
void chooseAction(Row& position, const QString& code);

/// The position's part of the balance before corrections, by its share of the financing, and no
/// more than is still open. 0 while nothing is financed.
Money shareAmount(const Row& position, const HeadFigures& figures);
/// What a double click enters.
Money suggestedIncome(const Row& position, const HeadFigures& figures);
Money suggestedAmount(const Row& position, const HeadFigures& figures);

/// The sum of `te` of the section's positions, which the section list shows as its income.
Money sectionIncome(const std::vector<Row>& positions, int sectionId);

/// A number for `row_id` that no row of `positions` has.
int nextRowId(const std::vector<Row>& positions);

} // namespace fondara
