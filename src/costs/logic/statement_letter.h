#pragma once

// The letter of a statement, from the template "kf.dotx" in "WordVorlagen" below the report
// folder, written under a fresh name into "WordDocumente" below the local folder. It reads the
// stored head, the object of the statement's project and the working rows; it changes nothing.

#include "office/letter.h"
#include "store/store.h"

namespace fondara {

struct LetterInput
{
    int kfId = 0;
    std::vector<Row> sections;     ///< of `kfbalst`
    std::vector<Row> positions;    ///< of `projfpp`
    std::vector<Row> distribution; ///< of `kfverteiler`
};

/// "1.234,50 €", right-aligned in the width of "999,999,999.99".
QString letterAmount(Money amount);

/// The placeholders and tables of the letter.
LetterContent statementLetter(Store& store, const LetterInput& input);

/// Writes the letter and gives its file.
Result<QString> writeStatementLetter(Store& store, const LetterInput& input,
                                     const QString& reportFolder, const QString& localFolder);

} // namespace fondara
