/*
 * Checks a live widget tree for text that a person could not read, in two passes. The first walks
 * the widgets on screen and compares the room each text needs with the room its style, size and
 * clipping ancestors leave it. The second renders the tree through a paint engine that holds text
 * back and notes it instead, then measures each noted text's contrast against the pixels left
 * behind it. The visible rectangles found in the first pass decide which texts the second one
 * judges. The resulting faults become one line each in a test assertion, which can also save a
 * picture of the widget.
 */
#include "support/ReadableText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include "app/views/kit/Eliding.h"
#include "support/Screenshots.h"

namespace {

// Layouts round to whole pixels; one pixel short is not a cut.
constexpr int slack = 1;
// Lowest accepted luminance ratio for a text that `faults` does not class as large.
constexpr double normalContrast = 4.5;
// Lowest accepted ratio for large text: from 24 px, or from 18.66 px when bold.
constexpr double largeContrast = 3.0;
// The share of a text's box allowed below the needed contrast: a bright speck in a photo is not a fault.
constexpr double tolerated = 0.10;

// The style options of Qt's widgets are filled by protected members; naming them through a derived class
// is the sanctioned way to reach them from outside.
template <typename Widget, typename Option>
struct StyleOption : Widget
{
    // No `StyleOption` object is ever made. The member pointer is named through the derived class
    // to pass the access check, but its type belongs to the base, so it applies to a plain
    // `Widget` without a cast.
    static Option of(const Widget& widget)
    {
        Option option;
        (widget.*(&StyleOption::initStyleOption))(&option);
        return option;
    }
};

// Names a widget by its chain of ancestors down from `root`, such as
// `QWidget#page/QFrame/QLabel[1]`. An object name replaces the index; an unnamed widget gets a
// zero-based index only when siblings of the same class exist. The root itself never gets an
// index. A widget that is not below `root` is named from its topmost ancestor.
QString pathOf(const QWidget* widget, const QWidget* root)
{
    QStringList parts;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty()) {
            part += QLatin1Char('#') + w->objectName();
        } else if (const QWidget* parent = w->parentWidget(); parent != nullptr && w != root) {
            int index = 0;
            int same = 0;
            for (const QObject* sibling : parent->children()) {
                // Comparing meta-objects matches the class name printed above: a class without its
                // own Q_OBJECT counts as its base here and is also printed as its base.
                if (sibling->metaObject() == w->metaObject()) {
                    if (sibling == w) {
                        index = same;
                    }
                    ++same;
                }
            }
            if (same > 1) {
                part += QStringLiteral("[%1]").arg(index);
            }
        }
        parts.prepend(part);
        if (w == root) {
            break;
        }
    }
    return parts.join(QLatin1Char('/'));
}

// The part of `widget` that is on screen, in `root`'s coordinates, and the ancestor that clips it, if any. A
// scroll area's viewport clips on purpose along the directions its area scrolls; along a direction whose
// scroll bar is switched off, what it cuts can never be reached, so it counts.
struct Visible
{
    // Empty when the ancestors leave nothing of the widget.
    QRect rect;
    // The innermost ancestor whose cut counts, or null when none does.
    const QWidget* clippedBy = nullptr;
};

// Whether `area` cuts `rect`, by more than rounding, along each direction.
struct Lost
{
    bool horizontally = false;
    bool vertically = false;
};

// Both edges of a QRect are inclusive, so their plain difference is the number of pixels cut. With
// an area ending at x = 99, a rectangle ending at 100 loses one pixel and passes, while one ending
// at 101 loses two and is cut.
Lost lost(const QRect& rect, const QRect& area)
{
    return {area.left() - rect.left() > slack || rect.right() - area.right() > slack,
            area.top() - rect.top() > slack || rect.bottom() - area.bottom() > slack};
}

// Returns the scroll area that `viewport` serves, or null. The comparison with `viewport()`
// matters because a scroll area has other children, such as its scroll bars, that do not clip
// scrolled content.
const QAbstractScrollArea* scrollAreaOf(const QWidget* viewport)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
    return area != nullptr && area->viewport() == viewport ? area : nullptr;
}

// Climbs from the widget to `root`, narrowing the rectangle at each ancestor. A widget covering x
// = 50 to 249 in a parent covering 0 to 99 keeps 50 to 99, and the parent is noted as clipping it.
// When `widget` is `root`, the loop does not run, so whatever lies around the root cuts nothing.
Visible visibleRect(const QWidget* widget, const QWidget* root)
{
    Visible visible{QRect(widget->mapTo(root, QPoint(0, 0)), widget->size()), nullptr};
    const QWidget* child = widget;
    for (const QWidget* w = widget->parentWidget(); w != nullptr && child != root; w = w->parentWidget()) {
        const QRect area(w == root ? QPoint(0, 0) : w->mapTo(root, QPoint(0, 0)), w->size());
        const QRect inside = visible.rect & area;
        // Only the first cut that counts is kept. Once the rectangle is empty, for instance
        // because the widget is scrolled out of view, outer ancestors have nothing left to cut and
        // must not be blamed.
        if (visible.clippedBy == nullptr && !visible.rect.isEmpty()) {
            const Lost cut = lost(visible.rect, area);
            bool counts = cut.horizontally || cut.vertically;
            // Each direction is judged by its own policy: content running past the bottom of an
            // area whose vertical bar may appear is reachable, while content running past its
            // right edge with the horizontal bar always off is not.
            if (const QAbstractScrollArea* scroll = scrollAreaOf(w)) {
                counts = (cut.horizontally && scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                         || (cut.vertically && scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
            }
            if (counts) {
                visible.clippedBy = w;
            }
        }
        // Narrowed only after the test above, so that each ancestor answers for what it removes
        // itself and not for what an inner one already took.
        visible.rect = inside;
        child = w;
        if (w == root) {
            break;
        }
    }
    return visible;
}

// Whether `widget` holds a visible widget of its own (not a window).
bool holdsVisible(const QWidget& widget)
{
    // Tells a container from an innermost widget, so that `faults` reports a clipped widget only
    // where no visible child would be reported in its place. Children without a size do not count.
    const QList<QWidget*> children = widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(), [](const QWidget* child) {
        return !child->isWindow() && !child->isHidden() && !child->size().isEmpty();
    });
}

// Whether `widget` belongs to another window than `root` (a sheet or a popup parented to the page).
bool inOtherWindow(const QWidget* widget, const QWidget* root)
{
    // The loop stops before testing `root`, so a root that is a window itself does not put its own
    // children in another window.
    for (const QWidget* w = widget; w != nullptr && w != root; w = w->parentWidget()) {
        if (w->isWindow()) {
            return true;
        }
    }
    return false;
}

// Reduces a label's text to what is read on screen: `<b>Save</b>` gives `Save`. With automatic
// format, Qt's own guess decides whether the text is markup; other formats come back unchanged.
QString plain(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    return text;
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// What a text widget shows (empty for none) and, when the text does not fit, what was measured.
struct Shown
{
    // Also used to name the widget when only an ancestor cuts it, so it is filled even if the text
    // fits.
    QString text;
    // Unset when the text fits or nothing was measured.
    std::optional<QString> cut;
};

// Judges a label by its own size hints. Pictures and blank labels count as showing no text. A
// label that `Eliding` declares is excused from lacking width, but not from lacking height.
Shown labelFit(const QLabel& label)
{
    Shown shown{plain(label.text(), label.textFormat()), std::nullopt};
    if (!label.pixmap().isNull() || shown.text.trimmed().isEmpty()) {
        return {QString(), std::nullopt};
    }
    const QSize size = label.size();
    // A wrapped label trades width for height, so its plain size hint says little. What counts is
    // the height needed at the present width: a label of 200×20 that needs 34 px at 200 px is cut.
    // Width is looked at only once the height suffices, because a single long word cannot wrap.
    if (label.wordWrap()) {
        const int needed = label.heightForWidth(size.width());
        const int narrowest = label.minimumSizeHint().width();
        if (needed > size.height() + slack) {
            shown.cut = QStringLiteral("wrapped label needs %1 px of height at %2 px of width, has %3")
                            .arg(needed)
                            .arg(size.width())
                            .arg(size.height());
        } else if (narrowest > size.width() + slack && !Eliding::declared(label)) {
            shown.cut = QStringLiteral("its longest word needs %1 px of width, has %2")
                            .arg(narrowest)
                            .arg(size.width());
        }
        return shown;
    }
    const QSize hint = label.sizeHint();
    if (hint.width() > size.width() + slack && !Eliding::declared(label)) {
        shown.cut = QStringLiteral("text needs %1 px of width, has %2").arg(hint.width()).arg(size.width());
    } else if (hint.height() > size.height() + slack) {
        shown.cut =
            QStringLiteral("text needs %1 px of height, has %2").arg(hint.height()).arg(size.height());
    }
    return shown;
}

// Compares a text, plus the room its icon takes, with the box it is drawn in, and returns the
// measurement that fails or nothing. A text of 80 px beside an icon taking 20 needs 100: a box of
// 99 passes within the slack, one of 98 does not. The mnemonic flag keeps the `&` of a shortcut
// out of the width. Height is that of one line of the font.
std::optional<QString> overflow(const QWidget& widget, const QString& text, int iconWidth, const QRect& box)
{
    const QFontMetrics metrics = widget.fontMetrics();
    const QSize needed = metrics.size(Qt::TextShowMnemonic, text) + QSize(iconWidth, 0);
    if (needed.width() > box.width() + slack && !Eliding::declared(widget)) {
        return QStringLiteral("text needs %1 px of width, its box has %2")
            .arg(needed.width())
            .arg(box.width());
    }
    if (metrics.height() > box.height() + slack) {
        return QStringLiteral("text needs %1 px of height, its box has %2")
            .arg(metrics.height())
            .arg(box.height());
    }
    return std::nullopt;
}

// Adds a gap of 4 px to the icon, so a 16 px icon takes 20 px from the text. No icon takes
// nothing.
int iconWidth(const QIcon& icon, const QSize& size)
{
    return icon.isNull() ? 0 : size.width() + 4;
}

// The text of a push button, check box or radio button against the box its style gives the text.
template <typename Button>
Shown styledButtonFit(const Button& button, QStyle::SubElement contents)
{
    // The option carries the button's present state and icon, so the rectangle is the one the
    // active style would use. It has to hold the icon as well as the text, hence the icon's width
    // passed to `overflow`.
    const QStyleOptionButton option = StyleOption<Button, QStyleOptionButton>::of(button);
    const QRect box = button.style()->subElementRect(contents, &option, &button);
    return {button.text(), overflow(button, button.text(), iconWidth(option.icon, option.iconSize), box)};
}

// Picks the measurement by kind of button, since each has its own style element for its contents.
// Blank text yields nothing to judge.
Shown buttonFit(const QAbstractButton& button)
{
    const QString text = button.text();
    if (text.trimmed().isEmpty()) {
        return {};
    }
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        return styledButtonFit(*push, QStyle::SE_PushButtonContents);
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(&button)) {
        return styledButtonFit(*check, QStyle::SE_CheckBoxContents);
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&button)) {
        return styledButtonFit(*radio, QStyle::SE_RadioButtonContents);
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        // An icon-only tool button may still have a text, but does not draw it.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            return {};
        }
        // Measured as a whole: the size hint covers text, icon and frame together, so it is
        // compared with the button's full width.
        const QSize hint = tool->sizeHint();
        if (hint.width() > tool->width() + slack && !Eliding::declared(*tool)) {
            return {
                text,
                QStringLiteral("button needs %1 px of width, has %2").arg(hint.width()).arg(tool->width())};
        }
        return {text, std::nullopt};
    }
    // For any other kind of button the text is passed on without a measurement; clipping by an
    // ancestor is still found by `faults`.
    return {text, std::nullopt};
}

// Checks what the field displays: its text, or the placeholder while it is empty.
Shown fieldFit(const QLineEdit& field)
{
    const QString text = field.text().isEmpty() ? field.placeholderText() : field.text();
    if (text.isEmpty()) {
        return {};
    }
    const QMargins margins = field.textMargins();
    // The line edit keeps two pixels on each side of its contents.
    const QRect box = field.contentsRect().marginsRemoved(margins).adjusted(2, 0, -2, 0);
    // A typed text scrolls within its field; only the placeholder must fit.
    if (field.text().isEmpty()) {
        // For a placeholder both width and height are tested. Typed text goes on to the height
        // test alone.
        return {text, overflow(field, text, 0, box)};
    }
    if (field.fontMetrics().height() > box.height() + slack) {
        return {text,
                QStringLiteral("text needs %1 px of height, field has %2")
                    .arg(field.fontMetrics().height())
                    .arg(box.height())};
    }
    return {text, std::nullopt};
}

// Tests the current entry only, not the others in the list. An editable combo box shows its text
// through a line edit child, which `faults` visits on its own, so it is passed over here to avoid
// judging it twice.
Shown comboFit(const QComboBox& combo)
{
    const QString text = combo.currentText();
    if (text.isEmpty() || combo.isEditable()) {
        return {};
    }
    const QStyleOptionComboBox option = StyleOption<QComboBox, QStyleOptionComboBox>::of(combo);
    const QRect box =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return {text, overflow(combo, text, iconWidth(option.currentIcon, option.iconSize), box)};
}

// A tab's style option comes from a protected member that takes the tab's index.
struct TabOption : QTabBar
{
    // Reaches the protected member as `StyleOption` does, with the index as an extra argument.
    static QStyleOptionTab of(const QTabBar& bar, int index)
    {
        QStyleOptionTab option;
        (bar.*(&TabOption::initStyleOption))(&option, index);
        return option;
    }
};

// Every name of a tab bar must show whole: a bar that scrolls hides some tabs past its edge or behind its
// scroll buttons, and a tab narrower than its name cuts it.
Shown tabBarFit(const QTabBar& bar)
{
    // The scroll buttons sit at the bar's end, over the tabs there.
    QRect shown = bar.rect();
    // Each visible button pulls the usable right edge to just before itself. In a bar 300 px wide
    // with arrows at x = 260 and 280, the edge ends at 259 in whichever order they are met.
    for (const QToolButton* arrow : bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (arrow->isVisible()) {
            shown.setRight(std::min(shown.right(), arrow->x() - 1));
        }
    }
    // The first tab at fault ends the search, so a bar gives at most one fault however many tabs
    // are hidden.
    for (int index = 0; index < bar.count(); ++index) {
        const QString text = bar.tabText(index);
        if (!shown.contains(bar.tabRect(index))) {
            return {text,
                    QStringLiteral("the bar scrolls its tabs: %1 px of them, %2 px shown")
                        .arg(bar.sizeHint().width())
                        .arg(shown.width())};
        }
        const QStyleOptionTab option = TabOption::of(bar, index);
        const QRect box = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar);
        // The option holds the name as the bar will draw it. A bar that shortens names puts the
        // shortened one there, which would then fit its box and slip past the overflow test below.
        if (option.text != text) {
            return {text, QStringLiteral("the tab shows «%1» of it").arg(option.text)};
        }
        if (std::optional<QString> cut = overflow(bar, text, 0, box)) {
            return {text, cut};
        }
    }
    // A bar whose tabs all fit returns no text, so if an ancestor clips it, the report falls back
    // on its accessible name.
    return {};
}

// Sends a widget to the check for its kind. Any other widget returns nothing here: it can still be
// reported as clipped, and text it paints itself is still measured for contrast.
Shown shownText(const QWidget& widget)
{
    if (const auto* bar = qobject_cast<const QTabBar*>(&widget)) {
        return tabBarFit(*bar);
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return labelFit(*label);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return buttonFit(*button);
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        return fieldFit(*field);
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        return comboFit(*combo);
    }
    return {};
}

/// One piece of text as a widget drew it.
struct Run
{
    // The widget the text was painted on; `faults` uses it to look up the visible rectangle and to
    // group runs.
    const QWidget* widget = nullptr;
    QRect box;  // device pixels, the root's coordinates
    // The pen's colour with its own alpha; the painter's opacity is kept apart, and `measure`
    // multiplies the two.
    QColor color;
    double opacity = 1;
    // The size after the painter's scaling, since that is the size a reader sees.
    double pixelSize = 0;
    bool bold = false;
    QString text;
};

// A paint engine that passes every drawing to a painter on an image, except text, which it notes instead.
// Rendering a widget tree through it gives the pixels behind every text and where each text sits. The base
// class turns integer shapes into the floating-point ones forwarded here.
class TextlessEngine final : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating any of them, so transforms, brushes and
    // opacity arrive in `updateState` as set and can be handed on. `target` is kept by reference
    // and must outlive the engine.
    explicit TextlessEngine(QImage& target)
        : QPaintEngine(AllFeatures)
        , m_target(target)
    {}

    // Not cleared by `begin`, so the texts of every painter opened during one rendering add up
    // here.
    std::vector<Run> runs;

    // Starts each painting session from the default state. The copies kept here must be reset
    // together with the inner painter, or a clip or transform from the previous session would
    // shift the next one's text.
    bool begin(QPaintDevice* device) override
    {
        (void)device;
        m_userClip.reset();
        m_clipEnabled = false;
        m_opacity = 1;
        m_pen = QPen();
        m_transform = QTransform();
        if (!m_painter.begin(&m_target)) {
            return false;
        }
        applyClip();
        return true;
    }

    bool end() override { return m_painter.end(); }

    Type type() const override { return User; }

    // Copies to the inner painter just the parts of the state that changed. The transform comes
    // first because the clip further down is mapped through it.
    void updateState(const QPaintEngineState& current) override
    {
        const DirtyFlags flags = current.state();
        if (flags & DirtyTransform) {
            m_transform = current.transform();
            m_painter.setTransform(m_transform);
        }
        if (flags & DirtyPen) {
            m_pen = current.pen();
            m_painter.setPen(m_pen);
        }
        if (flags & DirtyBrush) {
            m_painter.setBrush(current.brush());
        }
        if (flags & DirtyBrushOrigin) {
            m_painter.setBrushOrigin(current.brushOrigin());
        }
        if (flags & DirtyBackground) {
            m_painter.setBackground(current.backgroundBrush());
        }
        if (flags & DirtyBackgroundMode) {
            m_painter.setBackgroundMode(current.backgroundMode());
        }
        if (flags & DirtyFont) {
            m_painter.setFont(current.font());
        }
        if (flags & DirtyHints) {
            m_painter.setRenderHints(current.renderHints());
        }
        if (flags & DirtyCompositionMode) {
            m_painter.setCompositionMode(current.compositionMode());
        }
        if (flags & DirtyOpacity) {
            m_opacity = current.opacity();
            m_painter.setOpacity(m_opacity);
        }
        bool clipChanged = false;
        if (flags & (DirtyClipRegion | DirtyClipPath)) {
            QPainterPath clip;
            if (flags & DirtyClipPath) {
                clip = current.clipPath();
            } else {
                clip.addRegion(current.clipRegion());
            }
            // The clip arrives in the coordinates current when it was set. Storing it in device
            // pixels fixes it in place: a clip of 50×20 at the origin under a shift of (100, 30)
            // stays at (100, 30) even if the transform changes later.
            clip = m_transform.map(clip);
            switch (current.clipOperation()) {
            case Qt::NoClip:
                m_userClip.reset();
                break;
            case Qt::ReplaceClip:
                m_userClip = clip;
                break;
            case Qt::IntersectClip:
                // With no clip set before, intersecting amounts to setting this one.
                m_userClip = m_userClip ? m_userClip->intersected(clip) : clip;
                break;
            }
            m_clipEnabled = current.clipOperation() != Qt::NoClip;
            clipChanged = true;
        }
        // Switching clipping off leaves the stored clip alone, so switching it on again brings the
        // same clip back.
        if (flags & DirtyClipEnabled) {
            m_clipEnabled = current.isClipEnabled();
            clipChanged = true;
        }
        if (clipChanged) {
            applyClip();
        }
    }

    // Like all the drawing functions below, this one refreshes the clip before forwarding;
    // otherwise a child's drawing could spill outside its area and change the background measured
    // behind another text.
    void drawRects(const QRectF* rects, int count) override
    {
        syncClip();
        m_painter.drawRects(rects, count);
    }

    void drawLines(const QLineF* lines, int count) override
    {
        syncClip();
        m_painter.drawLines(lines, count);
    }

    void drawEllipse(const QRectF& rect) override
    {
        syncClip();
        m_painter.drawEllipse(rect);
    }

    void drawPath(const QPainterPath& path) override
    {
        syncClip();
        m_painter.drawPath(path);
    }

    void drawPoints(const QPointF* points, int count) override
    {
        syncClip();
        m_painter.drawPoints(points, count);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        syncClip();
        // The mode carries the fill rule, or for a polyline that the shape is open and unfilled;
        // losing it would paint different pixels behind the text.
        switch (mode) {
        case PolylineMode:
            m_painter.drawPolyline(points, count);
            break;
        case ConvexMode:
            m_painter.drawConvexPolygon(points, count);
            break;
        case OddEvenMode:
            m_painter.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
            m_painter.drawPolygon(points, count, Qt::WindingFill);
            break;
        }
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        syncClip();
        m_painter.drawPixmap(rect, pixmap, source);
    }

    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        syncClip();
        m_painter.drawTiledPixmap(rect, pixmap, offset);
    }

    void drawImage(const QRectF& rect,
                   const QImage& image,
                   const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        syncClip();
        m_painter.drawImage(rect, image, source, flags);
    }

    // Draws nothing, which is what keeps the image free of text, and notes where and how the text
    // would have appeared.
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QPainter* outer = painter();
        const QPaintDevice* device = outer != nullptr ? outer->device() : nullptr;
        // Text painted on something other than a widget, such as a pixmap, has no widget to
        // report. The check also makes the cast to QWidget below valid.
        if (device == nullptr || device->devType() != QInternal::Widget) {
            return;
        }
        // The point lies on the baseline, so the box starts one ascent above it: a baseline at y =
        // 20 with ascent 12 and descent 4 gives a box from 8, 16 px high.
        const QRectF logical(
            point.x(), point.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        QRectF box = m_transform.mapRect(logical);
        // Both are in device pixels by now. The clip's bounding box suffices, as a run is a
        // rectangle; `faults` later narrows it to the widget's visible part.
        if (m_clipEnabled && m_userClip) {
            box &= m_userClip->boundingRect();
        }
        const QFont font = item.font();
        // The root of the determinant is the mean scale of the transform: doubling both axes gives
        // a determinant of 4 and a scale of 2, while a rotation gives 1.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        // A font set in points has no pixel size (Qt gives -1), so it is converted through the
        // resolution: 12 pt at 96 dpi is 16 px.
        const double size =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_target.logicalDpiY() / 72.0;
        runs.push_back({static_cast<const QWidget*>(device),
                        box.toAlignedRect(),
                        m_pen.color(),
                        m_opacity,
                        size * scale,
                        font.weight() >= QFont::DemiBold,
                        item.text()});
    }

private:
    // Children painted with the parent's painter get their own system clip without a new `begin`: it is
    // picked up before anything is drawn.
    void syncClip()
    {
        if (systemClip() != m_appliedSystemClip) {
            applyClip();
        }
    }

    // Combines the system clip, which confines a widget to its area, with the painter's own. An
    // empty system clip means no limit.
    void applyClip()
    {
        m_appliedSystemClip = systemClip();
        std::optional<QPainterPath> clip;
        if (!systemClip().isEmpty()) {
            QPainterPath system;
            system.addRegion(systemClip());
            clip = system;
        }
        if (m_clipEnabled && m_userClip) {
            clip = clip ? clip->intersected(*m_userClip) : *m_userClip;
        }
        // Both clips are in device pixels, so the transform is lifted while they are set;
        // otherwise it would be applied to them a second time. It is put back afterwards for the
        // drawing that follows.
        m_painter.resetTransform();
        if (clip) {
            m_painter.setClipPath(*clip);
        } else {
            // Needed to drop the clip of an earlier call, which the inner painter would otherwise
            // keep.
            m_painter.setClipping(false);
        }
        m_painter.setTransform(m_transform);
    }

    QImage& m_target;
    QPainter m_painter;
    QTransform m_transform;
    // Kept for its colour, which is the text's colour.
    QPen m_pen;
    double m_opacity = 1;
    // In device pixels, and kept while clipping is switched off.
    std::optional<QPainterPath> m_userClip;
    bool m_clipEnabled = false;
    // The system clip last passed to the inner painter, which `syncClip` compares with the current
    // one.
    QRegion m_appliedSystemClip;
};

// A paint device to render a widget tree into, giving a picture without text and the list of texts
// left out. It takes its size from the caller but its resolution from the widget it imitates, so
// that fonts measure as they do on screen. That widget must outlive it.
class TextlessDevice final : public QPaintDevice
{
public:
    TextlessDevice(const QSize& size, const QPaintDevice& like)
        : m_image(size, QImage::Format_ARGB32_Premultiplied)
        , m_like(like)
        , m_engine(m_image)
    {
        m_image.fill(Qt::transparent);
        // Converts dots per inch to dots per metre: 96 dpi becomes 3780. The engine reads this
        // resolution back when it converts point sizes.
        m_image.setDotsPerMeterX(qRound(like.logicalDpiX() / 0.0254));
        m_image.setDotsPerMeterY(qRound(like.logicalDpiY() / 0.0254));
    }

    // Qt declares this function const yet paints through a mutable engine, hence the cast. Every
    // painter opened on the device gets this same engine, so all runs end up in one list.
    QPaintEngine* paintEngine() const override { return const_cast<TextlessEngine*>(&m_engine); }

    const QImage& image() const { return m_image; }

    const std::vector<Run>& runs() const { return m_engine.runs; }

protected:
    // Answers Qt's questions about the device. The pixel ratio is fixed at 1, so one image pixel
    // is one unit of the root's coordinates, and `faults` can intersect text boxes with widget
    // rectangles directly, whatever the screen's scaling.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_image.width();
        case PdmHeight:
            return m_image.height();
        case PdmWidthMM:
            // Millimetres follow from pixels and resolution: 960 px at 96 dpi is 254 mm.
            return qRound(m_image.width() * 25.4 / m_like.logicalDpiX());
        case PdmHeightMM:
            return qRound(m_image.height() * 25.4 / m_like.logicalDpiY());
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_like.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_like.logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // This metric is expected multiplied by Qt's fixed scale, so the bare scale stands for
            // a ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Declared before the engine, which takes a reference to it in the constructor.
    QImage m_image;
    const QPaintDevice& m_like;
    TextlessEngine m_engine;
};

// Relative luminance from 0 for black to 1 for white; alpha is ignored. The channels are made
// linear through a table built on first use, as this runs twice for every pixel behind a text and
// a power each time would be slow.
double luminance(QRgb rgb)
{
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            table[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    return 0.2126 * linear[static_cast<std::size_t>(qRed(rgb))]
           + 0.7152 * linear[static_cast<std::size_t>(qGreen(rgb))]
           + 0.0722 * linear[static_cast<std::size_t>(qBlue(rgb))];
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The opaque colour seen when `over` covers `under` with the given alpha; the alpha stored in
// `over` itself is not used. Black at 0.5 over white gives 128 in each channel.
QRgb blend(const QColor& over, double alpha, QRgb under)
{
    const auto mix = [alpha](int top, int bottom) {
        return static_cast<int>(std::lround(top * alpha + bottom * (1 - alpha)));
    };
    return qRgb(
        mix(over.red(), qRed(under)), mix(over.green(), qGreen(under)), mix(over.blue(), qBlue(under)));
}

struct Contrast
{
    // The ratio compared with the required contrast.
    double ratio = 0;
    // The background pixel at which that ratio was found, for the report.
    QRgb under = 0;
};

// The contrast that all but the tolerated share of the box's pixels reach, and the background colour there.
std::optional<Contrast> measure(const Run& run, const QImage& background, const QRect& box)
{
    // See-through text is judged by the colour it takes on over each pixel, not by its pen colour,
    // so faint text scores low even when the pen is black.
    const double alpha = run.color.alphaF() * run.opacity;
    std::vector<std::pair<double, QRgb>> pixels;
    pixels.reserve(static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height()));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // Reads pixels as 32-bit values, so the background must be in such a format, and `box`
        // must lie within it. `textlessPicture` provides the first, the intersection in `faults`
        // the second.
        const auto* line = reinterpret_cast<const QRgb*>(background.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb under = line[x];
            pixels.emplace_back(contrast(blend(run.color, alpha, under), under), under);
        }
    }
    // An empty box means that nothing of the text is on screen, so there is nothing to judge.
    if (pixels.empty()) {
        return std::nullopt;
    }
    std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // With 101 pixels sorted from worst to best, the index is 10: the ten worst are passed over
    // and the eleventh decides. A box of a few pixels gives index 0, its worst pixel.
    const auto at = static_cast<std::size_t>(static_cast<double>(pixels.size() - 1) * tolerated);
    return Contrast{pixels[at].first, pixels[at].second};
}

// Renders `root` without its text, fills `runs` with the texts held back, and returns an opaque
// 32-bit image of the root's size.
QImage textlessPicture(QWidget& root, std::vector<Run>& runs)
{
    // Effects paint their widget through a picture of its own, out of the engine's sight.
    std::vector<QGraphicsEffect*> effects;
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        // Only effects found enabled are switched off and remembered, so that one the page keeps
        // disabled is not switched on afterwards.
        if (QGraphicsEffect* effect = widget->graphicsEffect(); effect != nullptr && effect->isEnabled()) {
            effect->setEnabled(false);
            effects.push_back(effect);
        }
    }
    TextlessDevice device(root.size(), root);
    root.render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // Must happen before returning: the page goes on living, and `readsCleanly` takes its
    // screenshot after this.
    for (QGraphicsEffect* effect : effects) {
        effect->setEnabled(true);
    }
    runs = device.runs();
    // Text over a see-through window is read against the desktop behind it; take black for that.
    QImage opaque(device.image().size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, device.image());
    return opaque;
}

}  // namespace

namespace ReadableText {

// Returns the cut texts first, then the unreadable ones; an empty list means that nothing was
// found. A widget can appear once in each part. The root must be shown, since sizes and visibility
// mean little before that.
std::vector<Fault> faults(QWidget& root)
{
    // Layout changes wait in the event queue. Delivering them now makes the sizes read below those
    // the page settles on, not those from before its last change.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<Fault> found;
    // A hidden root would have no visible text and so pass every check; it is reported as a fault
    // instead.
    if (!root.isVisible()) {
        found.push_back({Fault::Kind::cut, pathOf(&root, &root), QString(), QStringLiteral("not shown")});
        return found;
    }
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    // Holds the widgets with some part on screen, and links the two passes: text of a widget that
    // is absent here is not judged for contrast.
    std::map<const QWidget*, QRect> shownRects;
    for (QWidget* widget : widgets) {
        if ((!widget->isVisibleTo(&root) && widget != &root) || inOtherWindow(widget, &root)) {
            continue;
        }
        const Visible visible = visibleRect(widget, &root);
        // What a person misses is what the innermost widgets show: a container cut only in its margins
        // hides nothing, and one cut across its content has its children told.
        const bool cut = visible.clippedBy != nullptr && !widget->size().isEmpty() && !holdsVisible(*widget);
        // A widget with nothing on screen is not measured. It may still be reported as cut if an
        // ancestor hides it for good, whereas one merely scrolled away is not.
        const Shown shown = visible.rect.isEmpty() ? Shown{} : shownText(*widget);
        if (!visible.rect.isEmpty()) {
            shownRects[widget] = visible.rect;
        }
        // A text too big for its own widget takes precedence over clipping, so one widget does not
        // give two faults of this kind.
        if (shown.cut) {
            found.push_back({Fault::Kind::cut, pathOf(widget, &root), shown.text, *shown.cut});
        } else if (cut) {
            // A clipped picture or icon has no text, so its accessible name tells the reader of
            // the report what it is.
            const QString text = shown.text.isEmpty() ? widget->accessibleName() : shown.text;
            found.push_back({Fault::Kind::cut,
                             pathOf(widget, &root),
                             text,
                             QStringLiteral("%1 shows %2 of its %3")
                                 .arg(pathOf(visible.clippedBy, &root),
                                      sizeText(visible.rect.size()),
                                      sizeText(widget->size()))});
        }
    }

    std::vector<Run> runs;
    const QImage background = textlessPicture(root, runs);
    // One fault per widget: its worst text.
    std::map<const QWidget*, std::pair<Run, Contrast>> worst;
    for (const Run& run : runs) {
        const auto shown = shownRects.find(run.widget);
        // Skips widgets that the first pass left out, disabled ones, whose text may be pale, and
        // blank runs.
        if (shown == shownRects.end() || !run.widget->isEnabled() || run.text.trimmed().isEmpty()) {
            continue;
        }
        // Limits the run to what is really on screen, and to the image's bounds, which `measure`
        // relies on.
        const QRect box = run.box & shown->second & background.rect();
        const std::optional<Contrast> measured = measure(run, background, box);
        if (!measured) {
            continue;
        }
        // A text of 20 px needs 4.5 in regular weight but only 3 in bold, because bold counts as
        // large from 18.66 px.
        const bool large = run.pixelSize >= 24 || (run.bold && run.pixelSize >= 18.66);
        if (measured->ratio >= (large ? largeContrast : normalContrast)) {
            continue;
        }
        const auto previous = worst.find(run.widget);
        // A later run replaces the one kept only if it is strictly worse; on a tie the first drawn
        // stays.
        if (previous == worst.end() || measured->ratio < previous->second.second.ratio) {
            worst[run.widget] = {run, *measured};
        }
    }
    // The map is ordered by widget address, so the order of these faults may differ from one run
    // to the next.
    for (const auto& [widget, entry] : worst) {
        const auto& [run, measured] = entry;
        const bool large = run.pixelSize >= 24 || (run.bold && run.pixelSize >= 18.66);
        QColor text = run.color;
        // Used for the percentage in the message: a pen alpha of 0.8 under an opacity of 0.5 is
        // reported as 40 %.
        text.setAlphaF(static_cast<float>(run.color.alphaF() * run.opacity));
        found.push_back({Fault::Kind::unreadable,
                         pathOf(widget, &root),
                         run.text,
                         QStringLiteral("contrast %1:1, needs %2:1 (%3 px%4 text %5 at %6 % over %7)")
                             .arg(measured.ratio, 0, 'f', 2)
                             .arg(large ? largeContrast : normalContrast, 0, 'f', 1)
                             .arg(run.pixelSize, 0, 'f', 1)
                             .arg(run.bold ? QStringLiteral(" bold") : QString())
                             .arg(run.color.name(QColor::HexRgb))
                             .arg(qRound(text.alphaF() * 100))
                             .arg(QColor(measured.under).name(QColor::HexRgb))});
    }
    return found;
}

// Gives one line per fault, and an empty string for none.
QString describe(const std::vector<Fault>& faults)
{
    QStringList lines;
    for (const Fault& fault : faults) {
        // All four values go in through a single `arg` call, so a `%1` within a widget's text is
        // not taken for a placeholder. `simplified` folds line breaks in the text, which keeps
        // each fault on its own line.
        lines << QStringLiteral("%1 %2 «%3»: %4")
                     .arg(fault.kind == Fault::Kind::cut ? QStringLiteral("cut")
                                                         : QStringLiteral("unreadable"),
                          fault.path,
                          fault.text.simplified(),
                          fault.measure);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace ReadableText

::testing::AssertionResult readsCleanly(QWidget& root, const QString& screenshot)
{
    // Measured before the picture is taken. The picture is saved whether or not there are faults,
    // so passing pages can be looked at too; an empty name skips it.
    const std::vector<ReadableText::Fault> found = ReadableText::faults(root);
    QString saved;
    if (!screenshot.isEmpty()) {
        const QString file = QStringLiteral("%1/%2.png").arg(screenshotFolder(), screenshot);
        // A name may hold a subfolder ("today/0-light"), which a fresh build folder does not have yet.
        QDir().mkpath(QFileInfo(file).path());
        // Qt's quality 80 is zlib's fastest level: the same pixels in half the time of the default level,
        // whose compression took a large share of the view tests' time.
        constexpr int fastPngQuality = 80;
        // `grab` paints the page in full, with its text and effects. A picture that cannot be
        // written fails the assertion even when every text reads well, and the message then speaks
        // of the file alone.
        if (!root.grab().toImage().save(file, "PNG", fastPngQuality)) {
            return ::testing::AssertionFailure() << "cannot write " << file.toStdString();
        }
        // Appears only in the failure message, to lead from a fault to its picture.
        saved = QStringLiteral("\n(picture: %1)").arg(file);
    }
    if (found.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << found.size() << " text(s) cut or unreadable:\n"
           << ReadableText::describe(found).toStdString() << saved.toStdString();
}
