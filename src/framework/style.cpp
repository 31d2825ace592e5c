/*
 * Draws the program's widgets flat on top of Qt's Fusion style. applyStyle installs the style
 * together with palettes, font, icon theme and German locale; from then on Qt calls the overrides
 * of FlatStyle while it measures and paints, and what they do not treat goes on to QProxyStyle.
 * Boxes are put together by drawBox from corner pixmaps, shared through QPixmapCache, and plain
 * fills, with a smoothed outline as the fallback. Sizes and painting depend on each other: a font
 * or indent used for drawing must also be the one used for measuring.
 */
#include "framework/style.h"

#include "base/german.h"
#include "framework/laid_out_text.h"

#include <cmath>

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>

namespace fondara {

namespace {

constexpr qreal boxRadius = 3;
/// Pixels at each corner of a box that its rounding touches; the rest of its edge is straight.
constexpr int boxCorner = 4;

void drawRoundedBox(QPainter& painter, const QRectF& rect, const QBrush& fill, const QColor& edge)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(edge);
    painter.setBrush(fill);
    // A pen is centred on its path, so the path runs half a pixel inside. For a rect from 0 to 9
    // it goes from 0.5 to 8.5, and the stroke covers exactly the outermost pixels, 0 to 1 and 8 to
    // 9.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
    painter.restore();
}

/// A small box in these colours, whose corners are copied into larger ones.
QPixmap boxCorners(const QBrush& fill, const QColor& edge, int ratio)
{
    // Two corners of 4 and one pixel between them make 9, so the far corners begin at 5.
    constexpr int size = 2 * boxCorner + 1;
    // The key must name whatever changes the pixels, or one box would get the corners of another.
    // No brush counts as 0, the value of a fully transparent black, which paints the same. A new
    // parameter of the drawing belongs in here too.
    const QString key = QString("fondara-box-%1-%2-%3")
                            .arg(fill.style() == Qt::NoBrush ? 0 : fill.color().rgba())
                            .arg(edge.rgba())
                            .arg(ratio);
    QPixmap corners;
    if (QPixmapCache::find(key, &corners))
        return corners;
    // At a ratio of 2 this holds 18 by 18 real pixels, while the painter still works in the 9 by 9
    // logical ones.
    corners = QPixmap(QSize(size, size) * ratio);
    corners.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content. Transparent pixels outside the rounding let the
    // background show through when the corner is copied.
    corners.fill(Qt::transparent);
    QPainter painter(&corners);
    drawRoundedBox(painter, QRectF(0, 0, size, size), fill, edge);
    // Painting must have ended before the pixmap is shared with the cache and the caller.
    painter.end();
    QPixmapCache::insert(key, corners);
    return corners;
}

bool has(const QStyleOption& option, QStyle::StateFlag flag)
{
    return option.state.testFlag(flag);
}

QColor edgeOf(const QStyleOption& option)
{
    return has(option, QStyle::State_HasFocus) ? colours::accent : colours::border;
}

/// A group's heading stands this far inside its frame.
constexpr QPoint headingIndent{11, 5};

// The one source of the heading's font, for sizeFromContents to measure and drawGroup to paint.
// Without a widget the application's font stands in.
QFont headingFont(const QWidget* widget)
{
    QFont heading = widget ? widget->font() : QApplication::font();
    heading.setBold(true);
    return heading;
}

/// Fusion without its gradients and bevels.
class FlatStyle : public QProxyStyle
{
public:
    FlatStyle() : QProxyStyle("Fusion") {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        switch (metric) {
        case PM_TitleBarHeight:
            // Follows the application's font, so a larger font in applyStyle makes the title bars
            // grow with it.
            return QFontMetrics(QApplication::font()).height() + 10;
        case PM_ToolBarIconSize:
            return 22;
        case PM_LayoutHorizontalSpacing:
            return 8;
        case PM_LayoutVerticalSpacing:
        // A splitter's handle is not painted at all (see CE_Splitter), so this width is the whole
        // of what the mouse can take hold of.
        case PM_SplitterWidth:
            return 6;
        case PM_HeaderMargin:
            return 5;
        case PM_TabBarTabShiftVertical:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        switch (hint) {
        case SH_ComboBox_Popup:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText:
        case SH_WindowFrame_Mask:
            return 0;
        case SH_Table_GridLineColor:
            // The hint travels as an int and Qt turns it back into a colour. With full alpha the
            // number becomes negative, but its bits stay the same.
            return int(colours::line.rgba());
        default:
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    }

    /// A group's heading stands inside its frame, in line with its content.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_GroupBox || part != SC_GroupBoxLabel)
            return rect;
        // The base measures the plain font. A label 100 wide moves 11 to the right and 5 down and
        // becomes 125 wide, which leaves room for the bold letters.
        return rect.translated(headingIndent).adjusted(0, 0, rect.width() / 4, 0); // it is bold
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // Qt makes room for the heading in the plain font, without the indent.
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            type == CT_GroupBox && group) {
            // A heading of 120 pixels asks for at least 120 + 2 * 11 = 142. The height of 0 in
            // expandedTo leaves the base's height as it is.
            const int heading = QFontMetrics(headingFont(widget)).horizontalAdvance(group->text);
            return size.expandedTo({heading + 2 * headingIndent.x(), 0});
        }
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool hasCaption = type == CT_PushButton && button && !button->text.isEmpty();
        // The caption gets at least 12 pixels on either side. Buttons that show just an icon keep
        // the base's size and stay small.
        return hasCaption ? size.expandedTo({contents.width() + 24, 0}) : size;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_FrameLineEdit:
            // No brush: the edge alone is drawn, and what has been painted inside the field stays.
            return drawBox(*painter, option->rect, Qt::NoBrush, edgeOf(*option));
        case PE_PanelButtonCommand:
            return drawButton(*option, *painter);
        case PE_FrameGroupBox:
        case PE_FrameTabWidget:
            return drawBox(*painter, option->rect, Qt::NoBrush, colours::border);
        case PE_FrameWindow:
            return drawWindowFrame(*option, *painter);
        case PE_FrameTabBarBase:
            return;
        case PE_Frame:
            // The list that drops down from a combo box keeps the base's frame. Its class is
            // private to Qt, so it can be told by name only. For other frames, false from
            // drawFrameEdge means that nothing has been painted yet and the base must do it.
            if (!(widget && widget->inherits("QComboBoxPrivateContainer"))
                && drawFrameEdge(*option, *painter))
                return;
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const QRect rect = option->rect;
        switch (element) {
        case CE_HeaderSection:
        case CE_HeaderEmptyArea:
        case CE_ToolBar:
            painter->fillRect(rect, element == CE_ToolBar ? colours::window : colours::readOnly);
            // Moving the top down by height - 1 leaves the last row: in a rect 24 high, row 23.
            painter->fillRect(rect.adjusted(0, rect.height() - 1, 0, 0), colours::border);
            if (element == CE_HeaderSection)
                painter->fillRect(rect.adjusted(rect.width() - 1, 4, 0, -4), colours::border);
            return;
        case CE_TabBarTabShape:
            // The selected tab and the one under the mouse share a background. In a tab 30 high it
            // covers rows 2 to 27 and the accent bar rows 26 to 28; they overlap, so the bar has
            // to come second.
            if (has(*option, State_Selected) || has(*option, State_MouseOver))
                painter->fillRect(rect.adjusted(0, 2, 0, -2), colours::line);
            if (has(*option, State_Selected))
                painter->fillRect(rect.adjusted(0, rect.height() - 4, 0, -1), colours::accent);
            return;
        case CE_Splitter:
            return;
        default:
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }

    /// A plain line from a layout made once, placed as Qt places it.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override
    {
        // A label asks for its tabs to be expanded, but a plain line holds none.
        constexpr int laidOutByQt = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignJustify
                                    | Qt::TextJustificationForced;
        // A printer has a resolution of its own, which the layouts are not made for.
        const int device = painter->device()->devType();
        // The device decides, not the widget, as the same style may be asked to paint a widget
        // into a pixmap or image.
        const bool isLikeScreen = device == QInternal::Widget || device == QInternal::Pixmap
                                  || device == QInternal::Image;
        // Whatever the stored layout cannot reproduce goes to Qt. Right-to-left is among it
        // because Qt then mirrors left and right alignment, which the placing below does not.
        if (text.isEmpty() || (flags & laidOutByQt) || !isPlainLine(text) || !isLikeScreen
            || QGuiApplication::layoutDirection() != Qt::LeftToRight)
            return QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        // Looked up by text and font, so a caller must set the painter's font beforehand, as
        // drawGroup does.
        const LaidOutLine& line = laidOut(text, painter->font());
        // Qt would cut it off at the edge.
        if (line.advance > rect.width() || line.height > rect.height())
            return QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);

        // Without a flag for right, bottom or centre the line stays at the top left. In a rect 100
        // wide, a line of 40 starts 60 further in when aligned right and 30 when centred.
        QPointF place(rect.x(), rect.y());
        if (flags & Qt::AlignRight)
            place.rx() += rect.width() - line.advance;
        else if (flags & Qt::AlignHCenter)
            place.rx() += (rect.width() - line.advance) / 2;
        if (flags & Qt::AlignBottom)
            place.ry() += rect.height() - line.height;
        else if (flags & Qt::AlignVCenter)
            place.ry() += (rect.height() - line.height) / 2;
        const QPen before = painter->pen();
        // NoRole means that the caller has chosen the pen. Otherwise the palette's current colour
        // group supplies the colour; `enabled` adds nothing here, as styleHint turns etched text
        // off.
        if (role != QPalette::NoRole)
            painter->setPen(QPen(palette.brush(role), before.widthF()));
        // Static text is placed by its top left corner, not by its baseline, which is why the
        // line's height is enough for the placing above.
        painter->drawStaticText(place, line.text);
        painter->setPen(before);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        // The type of the option picks the painter. Title bars are drawn completely here, while
        // group boxes still pass through the base, with other colours and font.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option))
            return drawTitleBar(*bar, *painter, widget);
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option))
            return drawGroup(*group, *painter, widget);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    static void drawButton(const QStyleOption& option, QPainter& painter)
    {
        // The order of the tests matters: a disabled button shows no reaction, and a pressed one
        // usually lies under the mouse as well, so pressed must be asked before hovered. A button
        // that stays switched on looks like a pressed one.
        QColor fill = option.palette.color(QPalette::Active, QPalette::Base);
        if (!has(option, State_Enabled))
            fill = colours::readOnly;
        else if (has(option, State_Sunken) || has(option, State_On))
            fill = colours::desk;
        else if (has(option, State_MouseOver))
            fill = colours::window;
        drawBox(painter, option.rect, fill, edgeOf(option));
    }

    // The option is taken by value, so the muted heading colour does not reach the caller's
    // palette.
    void drawGroup(QStyleOptionGroupBox group, QPainter& painter, const QWidget* widget) const
    {
        group.palette.setColor(QPalette::WindowText, colours::mutedText);
        painter.save();
        painter.setFont(headingFont(widget));
        // Called on the base by name: this class's own drawComplexControl would send the group
        // straight back here without end.
        QProxyStyle::drawComplexControl(CC_GroupBox, &group, &painter, widget);
        painter.restore();
    }

    /// The edge of a frame as the base style draws it, whose pen it strokes at a cost that grows
    /// with the frame; false where that would not give the same pixels.
    static bool drawFrameEdge(const QStyleOption& option, QPainter& painter)
    {
        // The checks refuse scaling, rotation, other pixel ratios and smoothing, where one-pixel
        // fills could differ from a stroked line, and frames too small to have four separate
        // sides.
        const QRect rect = option.rect;
        // A pen of one pixel covers two of a screen of twice as many.
        if (painter.transform().type() > QTransform::TxTranslate
            || painter.device()->devicePixelRatioF() != 1
            || painter.testRenderHint(QPainter::Antialiasing) || rect.width() < 3
            || rect.height() < 3 || option.palette.window().style() == Qt::TexturePattern)
            return false;
        // The shade must stay equal to the base's, since both ways of drawing can appear side by
        // side. From the light window colour, the brightness goes from 248 to about 177 and then
        // to about 191.
        const QColor edge = option.palette.window().color().darker(140).lighter(108);
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), edge);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), edge);
        // The upright sides leave out the first and last row, which the lines above have covered,
        // so a translucent colour is not laid on twice. A frame 6 high has sides of 4.
        painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), edge);
        painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), edge);
        return true;
    }

    static void drawWindowFrame(const QStyleOption& option, QPainter& painter)
    {
        // The whole rect is filled first and its inside painted over, which leaves an edge of one
        // pixel.
        painter.fillRect(option.rect,
                         has(option, State_Active) ? colours::accent : colours::border);
        painter.fillRect(option.rect.adjusted(1, 1, -1, -1), colours::window);
    }

    void drawTitleBar(const QStyleOptionTitleBar& bar, QPainter& painter,
                      const QWidget* widget) const
    {
        const bool isActive = has(bar, State_Active);
        painter.save();
        painter.fillRect(bar.rect, isActive ? colours::accent : colours::border);
        // The width of 1.4 is for the strokes of the closing cross; the caption takes just the
        // colour from this pen.
        painter.setPen(QPen(isActive ? Qt::white : colours::mutedText, 1.4));
        // The caption begins 12 pixels in and ends 32 before the right edge, so a long one does
        // not run into the cross.
        painter.drawText(bar.rect.adjusted(12, 0, -32, 0), Qt::AlignVCenter, bar.text);
        if (bar.titleBarFlags.testFlag(Qt::WindowSystemMenuHint)) {
            // The place comes from the style's own geometry instead of a fixed offset, so the
            // cross stays in the middle of the close button when the bar's height changes.
            const QRectF button = subControlRect(CC_TitleBar, &bar, SC_TitleBarCloseButton, widget);
            const QPointF centre = button.center();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawLine(centre + QPointF(-4.5, -4.5), centre + QPointF(4.5, 4.5));
            painter.drawLine(centre + QPointF(-4.5, 4.5), centre + QPointF(4.5, -4.5));
        }
        painter.restore();
    }
};

QPalette lightPalette()
{
    QPalette palette(colours::window, colours::window);
    // Setting a colour without a group sets it for all groups. The lines for Disabled must
    // therefore come after the general ones, or they would be overwritten.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, colours::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, colours::text);
        // A form opened for viewing is disabled, and must still be easy to read.
        palette.setColor(QPalette::Disabled, role,
                         role == QPalette::Text ? colours::mutedText : QColor(0x86, 0x8d, 0x99));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, colours::readOnly);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, colours::border);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, colours::text);
    return palette;
}

} // namespace

void drawBox(QPainter& painter, const QRect& rect, const QBrush& fill, const QColor& edge)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Copied corners need whole pixels: at a ratio of 1.5 a corner of 4 would survive, but its
    // one-pixel edge would not. Patterned brushes are left out because boxCorners knows a fill by
    // its colour alone.
    const bool isPlain = painter.transform().type() <= QTransform::TxTranslate
                         && ratio == std::round(ratio)
                         && (fill.style() == Qt::NoBrush || fill.style() == Qt::SolidPattern);
    const int corner = boxCorner;
    // A box 8 wide or high would have no straight part between its corners; from 9 on there is at
    // least one pixel.
    if (!isPlain || rect.width() <= 2 * corner || rect.height() <= 2 * corner)
        return drawRoundedBox(painter, rect, fill, edge);

    const QPixmap corners = boxCorners(fill, edge, int(ratio));
    const int left = rect.x();
    const int top = rect.y();
    // For a box at x 10 and 100 wide, the right corners start at 106 and the straight part between
    // is 92 long.
    const int right = left + rect.width() - corner;
    const int bottom = top + rect.height() - corner;
    const int across = rect.width() - 2 * corner;
    const int down = rect.height() - 2 * corner;
    // The source rects count the pixmap's real pixels, the targets logical ones. At a ratio of 2 a
    // piece is 8 wide and the far one starts at 10 of 18.
    const qreal piece = corner * ratio;
    const qreal far = (corner + 1) * ratio;
    painter.drawPixmap(QRectF(left, top, corner, corner), corners, {0, 0, piece, piece});
    painter.drawPixmap(QRectF(right, top, corner, corner), corners, {far, 0, piece, piece});
    painter.drawPixmap(QRectF(left, bottom, corner, corner), corners, {0, far, piece, piece});
    painter.drawPixmap(QRectF(right, bottom, corner, corner), corners, {far, far, piece, piece});
    if (fill.style() == Qt::SolidPattern) {
        // The inside is filled in three parts: a band between the upper and lower corners, then
        // strips 3 high between the left and right ones. They touch neither each other nor the
        // corners, so a translucent fill comes out even.
        painter.fillRect(QRect(left + 1, top + corner, rect.width() - 2, down), fill);
        painter.fillRect(QRect(left + corner, top + 1, across, corner - 1), fill);
        painter.fillRect(QRect(left + corner, bottom, across, corner - 1), fill);
    }
    // Only the straight runs; the corner pixmaps already hold their share of the edge.
    painter.fillRect(QRect(left + corner, top, across, 1), edge);
    painter.fillRect(QRect(left + corner, bottom + corner - 1, across, 1), edge);
    painter.fillRect(QRect(left, top + corner, 1, down), edge);
    painter.fillRect(QRect(right + corner - 1, top + corner, 1, down), edge);
}

void applyStyle()
{
    // The installed style itself is the sign that everything below has been done, so a second call
    // changes nothing.
    if (dynamic_cast<FlatStyle*>(QApplication::style()))
        return;
    // The application takes ownership of the style and deletes it.
    QApplication::setStyle(new FlatStyle);
    QApplication::setPalette(lightPalette());
    QPalette menus = lightPalette(); // here a disabled text must look it
    menus.setColor(QPalette::Disabled, QPalette::Text, colours::border.darker(118));
    QApplication::setPalette(menus, "QMenu");

    QFont font;
    font.setFamilies({"Segoe UI", "Noto Sans", "DejaVu Sans"});
    font.setPointSizeF(9.5);
    QApplication::setFont(font);

    // Appended, so the paths that Qt already knows are searched first.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths()
                               + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                           "icons",
                                                           QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    german::translateQt();
}

QIcon icon(const QString& name)
{
    // An empty name gives an empty icon without asking the theme.
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

QString withAccessKey(QString caption)
{
    // Real ampersands must be doubled before the mark is replaced, or the one that Qt needs would
    // be doubled too. "Rat & \<Tat" becomes "Rat && &Tat".
    return caption.replace("&", "&&").replace("\\<", "&");
}

} // namespace fondara
