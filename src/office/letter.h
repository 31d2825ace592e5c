#pragma once

// Letters from a Word template (.dotx or .docx), filled in process. The template holds
// placeholders such as "!datum!" anywhere in its text, also split over several runs, and tables
// whose first row is the pattern of the rows that are filled in.

#include "base/result.h"

#include <QMap>
#include <QStringList>

#include <vector>

namespace fondara {

struct LetterTable
{
    int number = 0;                ///< of the table in the document, from 1
    std::vector<QStringList> rows; ///< the texts of the cells, from the first column
};

struct LetterContent
{
    /// By placeholder, "!datum!"; letter case does not count. Only those that the template holds
    /// are filled, and a value is taken as it is, a placeholder in it too. In a value and in a
    /// table's text, "\n", "\r\n", "\r" and the vertical tab become a line break, the form feed
    /// a page break and a tab Word's tab; any other character that XML cannot hold shows as
    /// U+FFFD.
    QMap<QString, QString> placeholders;
    /// The first row takes the pattern row itself; each further row is a copy of the pattern.
    /// Each text is added after what its cell holds. A table without rows stays as it is.
    std::vector<LetterTable> tables;
    /// Placeholders whose paragraph, or in a table whose row, is left out of the letter: for a
    /// line that has nothing to say in this one. Letter case does not count, and one named here
    /// needs no value.
    QStringList leftOut;
};

/// Writes `target`, a document, from `templateFile`. A table that the template lacks is a
/// failure, and so is a template that would not give a document that opens: one that is no
/// package, lacks its content types or its document, holds a part twice or a part of XML that is
/// not well-formed or nests too deep, or whose document has no body; and a letter that would
/// unpack to more than its template may. The target is then not written.
Outcome writeLetter(const QString& templateFile, const QString& target,
                    const LetterContent& content);

/// The text of the document's body, paragraphs on lines of their own: for reading a letter back.
QString letterText(const QString& document);

} // namespace fondara
