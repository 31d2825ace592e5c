// The layouts of the inventory (report 30) and of the address form (report 31).

#include "evaluations/logic/layouts/shipped_layouts.h"
#include "office/report/layout_file.h"

namespace fondara::layouts {

namespace {

// The strings are bare pointers to literals, which last as long as the program, so a row can be
// copied or referred to freely. layoutOf looks at the first character of alias, so a report
// without one passes an empty string, not a null pointer.
struct ShippedReport
{
    // Not a key, as two rows carry 30. layoutOf also goes by it: a report numbered 30 gets a line
    // under its title that names the object.
    int repId;
    // Set into the XML as it stands, both in an attribute and as text, so it must hold no
    // ampersand, angle bracket or double quote.
    const char* title;
    const char* file;
    bool isStandard;
    /// An inventory is printed across: 270 mm between the margins, else 183.
    bool isLandscape;
    /// The rows it prints; empty for those of the selected cursor.
    const char* alias;
    /// What the page header, the rows and the summary print.
    const char* bands;
    // Comes last and has a default, so that a row may end with its bands; its layout then gets an
    // empty methode.
    const char* method = "";
};

// Each part of the object, the object as a whole or one of its bodies, is headed by its name,
// so that a printout of one body reads apart from one of the whole object.
constexpr const char* estimateBands = R"xml(  <band kind="pageHeader" height="9">
    <text x="0" y="0" width="10" height="4" bold="true">KG</text>
    <text x="11" y="0" width="55" height="4" bold="true">Bauteil</text>
    <text x="67" y="0" width="15" height="4" bold="true">Einheit</text>
    <text x="83" y="0" width="22" height="4" align="right" bold="true">E-Preis</text>
    <text x="106" y="0" width="18" height="4" align="right" bold="true">Menge</text>
    <text x="125" y="0" width="12" height="4" align="right" bold="true">Mg. %</text>
    <text x="138" y="0" width="12" height="4" align="right" bold="true">San. %</text>
    <text x="151" y="0" width="25" height="4" align="right" bold="true">Kosten</text>
    <text x="179" y="0" width="34" height="4" bold="true">Handlungszeitraum</text>
    <text x="215" y="0" width="55" height="4" bold="true">Zustand / Maßnahmen</text>
    <line x="0" y="6" width="270" height="0"/>
  </band>
  <group expression="bk_id" reprintHeader="true"/>
  <band kind="groupHeader" group="0" height="7">
    <field x="0" y="1.5" width="270" height="5" size="10" bold="true">iif(bk_id = 0, "Objekt als Ganzes", "Gebäudeteil: " + trim(gebaeudeteil))</field>
  </band>
  <band kind="detail" height="5">
    <field x="0" y="0" width="10" height="4">kgrp</field>
    <field x="11" y="0" width="55" height="4" grow="true">titel</field>
    <field x="67" y="0" width="15" height="4">einheit</field>
    <field x="83" y="0" width="22" height="4" align="right" format="999,999.99">ehpreis</field>
    <field x="106" y="0" width="18" height="4" align="right" format="999,999.99">menge</field>
    <field x="125" y="0" width="12" height="4" align="right">faktor</field>
    <field x="138" y="0" width="12" height="4" align="right">mengedef</field>
    <field x="151" y="0" width="25" height="4" align="right" format="99,999,999.99">ehpreis * (menge * faktor * mengedef / 10000)</field>
    <field x="179" y="0" width="34" height="4" grow="true">hzr</field>
    <field x="215" y="0" width="55" height="4" grow="true">zustand</field>
  </band>
  <band kind="summary" height="9">
    <line x="0" y="1" width="270" height="0"/>
    <text x="106" y="3" width="44" height="5" bold="true">Summe</text>
    <field x="151" y="3" width="25" height="5" align="right" bold="true" format="999,999,999.99">nvl(sum(ehpreis * (menge * faktor * mengedef / 10000)), 0)</field>
    <field x="0" y="3" width="100" height="5">pcDruckInfo</field>
  </band>
)xml";

// Here faktor is a plain multiplier, while estimateBands takes faktor and mengedef as percentages
// and divides by 10000. At a price of 200 and a quantity of 10, a faktor of 0.5 gives 200 * (10 *
// 0.5) = 1000 here; 50 and 50 give 200 * (10 * 50 * 50 / 10000) = 500 there. In these bands
// mengedef is printed but does not enter the cost. The summary repeats the expression of the rows,
// so the two must change together, and nvl turns the sum of no rows into 0.
constexpr const char* inventoryBands = R"xml(  <band kind="pageHeader" height="9">
    <text x="0" y="0" width="10" height="4" bold="true">KG</text>
    <text x="11" y="0" width="40" height="4" bold="true">Anlagenklasse</text>
    <text x="52" y="0" width="30" height="4" bold="true">HR</text>
    <text x="83" y="0" width="13" height="4" bold="true">Einheit</text>
    <text x="97" y="0" width="20" height="4" align="right" bold="true">E-Preis</text>
    <text x="118" y="0" width="16" height="4" align="right" bold="true">Menge</text>
    <text x="135" y="0" width="12" height="4" align="right" bold="true">Faktor</text>
    <text x="148" y="0" width="24" height="4" align="right" bold="true">Kosten</text>
    <text x="173" y="0" width="14" height="4" align="right" bold="true">schadh.</text>
    <text x="189" y="0" width="34" height="4" bold="true">Handlungszeitraum</text>
    <text x="225" y="0" width="45" height="4" bold="true">Bemerkung</text>
    <line x="0" y="6" width="270" height="0"/>
  </band>
  <band kind="detail" height="5">
    <field x="0" y="0" width="10" height="4">kgrp</field>
    <field x="11" y="0" width="40" height="4" grow="true">element</field>
    <field x="52" y="0" width="30" height="4">hr</field>
    <field x="83" y="0" width="13" height="4">einheit</field>
    <field x="97" y="0" width="20" height="4" align="right" format="999,999.99">ehpreis</field>
    <field x="118" y="0" width="16" height="4" align="right" format="999,999.99">menge</field>
    <field x="135" y="0" width="12" height="4" align="right" format="9.99">faktor</field>
    <field x="148" y="0" width="24" height="4" align="right" format="99,999,999.99">ehpreis * (menge * faktor)</field>
    <field x="173" y="0" width="14" height="4" align="right" format="999">mengedef</field>
    <field x="189" y="0" width="34" height="4" grow="true">hzr</field>
    <field x="225" y="0" width="45" height="4" grow="true">info</field>
  </band>
  <band kind="summary" height="9">
    <line x="0" y="1" width="270" height="0"/>
    <text x="118" y="3" width="29" height="5" bold="true">Summe</text>
    <field x="148" y="3" width="24" height="5" align="right" bold="true" format="999,999,999.99">nvl(sum(ehpreis * (menge * faktor)), 0)</field>
    <field x="0" y="3" width="100" height="5">pcDruckInfo</field>
  </band>
)xml";

// Drawn for the 183 mm of an upright page, so its row in the table must not be landscape. An
// address takes three lines, at 0, 4.5 and 9, with a thin rule at 14.5 inside the 16 mm of the
// band. The conditions on postfach and fax keep their fixed words from printing beside an empty
// value.
constexpr const char* addressBands = R"xml(  <band kind="pageHeader" height="9">
    <text x="0" y="0" width="55" height="4" bold="true">Adresse</text>
    <text x="57" y="0" width="48" height="4" bold="true">Anschrift</text>
    <text x="107" y="0" width="76" height="4" bold="true">Telefon / E-Mail</text>
    <line x="0" y="6" width="183" height="0"/>
  </band>
  <band kind="detail" height="16">
    <field x="0" y="0" width="55" height="4" bold="true">adresse1</field>
    <field x="0" y="4.5" width="55" height="4">adresse2</field>
    <field x="0" y="9" width="55" height="4">adresse3</field>
    <field x="57" y="0" width="48" height="4">strasse</field>
    <field x="57" y="4.5" width="48" height="4">trim(plz) + " " + trim(ort)</field>
    <field x="57" y="9" width="48" height="4" printWhen="not empty(postfach)">"Postfach " + trim(postfach) + ", " + trim(plzp)</field>
    <field x="107" y="0" width="76" height="4">telefon1</field>
    <field x="107" y="4.5" width="76" height="4">email</field>
    <field x="107" y="9" width="76" height="4" printWhen="not empty(fax)">"Fax " + trim(fax)</field>
    <line x="0" y="14.5" width="183" height="0" pen="0.1"/>
  </band>
  <band kind="summary" height="8">
    <field x="0" y="2" width="120" height="5">str(nvl(count(), 0)) + " Adressen"</field>
    <field x="0" y="2" width="183" height="5" align="right">pcDruckInfo</field>
  </band>
)xml";

// The values are matched to the fields by position, so a field added in the middle of
// ShippedReport shifts every row. The array must stay static: the build functions made in
// inventoryLayouts refer to its elements long after that call has returned.
const ShippedReport reports[] = {
    {30, "Grobkostenschätzung", "BESTAND.FRX", false, true, "bkkstschv", estimateBands},
    {30, "Schnellerfassung Bestand", "BESTANDERF.FRX", false, true, "", inventoryBands, "bestand"},
    {31, "Adressliste", "ADRESSEN.FRX", true, false, "adressenvk", addressBands},
};

/// The bands of a report with its title, the object of the inventory, the print date and the page
/// numbers around them.
QByteArray layoutOf(const ShippedReport& report)
{
    // Must agree with the margins of 15 and 12 written below: on A4, 297 - 27 leaves 270 across
    // and 210 - 27 leaves 183 upright.
    const int width = report.isLandscape ? 270 : 183;
    // One call of arg fills all four places in a single pass, so a percent sign within a title is
    // not taken for another place. The alias attribute is left out altogether when the alias is
    // empty. The title band stays open here; the piece with the date closes it.
    QString xml =
        QString(R"xml(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" kind="report" title="%1"%2>
  <page landscape="%3" top="12" bottom="12" left="15" right="12"/>
  <band kind="title" height="16">
    <text x="0" y="0" width="180" height="7" size="14" bold="true">%4</text>
)xml")
            .arg(report.title,
                 *report.alias ? QString(" alias=\"%1\"").arg(report.alias) : QString(),
                 report.isLandscape ? "true" : "false",
                 report.repId == 30 && report.isStandard ? QString(report.title) + " nach DIN 276"
                                                         : QString(report.title));
    // The text is an expression over objektev, so that cursor has to be there when the report
    // runs. It shares its height with the date, which starts at 220 on a landscape page, clear of
    // the 180 mm used here.
    if (report.repId == 30) {
        xml +=
            R"xml(    <field x="0" y="8" width="180" height="5" size="10">"Bestandsdaten zu " + trim(objektev.objart) + " in " + trim(objektev.wopla)</field>
)xml";
    }
    // Ends at the right margin: x is 270 - 50 = 220 across and 183 - 50 = 133 upright.
    xml +=
        QString(
            R"xml(    <field x="%1" y="8" width="50" height="5" align="right" format="date">pdDate</field>
  </band>
)xml")
            .arg(width - 50);
    // Appended after the places are filled, so the percent signs in the column headings stay plain
    // text.
    xml += report.bands;
    xml += QString(R"xml(  <band kind="pageFooter" height="6">
    <field x="%1" y="1" width="70" height="4" align="right" size="8">"Seite " + str(pageNumber) + " von " + str(pageCount)</field>
  </band>
</report>
)xml")
               .arg(width - 70);
    // Matches the encoding declared in the first line of the XML, which the umlauts in titles and
    // headings depend on.
    return xml.toUtf8();
}

} // namespace

// Only describes the reports: the XML is put together and parsed when a build function is called,
// and again at each further call.
std::vector<ShippedLayout> inventoryLayouts()
{
    std::vector<ShippedLayout> shipped;
    for (const ShippedReport& each : reports) {
        // The capture refers to the element of the static array, not to the loop variable, so it
        // stays valid after the loop. A loop over copies would leave it dangling.
        shipped.push_back({.repId = each.repId,
                           .titel = each.title,
                           .file = each.file,
                           .methode = each.method,
                           .build = [&each] { return report::fromXml(layoutOf(each)); },
                           .isStandard = each.isStandard});
    }
    return shipped;
}

} // namespace fondara::layouts
