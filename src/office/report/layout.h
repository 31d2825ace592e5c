#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace fondara::report {

/// What a layout is: a list of bands, printed page by page, or labels in a grid.
enum class LayoutKind { Report = 1, Label = 2 };

enum class BandKind {
    Title,       ///< once, at the top of the first page
    PageHeader,  ///< at the top of every page
    GroupHeader, ///< when its group begins
    Detail,      ///< once for every row
    GroupFooter, ///< when its group ends
    Summary,     ///< once, after the last row
    PageFooter,  ///< at the bottom of every page
};

enum class ElementKind { Text, Field, Line, Box, Picture };

enum class Align { Left, Center, Right };

/// Lengths are in millimetres, fonts in points.
struct Font
{
    QString family = "Noto Sans";
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const Font&) const = default;
};

struct Element
{
    ElementKind kind = ElementKind::Field;
    double x = 0;
    double y = 0;
    double width = 30;
    double height = 5;
    /// The text of a Text element, the expression of a Field.
    QString content;
    Font font;
    Align align = Align::Left;
    /// For a Field: a number mask such as "99,999,999.99", "date", or empty for the value's own
    /// text.
    QString format;
    bool blankWhenZero = false;
    /// A long text takes as many lines as it needs, and flows onto the next page.
    bool grow = false;
    /// Draws a frame around a Text or Field; always set for a Box.
    bool border = false;
    double penWidth = 0.25;
    /// A Field is shown only where this expression is true; empty for always.
    QString printWhen;
    /// A Picture, kept in the layout itself so that a layout never reaches a file.
    QImage picture;

    bool operator==(const Element&) const = default;
};

struct Band
{
    BandKind kind = BandKind::Detail;
    /// For group headers and footers: the group, from 0 for the outermost.
    int group = 0;
    double height = 5;
    std::vector<Element> elements;

    bool operator==(const Band&) const = default;
};

struct Group
{
    /// The group begins anew whenever this expression gives another value.
    QString expression;
    /// The group header is printed again at the top of a page that continues the group.
    bool reprintHeader = false;

    bool operator==(const Group&) const = default;
};

struct PageSetup
{
    bool landscape = false;
    double marginTop = 12;
    double marginBottom = 12;
    double marginLeft = 15;
    double marginRight = 12;

    /// A4.
    double width() const { return landscape ? 297 : 210; }
    double height() const { return landscape ? 210 : 297; }
    double bodyWidth() const { return width() - marginLeft - marginRight; }

    bool operator==(const PageSetup&) const = default;
};

/// The grid of a label layout. Each label is one detail band.
struct LabelGrid
{
    int columns = 2;
    int rows = 8;
    double labelWidth = 90;
    double labelHeight = 35;
    double gapX = 0;
    double gapY = 0;

    bool operator==(const LabelGrid&) const = default;
};

/// A report layout as its file holds it.
struct Layout
{
    LayoutKind kind = LayoutKind::Report;
    QString title;
    PageSetup page;
    LabelGrid labels;
    /// The cursor it prints; empty for the one that is selected when it runs.
    QString alias;
    /// A printer chosen for this layout; cleared by the daily reorganisation.
    QString printer;
    std::vector<Group> groups;
    /// In the order of BandKind; group headers outer first, group footers inner first.
    std::vector<Band> bands;

    const Band* band(BandKind kind, int group = 0) const;
    Band* band(BandKind kind, int group = 0);
    /// Adds the band in its place when the layout lacks it.
    Band& ensureBand(BandKind kind, int group = 0);
    void removeBand(BandKind kind, int group = 0);
    /// Adds a group inside the others, with an empty header and footer.
    void addGroup(const QString& expression);
    void removeGroup(int group);
    void sortBands();

    bool operator==(const Layout&) const = default;
};

/// One column that a new layout shows.
struct ColumnChoice
{
    QString name;
    QString heading;
    bool isAmount = false;
    double width = 30;
};

/// A title, a page header of the headings, a detail band of the columns, sums of the amounts in a
/// summary and the page number in a page footer: what a new layout starts from.
Layout defaultLayout(const QString& title, const std::vector<ColumnChoice>& columns);

QString bandName(BandKind kind);

} // namespace fondara::report
