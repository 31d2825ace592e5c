/*
 * Builds the statement letter's Word template in memory and writes it as an Open XML package of
 * five parts. `document()` composes the body from top to bottom out of `paragraph`, `cell` and
 * `table`, which return finished XML fragments that are simply concatenated; the other four parts
 * are fixed strings. Placeholders are ordinary text, a name between exclamation marks. The tables
 * are numbered 1 to 5 in the order they appear, so inserting or moving one shifts the numbers of
 * those after it.
 */
#include "costs/logic/statement_template.h"

#include "office/letter_package.h"

namespace fondara {

namespace {

// Escaping comes first, so that `&`, `<`, `>` or a quote in a text cannot break the markup; the
// result is UTF-8, as the XML declaration of the part says.
QByteArray escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

/// A paragraph of one run. `style` is "bold", "right", "small" or empty.
QByteArray paragraph(const QString& text, const QString& style = {})
{
    // Both stay empty for a style that is not matched below, and the paragraph then takes the
    // document defaults. "title" is accepted as well: bold, and larger than the body text.
    QByteArray properties;
    QByteArray run;
    // Alignment belongs to the paragraph and so goes into `w:pPr`, ahead of the run. Weight and
    // size belong to the run and go into `w:rPr`, ahead of its text.
    if (style == "right")
        properties = "<w:pPr><w:jc w:val=\"right\"/></w:pPr>";
    if (style == "bold")
        run = "<w:rPr><w:b/></w:rPr>";
    // `w:sz` counts half points: 26 is 13 pt here, and 16 is 8 pt for "small".
    if (style == "title")
        run = "<w:rPr><w:b/><w:sz w:val=\"26\"/></w:rPr>";
    if (style == "small")
        run = "<w:rPr><w:sz w:val=\"16\"/></w:rPr>";
    // `xml:space` keeps leading and trailing blanks, which Word would otherwise drop. The whole
    // text sits in one run, so a placeholder such as `!cText2!` is not split by markup.
    return "<w:p>" + properties + "<w:r>" + run + "<w:t xml:space=\"preserve\">" + escaped(text)
           + "</w:t></w:r></w:p>";
}

// `content` is inserted as it is, so it must be finished XML. WordprocessingML wants at least one
// paragraph in a cell, which is why blank cells are given `paragraph("")`.
QByteArray cell(int width, const QByteArray& content)
{
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + QByteArray::number(width)
           + "\" w:type=\"dxa\"/></w:tcPr>" + content + "</w:tc>";
}

/// A table with the given column widths in twentieths of a point; `lines` draws its grid.
QByteArray table(const std::vector<int>& widths, const std::vector<QByteArray>& rows,
                 bool lines = false)
{
    // The table's own width is left automatic; with the fixed layout set below, the column widths
    // decide. The schema prescribes the order of these properties: width, borders, layout.
    QByteArray xml = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/>";
    // With `lines` there are horizontal rules only: above, below and between the rows, each half a
    // point thick, as `w:sz` counts eighths of a point here. Otherwise every border is switched
    // off explicitly.
    xml += lines ? "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" "
                   "w:sz=\"4\"/><w:insideH w:val=\"single\" w:sz=\"4\"/></w:tblBorders>"
                 : "<w:tblBorders><w:top w:val=\"nil\"/><w:left w:val=\"nil\"/><w:bottom "
                   "w:val=\"nil\"/><w:right w:val=\"nil\"/><w:insideH w:val=\"nil\"/><w:insideV "
                   "w:val=\"nil\"/></w:tblBorders>";
    xml += "<w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
    // The cells repeat these widths in their own properties, so a changed column width has to be
    // changed in the `cell` calls too.
    for (const int width : widths)
        xml += "<w:gridCol w:w=\"" + QByteArray::number(width) + "\"/>";
    xml += "</w:tblGrid>";
    // Each entry holds all cells of one row, joined with `+`; a comma in the caller's list starts
    // a new row.
    for (const QByteArray& row : rows)
        xml += "<w:tr>" + row + "</w:tr>";
    return xml + "</w:tbl>";
}

QByteArray document()
{
    QByteArray body;
    body += paragraph("Evangelische Kirchenverwaltung · Bauabteilung", "small");
    body += paragraph("");
    // 1: address and the clerk.
    body += table({5400, 3600}, {cell(5400, paragraph("!adresse!") + paragraph("!dekanat!"))
                                 + cell(3600, paragraph("Auskunft: !cText2!", "small")
                                                  + paragraph("Telefon: !telefon!", "small")
                                                  + paragraph("Fax: !fax!", "small")
                                                  + paragraph("E-Mail: !email!", "small")
                                                  + paragraph("Aktenzeichen: !akz!", "small")
                                                  + paragraph("Datum: !datum!", "small"))});
    body += paragraph("");
    body += paragraph("Kostenfeststellung: !objekt! in !ort!", "title");
    body += paragraph("Maßnahme: !massnahme!", "bold");
    body += paragraph("Bezug: !bezug1!");
    body += paragraph("!bezug2!");
    body += paragraph("");
    body += paragraph("!kopftext!");
    body += paragraph("");
    // 2: the figures.
    const auto figure = [](const QString& text, const QString& amount, bool bold = false) {
        // Bold applies to the label only; the amount is right-aligned in regular weight in every
        // row.
        return cell(6000, paragraph(text, bold ? "bold" : ""))
               + cell(3000, paragraph(amount, "right"));
    };
    body += table({6000, 3000},
                  {figure("Finanzierung gemäß Genehmigung", "!fi!"),
                   figure("tatsächliche Ausgaben", "!ta!"), figure("!cSumme1!", "!nSumme1!", true),
                   figure("Einnahmen gemäß Genehmigung", "!en!"),
                   figure("tatsächliche Einnahmen", "!te!"), figure("!cSumme2!", "!nSumme2!", true),
                   figure("!cSumme4!", "!nSumme3!", true)},
                  true);
    // The numbering of labels and amounts parts here: `!cSumme3!` stands alone below the table,
    // while `!nSumme3!` is the amount beside `!cSumme4!` in its last row.
    body += paragraph("!cSumme3!");
    body += paragraph("!cText1!", "bold");
    // 3: how the deficit is covered or the surplus used, one row for each entry.
    body += table({6000, 3000}, {cell(6000, paragraph("")) + cell(3000, paragraph("", "right"))});
    // Keeps tables 3 and 4 apart; Word runs tables together when no paragraph stands between them.
    body += paragraph("");
    // 4: the greeting and the resubmission.
    body += table(
        {5400, 3600},
        {cell(5400, paragraph("Mit freundlichen Grüßen") + paragraph("Im Auftrag") + paragraph("")
                        + paragraph("!cText2!"))
         + cell(3600, paragraph("Wiedervorlage:", "small") + paragraph("!cText4!", "small"))});
    body += paragraph("");
    body += paragraph("!cText3!", "bold");
    // 5: who receives a copy.
    body += table({9000}, {cell(9000, paragraph(""))});
    // The section properties must be the last element of the body. The page is A4 in twentieths of
    // a point, with margins of 2 cm and 2.5 cm on the left. That leaves 11906 - 1418 - 1134 = 9354
    // for the text, so the tables, each 9000 wide in total, fit.
    body += "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" "
            "w:right=\"1134\" w:bottom=\"1134\" w:left=\"1418\" w:header=\"709\" "
            "w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<w:body>"
           + body + "</w:body></w:document>";
}

const char* contentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/><Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/></Types>)";

// Leads from the package to its main part; the target is relative to the package root.
const char* packageRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";

// This target is relative to the folder of `document.xml`, so it means `word/styles.xml`.
const char* documentRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";

const char* styles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Liberation Sans" w:hAnsi="Liberation Sans" w:cs="Liberation Sans"/><w:sz w:val="21"/><w:lang w:val="de-DE"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="40" w:line="264" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults><w:style w:type="paragraph" w:default="1" w:styleId="Standard"><w:name w:val="Normal"/></w:style></w:styles>)";

} // namespace

Outcome writeStatementTemplate(const QString& file)
{
    // The part names have to agree with the content types and the relation targets above; renaming
    // one means changing it there too.
    return writePackage(file, {{"[Content_Types].xml", contentTypes},
                               {"_rels/.rels", packageRelations},
                               {"word/document.xml", document()},
                               {"word/_rels/document.xml.rels", documentRelations},
                               {"word/styles.xml", styles}});
}

} // namespace fondara
