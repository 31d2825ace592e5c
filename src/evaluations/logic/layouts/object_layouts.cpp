// The layouts of the object form, the object search and the regional structure editor.

#include "evaluations/logic/layouts/list_layout.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "objects/tables/object_views.h"
#include "objects/tables/structure.h"

namespace fondara::layouts {

using namespace report;

namespace {

/// Under the title of a list of the regional structure: which one it shows.
const QString structure = "nvl(pcStruktur, \"Aktuelle Struktur\")";

/// The data sheet of the current object: labels and values in two columns.
Layout objectSheet()
{
    const db::Objekte& o = db::objekte;
    const db::Objektv& v = db::objektv;
    // The subtitle is an expression: the escaped quotes enclose its constant text, and objnr goes
    // through str() before it is joined. Number 12 with the name "Pfarrhaus" gives "Objekt Nr. 12:
    // Pfarrhaus".
    Layout layout = framedLayout("Objektstammdaten", false,
                                 {"\"Objekt Nr. \" + str(objnr) + \": \" + " + name(o.objsb)});
    layout.alias = v.name();
    const double body = layout.page.bodyWidth();
    const double half = body / 2;

    // A label and the expression for its value. Only Shown::Amount changes how `place` prints the
    // value; with another kind it comes out as left-aligned text.
    struct Entry
    {
        const char* label;
        QString value;
        Shown shown = Shown::Text;
    };
    const std::vector<Entry> left = {
        {"Objektart", name(v.objart)},
        {"Straße", name(o.strasse)},
        {"PLZ, Ort", "trim(plz + \" \" + ort)"},
        {"Ortsteil", name(o.wopla)},
        {"Kirchengemeinde", name(v.ebene4)},
        {"Dekanat", name(v.ebene3)},
        {"Propstei", name(v.ebene2)},
    };
    // Zeros print as nothing here. For the years, 1950 with erbbis 0 gives "1950", 1950 with 1953
    // gives "1950 - 1953", and erbvon 0 leaves the cell blank even where erbbis is set.
    const std::vector<Entry> right = {
        {"Liegenschafts-Nr.", name(o.identnr)},
        {"Aktenzeichen", name(o.az)},
        {"Gebäude-ID", "iif(geb_id = 0, \"\", str(geb_id))"},
        {"Baujahre", "iif(erbvon = 0, \"\", str(erbvon) + iif(erbbis = 0, \"\", \" - \" + "
                     "str(erbbis)))"},
        {"Denkmal", "iif(denkmal, \"ja\", \"nein\")"},
        {"Brandwert", name(o.brandwert), Shown::Amount},
        {"gesperrt", "iif(sperre, \"ja\", \"nein\")"},
    };
    // A reference into the layout, which `place` captures as well, so no band or group is added
    // while it is in use.
    Band& detail = layout.ensureBand(BandKind::Detail);
    const double labelWidth = 32;
    // Appends a label and a value for each entry, in rows 6 mm apart that start 2 mm down, with
    // the column's left edge at x. It returns the y of the row after the last one: seven entries
    // give 2 + 7 * 6 = 44.
    const auto place = [&](const std::vector<Entry>& entries, double x) {
        double y = 2;
        for (const Entry& entry : entries) {
            detail.elements.push_back({.kind = ElementKind::Text,
                                       .x = x,
                                       .y = y,
                                       .width = labelWidth,
                                       .height = 5,
                                       .content = QString(entry.label) + ":",
                                       .font = {.size = 9, .bold = true}});
            // An amount gets a fixed 28 mm, right-aligned, and stays blank at zero. Other values
            // take what the half page leaves, less 4 mm that keep the left column's texts clear of
            // the labels on the right.
            const bool isAmount = entry.shown == Shown::Amount;
            detail.elements.push_back({.kind = ElementKind::Field,
                                       .x = x + labelWidth,
                                       .y = y,
                                       .width = isAmount ? 28 : half - labelWidth - 4,
                                       .height = 5,
                                       .content = entry.value,
                                       .font = {.size = 9},
                                       .align = isAmount ? Align::Right : Align::Left,
                                       .format = isAmount ? amountFormat : QString(),
                                       .blankWhenZero = isAmount});
            y += 6;
        }
        return y;
    };
    // Both columns start at the same height, so the longer one decides where the remarks begin.
    // With seven entries in each, `end` is 44 and the remarks stand at 46.
    const double end = std::max(place(left, 0), place(right, half));
    detail.elements.push_back({.kind = ElementKind::Text,
                               .y = end + 2,
                               .width = labelWidth,
                               .height = 5,
                               .content = "Bemerkungen:",
                               .font = {.size = 9, .bold = true}});
    // The remarks grow with their text, so nothing is placed beneath them.
    detail.elements.push_back({.kind = ElementKind::Field,
                               .x = labelWidth,
                               .y = end + 2,
                               .width = body - labelWidth,
                               .height = 5,
                               .content = name(o.text_),
                               .font = {.size = 9},
                               .grow = true});
    // Leaves room for the first line of the remarks: with `end` at 44 the band is 53 mm high and
    // that line takes 46 to 51. The height follows the entries, so another one in either column
    // needs no change here.
    detail.height = end + 9;
    return layout;
}

// Groups the deaneries by ebene2, whose value the group header shows after the word "Propstei". No
// alias is set, so the list prints the cursor that the window has selected, as the three lists
// after it do.
ShippedLayout deaneries()
{
    ListLayout list{.title = "Dekanate mit Propsteien",
                    .subtitles = {structure},
                    .groups = {{name(db::eb3.ebene2), "\"Propstei \" + " + name(db::eb3.ebene2)}},
                    .columns = {
                        {"Dekanat", name(db::ebene3.titel), 100},
                        {"ID", name(db::ebene3.kn), 30},
                    }};
    // The list is captured by copy, because the build function runs after this one has returned
    // and its local is gone.
    return {
        150, "Dekanate mit Propsteien", "DEKANATE.FRX", {}, [list] { return listLayout(list); }};
}

ShippedLayout parishes()
{
    ListLayout list{.title = "Kirchengemeinden mit Dekanaten",
                    .subtitles = {structure},
                    .columns = {
                        {"Kirchengemeinde", name(db::ebene4.titel), 80},
                        {"ID", name(db::ebene4.kn), 24},
                        {"Dekanat", name(db::eb4.eb3titel), 75},
                    }};
    return {151, "Kirchengemeinden mit Dekanaten", "KIRCHENGEMEINDEN.FRX", {}, [list] {
                return listLayout(list);
            }};
}

// The widths add up to 250 mm, more than the 210 mm of an upright A4 sheet. No column sets
// `grows`, so a text longer than its column is cut rather than wrapped.
ShippedLayout objects()
{
    const db::Objekte& o = db::objekte;
    ListLayout list{.title = "Objekte",
                    .landscape = true,
                    .subtitles = {structure},
                    .columns = {
                        {"Obj.-Nr.", name(o.objnr), 12, Shown::Number},
                        {"Plz", name(o.plz), 12},
                        {"Ort", name(o.ort), 30},
                        {"Ortsteil", name(o.wopla), 30},
                        {"Objektart", name(db::objektev.objart), 30},
                        {"Strasse", name(o.strasse), 44},
                        {"Dekanat", name(db::objektev.ebene3), 42},
                        {"Kirchengemeinde", name(db::objektev.ebene4), 50},
                    }};
    return {152, "Objekte", "OBJEKTE.FRX", {}, [list] { return listLayout(list); }};
}

// No column is summed, so the end of the list has only the count of its rows to show.
ShippedLayout payingOffices()
{
    ListLayout list{.title = "Kirchengemeinden mit Zahlungsabwicklern",
                    .subtitles = {structure},
                    .columns = {
                        {"Kirchengemeinde", name(db::ebene4.titel), 90},
                        {"Zahlungsabwickler", name(db::eb4.kasse), 90},
                    }};
    return {153, "Kirchengemeinden mit Zahlungsabwicklern", "ZAHLUNGSABWICKLER.FRX", {}, [list] {
                return listLayout(list);
            }};
}

} // namespace

// The data sheet is passed as a function and the lists as descriptions with a build function, so
// no layout is built yet. The order of the entries does not matter, as shippedLayouts sorts by id
// and these ids all differ.
std::vector<ShippedLayout> objectLayouts()
{
    return {
        {30, "Objektstammdaten", "OBJEKT.FRX", {}, objectSheet},
        deaneries(),
        parishes(),
        objects(),
        payingOffices(),
    };
}

} // namespace fondara::layouts
