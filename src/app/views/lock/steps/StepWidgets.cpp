/*
 * Gives the lock's step widgets their shared colours, keyboard shortcuts and painted controls.
 * Colours are derived rather than fixed: a ColorFollower attached to a widget recomputes one
 * palette role from the parent's palette when the widget changes parent or its palette changes.
 * The shortcut helpers press a given button through click(), so the button's own connections do
 * the work. The two painted classes read their palette at each paint, and StepFieldFrame learns
 * about focus from the events of the fields it watches.
 */
#include "app/views/lock/steps/StepWidgets.h"

#include <algorithm>
#include <functional>

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/LockViewKit.h"

namespace StepWidgets {

// Only the opacity is fixed; the hue comes from the palette, so the result turns light or dark
// with the surface's text colour.
QColor secondary(const QPalette& colors)
{
    QColor color = colors.color(QPalette::WindowText);
    color.setAlphaF(LockViewKit::secondaryAlpha);
    return color;
}

namespace {

/// Derives a colour of a widget from its parent's palette, so a widget built before it joins the lock's dark
/// or light surface still reads on it.
class ColorFollower final : public QObject
{
public:
    using Derive = std::function<QColor(const QPalette& parent)>;

    // The widget becomes the QObject parent, so the follower lives as long as the widget and
    // m_widget needs no null check. Calling apply() at once sets the colour before any event
    // arrives.
    ColorFollower(QWidget* widget, QPalette::ColorRole role, Derive derive)
        : QObject(widget)
        , m_widget(widget)
        , m_role(role)
        , m_derive(std::move(derive))
    {
        widget->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget
            && (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)) {
            apply();
        }
        // False lets the event continue to the widget: the follower observes and never consumes.
        return false;
    }

private:
    void apply()
    {
        const QWidget* source = m_widget->parentWidget();
        // A widget without a parent yet is coloured from a default palette, then corrected by
        // ParentChange when it is placed.
        const QColor wanted = m_derive(source ? source->palette() : QPalette());
        // setPalette() below sends a PaletteChange that comes back here through the filter;
        // finding the wanted colour already set ends that loop.
        if (m_widget->palette().color(m_role) == wanted) {
            return;
        }
        // Working on a copy of the widget's palette keeps its other roles; setColor() without a
        // group covers active, inactive and disabled alike.
        QPalette colors = m_widget->palette();
        colors.setColor(m_role, wanted);
        m_widget->setPalette(colors);
    }

    QWidget* m_widget;
    QPalette::ColorRole m_role;
    Derive m_derive;
};

}  // namespace

void followSecondary(QWidget* widget, QPalette::ColorRole role)
{
    // The pointer is not kept because the follower belongs to the widget and is deleted with it.
    new ColorFollower(widget, role, &secondary);
}

void followTint(QWidget* widget, const QColor& tint)
{
    // The tint is captured by value, since the caller's reference may be gone by the time the
    // palette next changes.
    new ColorFollower(widget, QPalette::WindowText, [tint](const QPalette& parent) {
        return LockViewKit::towards(tint, parent.color(QPalette::WindowText));
    });
}

QLabel* secondaryLabel(const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Without this, QLabel would detect markup in the text and render it instead of showing it as
    // written.
    label->setTextFormat(Qt::PlainText);
    followSecondary(label, QPalette::WindowText);
    // Zero or less leaves the font alone; setPixelSize() needs a positive value.
    if (pixelSize > 0) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
    }
    return label;
}

QString accessibleTitle(const QString& title)
{
    QString plain = title;
    // "Valider  Ctrl+↩" loses its hint here, and trimmed() then drops the two spaces left behind,
    // giving "Valider".
    plain.remove(QStringLiteral("Ctrl+↩"));
    plain.remove(QStringLiteral("⌘↩"));
    return plain.trimmed();
}

void addDefaultAction(QWidget* owner, QPushButton* button, const LockModel& model)
{
    // Qt gives the main Return key and the keypad's Enter separate codes, so each needs its own
    // shortcut.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), owner);
        shortcut->setContext(Qt::WindowShortcut);
        // A disabled shortcut lets the key through to the field that has it.
        const auto follow = [shortcut, &model] {
            // The resume choice blocks the keys as well; they work again only when all three are
            // gone.
            shortcut->setEnabled(!model.showEmergency() && !model.askPassword() && !model.resumeChoice());
        };
        // Sets the state for the present; the signals below report only later changes.
        follow();
        // The shortcut is the receiver of these connections, so they end with it and the lambda
        // never uses a deleted shortcut.
        QObject::connect(&model, &LockModel::showEmergencyChanged, shortcut, follow);
        QObject::connect(&model, &LockModel::askPasswordChanged, shortcut, follow);
        QObject::connect(&model, &LockModel::resumeChoiceChanged, shortcut, follow);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            // The shortcut covers the whole window and click() also works on a hidden button,
            // hence the check on visibility.
            if (button->isEnabled() && button->isVisible()) {
                button->click();
            }
        });
    }
}

void addCommandReturn(QWidget* owner, QPushButton* button)
{
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), owner);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            // The enabled state is the only gate, so a body holds back submission by disabling its
            // button, as WriteBody does below the word minimum.
            if (button->isEnabled()) {
                button->click();
            }
        });
    }
}

void focusUnlessHidden(QWidget* field)
{
    // isVisibleTo() asks whether something between the field and its window is hidden, so the
    // answer holds even before the window itself is on screen; isVisible() would be false then.
    if (field->isVisibleTo(field->window())) {
        field->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace StepWidgets

StepActionButton::StepActionButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setAccessibleName(StepWidgets::accessibleTitle(title));
    setMinimumWidth(120);
    setMinimumHeight(34);
    // Makes Qt repaint when the pointer enters or leaves, which paintEvent() needs because its
    // fill depends on underMouse().
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    // Return reaches the button through the lock's own shortcut, which knows when Return belongs elsewhere.
    setAutoDefault(false);
}

namespace {

/// The space the action buttons keep on each side of their title.
constexpr int stepActionPadding = 14;

}  // namespace

QSize StepActionButton::sizeHint() const
{
    // The style's height is kept and only the width may grow: a title 100 pixels wide needs 100 +
    // 28 + 1 = 129, which replaces a style hint of 110.
    QSize hint = QPushButton::sizeHint();
    // One pixel more: the advance is rounded, the drawn text is not.
    hint.setWidth(
        std::max(hint.width(), fontMetrics().horizontalAdvance(text()) + 2 * stepActionPadding + 1));
    return hint;
}

QSize StepActionButton::minimumSizeHint() const
{
    // The same size as the hint, so a layout does not squeeze the button below its title.
    return sizeHint();
}

void StepActionButton::paintEvent(QPaintEvent*)
{
    // Drawn in the card's own text colour over a faint fill of it, as the lock's other buttons: the
    // desktop's button is light whatever the card behind it, and the lock's white text vanished on it.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::ButtonText);
    QColor fill = ink;
    // Pressed comes before hovered, and hovering counts only while the button is enabled.
    fill.setAlphaF(isDown() ? 0.30F : (underMouse() && isEnabled() ? 0.22F : 0.14F));
    QColor edge = ink;
    edge.setAlphaF(0.30F);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // A one-pixel pen is centred on its path, so half a pixel of inset keeps the edge inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QColor text = ink;
    if (!isEnabled()) {
        text.setAlphaF(0.45F);
    }
    painter.setPen(text);
    painter.drawText(rect().adjusted(stepActionPadding, 0, -stepActionPadding, 0),
                     Qt::AlignCenter | Qt::TextSingleLine,
                     this->text());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

StepFieldFrame::StepFieldFrame(QColor accent, qreal radius, bool increasedContrast, QWidget* parent)
    : QWidget(parent)
    , m_accent(std::move(accent))
    , m_radius(radius)
    , m_increasedContrast(increasedContrast)
{}

void StepFieldFrame::watch(QWidget* field)
{
    // The frame only listens and does not take ownership. There is one focus flag, so with several
    // watched fields the latest focus event decides.
    field->installEventFilter(this);
}

bool StepFieldFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    // The base implementation lets the event through, so the field still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

void StepFieldFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border and the focus ring use this same box; the one-pixel inset leaves room for half of
    // the ring's two-pixel pen.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.065F);
    painter.setBrush(fill);
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    painter.setPen(QPen(FilmTheme::resolvedColor(m_increasedContrast ? FilmTone::primary : FilmTone::border,
                                                 appearance,
                                                 m_increasedContrast),
                        m_increasedContrast ? 1.5 : 1));
    painter.drawRoundedRect(box, m_radius, m_radius);
    if (m_focused) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_accent, 2));
        painter.drawRoundedRect(box, m_radius, m_radius);
    }
}
