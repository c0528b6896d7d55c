#include "app/views/lock/LockMiniatures.h"

#include <algorithm>
#include <chrono>

#include <QPainter>
#include <QTimer>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/lock/LockImage.h"
#include "core/store/Store.h"
#include "platform/AccessibilityPrefs.h"

LockMiniature::LockMiniature(LockMiniatures& drawer, QWidget* parent)
    : QWidget(parent)
    , m_drawer(&drawer)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A picture of the lock, not controls: assistive technologies pass over it.
    setAccessibleName(QString());
    drawer.add(*this);
}

LockMiniature::~LockMiniature()
{
    if (m_drawer != nullptr) {
        m_drawer->remove(*this);
    }
}

void LockMiniature::setInputs(LockPreview::Inputs inputs)
{
    if (inputs == m_inputs) {
        return;
    }
    m_inputs = std::move(inputs);
    redraw();
}

void LockMiniature::redraw()
{
    m_stillCurrent = false;
    update();
}

bool LockMiniature::current() const
{
    return m_stillCurrent && m_drawer != nullptr && m_colours == m_drawer->coloursDrawn()
           && m_still.size() == (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void LockMiniature::take(QImage still, std::vector<std::shared_ptr<LockImage>> pictures, int colours)
{
    m_still = std::move(still);
    m_stillCurrent = true;
    m_colours = colours;
    for (const std::shared_ptr<LockImage>& shown : m_pictures) {
        disconnect(shown.get(), nullptr, this, nullptr);
    }
    m_pictures = std::move(pictures);
    // A picture still loading is drawn again once it is there.
    for (const std::shared_ptr<LockImage>& picture : m_pictures) {
        if (!picture->settled()) {
            connect(picture.get(), &LockImage::changed, this, &LockMiniature::redraw, Qt::UniqueConnection);
        }
    }
    update();
}

void LockMiniature::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (m_drawer != nullptr) {
        m_drawer->follow();
    }
    if (!m_still.isNull()) {
        // The last still, stretched while another size is being drawn.
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), m_still);
    }
    if (!current() && m_drawer != nullptr) {
        m_drawer->request(*this);
    }
}

int LockMiniature::heightForWidth(int width) const
{
    return LockPreview::canvasHeightForWidth(std::min(width, maximumWidth()));
}

QSize LockMiniature::sizeHint() const
{
    return {320, heightForWidth(320)};
}

LockMiniatures::LockMiniatures(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_colours(colours())
    , m_turn(new QTimer(this))
{
    // A timer, not a posted call: the events that came meanwhile, a click or a scroll, go first.
    m_turn->setSingleShot(true);
    m_turn->setInterval(0);
    connect(m_turn, &QTimer::timeout, this, [this] { drawPending(std::chrono::steady_clock::now() + turn); });
}

LockMiniatures::~LockMiniatures() = default;

LockMiniatures::Colours LockMiniatures::colours() const
{
    const Config& config = m_context.store.config();
    const AccessibilityPrefs* prefs = m_context.accessibility;
    Colours now;
    now.accent = config.accent;
    now.palette = StepColours::shown(config);
    now.increasedContrast = prefs != nullptr && prefs->increasedContrast();
    now.reduceTransparency = prefs != nullptr && prefs->reduceTransparency();
    now.reduceMotion = prefs != nullptr && prefs->reduceMotion();
    return now;
}

void LockMiniatures::follow()
{
    Colours now = colours();
    if (now == m_colours) {
        return;
    }
    m_colours = std::move(now);
    // The lock screen takes the accent and step colours when made.
    m_screen.reset();
    ++m_coloursDrawn;
    for (LockMiniature* miniature : m_miniatures) {
        miniature->update();
    }
}

LockPreview& LockMiniatures::screen()
{
    if (!m_screen) {
        m_screen.reset(LockPreview::forPage(m_context));
        // The lock screen's rounded frame leaves its corners clear, not in a colour of its own.
        QPalette clear = m_screen->palette();
        clear.setColor(QPalette::Window, Qt::transparent);
        m_screen->setPalette(clear);
    }
    return *m_screen;
}

void LockMiniatures::release()
{
    m_screen.reset();
}

void LockMiniatures::add(LockMiniature& miniature)
{
    m_miniatures.push_back(&miniature);
}

void LockMiniatures::remove(LockMiniature& miniature)
{
    std::erase(m_miniatures, &miniature);
}

void LockMiniatures::request(LockMiniature& miniature)
{
    if (std::ranges::any_of(
            m_queue, [&miniature](const QPointer<LockMiniature>& asked) { return asked == &miniature; })) {
        return;
    }
    m_queue.emplace_back(&miniature);
    // Never inside the paint that asks: on the next turn.
    m_turn->start();
}

void LockMiniatures::drawNow()
{
    m_turn->stop();
    drawPending(std::chrono::steady_clock::time_point::max());
}

void LockMiniatures::drawPending(std::chrono::steady_clock::time_point until)
{
    while (!m_queue.empty()) {
        const QPointer<LockMiniature> next = m_queue.front();
        m_queue.erase(m_queue.begin());
        // Only a miniature still on screen and still behind: a page turned or scrolled meanwhile asks again
        // when it shows the miniature.
        if (next == nullptr || next->current() || next->visibleRegion().isEmpty()) {
            continue;
        }
        draw(*next);
        if (std::chrono::steady_clock::now() > until) {
            break;
        }
    }
    if (!m_queue.empty()) {
        m_turn->start();
    }
}

void LockMiniatures::draw(LockMiniature& miniature)
{
    follow();
    LockPreview& lock = screen();
    if (!(lock.inputs() == miniature.inputs())) {
        lock.setInputs(miniature.inputs());
    }
    QImage still = lock.drawnAt(miniature.size(), miniature.devicePixelRatioF());
    miniature.take(std::move(still), lock.pictures(), m_coloursDrawn);
}
