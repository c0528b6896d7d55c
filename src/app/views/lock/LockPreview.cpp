#include "app/views/lock/LockPreview.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/lock/ScaledLockScreen.h"
#include "core/store/Store.h"
#include "platform/AccessibilityPrefs.h"
#include "platform/Clock.h"

LockPreview::LockPreview(Clock& clock,
                         const QTimeZone& zone,
                         const StepPalette& palette,
                         LockViewEnvironment environment,
                         Inputs initial,
                         QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_zone(zone)
    , m_palette(palette)
    , m_environment(std::move(environment))
    , m_model(clock, zone, QString())
    , m_pictures(&LockPictures::forPreviews())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_environment.clock = &m_clock;
    // Nothing the miniature shows answers: no control sends anywhere.
    m_environment.actions = nullptr;
    m_environment.recoveryPreview = nullptr;
    m_environment.pieces = lockScreenPieces(m_model, nullptr, [this] {
        const AccessibilityPrefs* prefs = m_environment.prefs;
        return StepAreaContext{m_clock,
                               m_zone,
                               m_palette,
                               prefs != nullptr && prefs->reduceMotion(),
                               prefs != nullptr && prefs->increasedContrast()};
    });
    m_model.setIsPreview(true);
    m_model.setIsTest(true);
    // Never a lock window on show: an animated backdrop stands still, with no timer, as a still does.
    m_model.setVisible(false);
    setInputs(std::move(initial));
}

LockPreview::~LockPreview()
{
    // The lock screen refers to the model, which goes before the children do. The pointer is cleared first:
    // the event filter sees the screen's viewport go while the screen is half destroyed.
    delete std::exchange(m_screen, nullptr);
}

LockPreview* LockPreview::forPage(PageContext& context, QWidget* parent)
{
    const Config& config = context.store.config();
    const StepPalette palette = StepColours::shown(config);
    LockViewEnvironment environment;
    environment.prefs = context.accessibility;
    environment.accent = config.accent;
    environment.locale = context.locale();
    environment.desktopPicture = context.desktopPicture;
    Inputs initial;
    initial.directory = context.store.directory();
    return new LockPreview(context.clock, context.homeZone, palette, environment, std::move(initial), parent);
}

void LockPreview::setInputs(Inputs inputs)
{
    const bool newFolder = m_screen != nullptr && inputs.directory != m_inputs.directory;
    m_inputs = std::move(inputs);
    std::vector<Step> steps = m_inputs.steps;
    if (steps.empty()) {
        steps.push_back(Step::defaultWrite());
    }
    // A fresh start each time, as if the model were new: first step, nothing done, nothing typed.
    m_model.setCelebrating(false);
    m_model.setIndex(0);
    m_model.setCompleted(0);
    m_model.setDoneIDs({});
    m_model.setText(QString());
    m_model.setLines({});
    m_model.setChecked({});
    m_model.setMessage(std::nullopt);
    m_model.setTimerEnd(std::nullopt);
    m_model.setRequired(static_cast<int>(steps.size()));
    m_model.setSteps(std::move(steps));
    m_model.setLook(m_inputs.look);
    m_model.setScheme(m_inputs.look.background == u"light" ? LockModel::ColorScheme::light
                                                           : LockModel::ColorScheme::dark);
    m_model.setWhy(m_inputs.whyText);
    m_model.setStreak(m_inputs.streak);
    m_model.setNextRituals(m_inputs.next);
    if (newFolder) {
        rebuildScreen();
    }
    redraw();
}

ScaledLockScreen& LockPreview::screen()
{
    if (m_screen == nullptr) {
        rebuildScreen();
    }
    return *m_screen;
}

void LockPreview::rebuildScreen()
{
    delete std::exchange(m_screen, nullptr);
    const auto pictures = LockScreenView::Pictures::forPreview(
        m_pictures, m_environment.desktopPicture, m_inputs.directory, pictureLimit);
    m_screen = new ScaledLockScreen(m_model, pictures, m_environment, canvas, false, this);
    m_screen->setGeometry(rect());
    m_screen->viewport()->installEventFilter(this);
    redraw();
}

void LockPreview::redraw()
{
    m_stillCurrent = false;
    if (m_screen != nullptr) {
        m_screen->show();
    }
    update();
}

bool LockPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Once the lock screen has drawn, what it drew is kept, on the next turn, after the drawing is done.
    if (m_screen != nullptr && watched == m_screen->viewport() && event->type() == QEvent::Paint
        && !m_capturePending) {
        m_capturePending = true;
        QMetaObject::invokeMethod(this, &LockPreview::capture, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void LockPreview::capture()
{
    m_capturePending = false;
    if (m_screen == nullptr || m_stillCurrent || !m_screen->isVisible()) {
        return;
    }
    m_still = m_screen->grab().toImage();
    m_stillCurrent = true;
    // A picture still loading is drawn again once it is there.
    for (const std::shared_ptr<LockImage>& picture : pictures()) {
        if (!picture->settled()) {
            connect(picture.get(), &LockImage::changed, this, &LockPreview::redraw, Qt::UniqueConnection);
        }
    }
    // Hidden, the lock screen neither ticks nor is drawn again with every repaint of the page.
    m_screen->hide();
    update();
}

QImage LockPreview::drawnAt(QSize size, qreal ratio)
{
    ScaledLockScreen& lock = screen();
    // Out of sight, the reduced lock screen keeps the size it is given: its host takes it too, or a drawing
    // would adjust the host to its own size hint.
    resize(size);
    lock.setGeometry(QRect(QPoint(), size));
    // What the new inputs asked of the lock screen is done before the drawing, as a paint on screen would
    // find it: the pieces just made are shown, which asks their parents to lay them out, which a pass
    // after does.
    QWidget& content = lock.screen();
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(&content, 0);
        for (QWidget* child : content.findChildren<QWidget*>()) {
            QCoreApplication::sendPostedEvents(child, 0);
        }
    }
    QImage still((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    still.setDevicePixelRatio(ratio);
    still.fill(Qt::transparent);
    // The widget drawing, not the view's drawing of its scene, which knows nothing of the frame.
    lock.QWidget::render(&still, QPoint(), QRegion(), QWidget::DrawChildren);
    // The corners outside the rounded frame are left to what lies behind the still.
    QPainter painter(&still);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
    QPainterPath rounded;
    rounded.addRoundedRect(
        QRectF(QPointF(0, 0), QSizeF(size)), ScaledLockScreen::cornerRadius, ScaledLockScreen::cornerRadius);
    painter.fillPath(outside.subtracted(rounded), Qt::black);
    return still;
}

std::vector<std::shared_ptr<LockImage>> LockPreview::pictures()
{
    return screen().screen().backdrop()->state().drawnPictures();
}

int LockPreview::canvasHeightForWidth(int width)
{
    return qRound(static_cast<double>(width) * canvas.height() / canvas.width());
}

void LockPreview::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (m_stillCurrent) {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), m_still);
        return;
    }
    // Drawn on screen for the first time: the lock screen is made on the next turn, never inside a paint.
    if (m_screen == nullptr) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Only while still shown: a page turned meanwhile needs no lock screen here.
                if (m_screen == nullptr && isVisible()) {
                    rebuildScreen();
                }
            },
            Qt::QueuedConnection);
    }
}

int LockPreview::heightForWidth(int width) const
{
    // A layout that aligns the miniature asks with the whole width it has, not the width it will give.
    return canvasHeightForWidth(std::min(width, maximumWidth()));
}

QSize LockPreview::sizeHint() const
{
    return {320, heightForWidth(320)};
}

void LockPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_screen != nullptr) {
        m_screen->setGeometry(rect());
    }
    if (event->oldSize() != event->size()) {
        redraw();
    }
}
