/*
 * Draws a popup summary of the day from the store and keeps it current while it is open. Each
 * configuration, state or usage signal runs render, which builds a whole new content widget, hands
 * it to the scroll area and refits the height. The buttons go through act, which closes the panel
 * and then runs the caller's action. TrayPanelToggle makes a panel on demand and calls popup,
 * which asks placement for a spot on the right screen. Since closing deletes the panel, each
 * opening starts from a new one.
 */
#include "app/views/window/TrayPanel.h"

#include <algorithm>
#include <set>

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/theme/StepShare.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/shared/WeekMarks.h"
#include "app/viewmodels/window/StatusLine.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/ProgressCapsule.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/StreakRing.h"
#include "app/views/window/nextaction/NextActionMenuCard.h"
#include "core/policy/DayClock.h"
#include "core/policy/Policy.h"
#include "core/policy/RitualStates.h"
#include "core/policy/Streak.h"
#include "core/records/DayState.h"
#include "core/records/Plural.h"
#include "core/records/Statistics.h"
#include "core/shell/PageRules.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"

TrayPanel::TrayPanel(Store& store, QString status, Actions actions, Inputs inputs, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_store(store)
    , m_statusText(std::move(status))
    , m_actions(std::move(actions))
    , m_inputs(std::move(inputs))
{
    // Closing ends the object's life, whether by a button, the toggle or a click outside the
    // popup, so holders need a guarded pointer such as the toggle's QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(m_scroll);

    connect(&m_store, &Store::configChanged, this, &TrayPanel::render);
    connect(&m_store, &Store::stateChanged, this, &TrayPanel::render);
    connect(&m_store, &Store::usageChanged, this, &TrayPanel::render);
    // The store's signals tell of later changes only; this call also gives the panel its size,
    // which popup reads.
    render();
}

// The deletion that close triggers is deferred to the event loop, so m_actions still exists when
// the action runs. An empty action only closes the panel.
void TrayPanel::act(const std::function<void()>& action)
{
    // Each button closes the panel before it acts.
    close();
    if (action) {
        action();
    }
}

// Rebuilds everything, so the labels and widgets that the accessors return belong to the current
// content and are gone after the next store signal. An empty now function falls back to the
// current UTC time.
void TrayPanel::render()
{
    const QDateTime now = m_inputs.now ? m_inputs.now() : QDateTime::currentDateTimeUtc();
    const Calendar calendar(m_inputs.zone);
    const Config& config = m_store.config();
    const AppState& state = m_store.state();
    // Two day keys are in play: this one takes the configured reset time and drives the streak,
    // progress, steps and week; calendarDay below uses 0:00 and serves only the screen time.
    const QString today = DayClock::dayKey(
        now, static_cast<int>(config.resetHour), static_cast<int>(config.resetMinute), calendar);
    // Screen time counts the calendar day, whatever the ritual's start time.
    const QString calendarDay = DayClock::dayKey(now, 0, 0, calendar);
    const int streak = Streak::current(state.completedDays, today);
    m_doneToday = Policy::dayUnlocked(today, state);
    // A finished day shows a full bar whatever the share of steps would come to.
    m_progress = m_doneToday ? 1.0 : StepShare::share(config, state, today);

    const StepPalette palette = StepColours::shown(config);
    const QColor green(52, 199, 89);

    auto* content = new QWidget();
    content->setFixedWidth(320 + 2 * 16);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    if (m_inputs.nextAction != nullptr) {
        column->addWidget(makeNextActionMenuCard(
            *m_inputs.nextAction, [this] { act(m_actions.action); }, content));
    }

    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("statusCard"));
    // The id selector confines the tinted background to this frame; a bare declaration would be
    // passed on to the labels inside it.
    card->setStyleSheet(
        QStringLiteral("#statusCard { background: rgba(128,128,128,0.08); border-radius: 14px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(14, 14, 14, 14);
    cardColumn->setSpacing(12);
    auto* titleRow = new QHBoxLayout();
    m_name = new QLabel(config.ritualDisplayName(), card);
    QFont headline = m_name->font();
    headline.setBold(true);
    m_name->setFont(headline);
    titleRow->addWidget(m_name);
    titleRow->addStretch(1);
    const int symbolSide = QFontMetrics(font()).height();
    titleRow->addWidget(new SymbolView(QStringLiteral("flame.fill"), symbolSide, card, palette.accent));
    m_streak = new QLabel(QString::number(streak), card);
    // The flame carries the accent; the figure stays in the text colour, readable on the card's grey.
    m_streak->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_streak->setToolTip(
        Plural::pick(streak,
                     QCoreApplication::translate("TrayPanel", "%1 jour d'affilée").arg(streak),
                     QCoreApplication::translate("TrayPanel", "%1 jours d'affilée").arg(streak)));
    titleRow->addWidget(m_streak);
    cardColumn->addLayout(titleRow);

    auto* statusRow = new QHBoxLayout();
    statusRow->setSpacing(6);
    m_statusSymbol = new SymbolView(
        m_doneToday ? QStringLiteral("lock.open.fill") : QStringLiteral("lock.fill"), symbolSide, card);
    m_status = new QLabel(m_statusText, card);
    m_status->setWordWrap(true);
    if (m_doneToday) {
        // The open lock says it in green; the words stay in the text colour, which reads on the card.
        m_statusSymbol->setColor(green);
    } else {
        m_statusSymbol->setForegroundRole(QPalette::PlaceholderText);
    }
    statusRow->addWidget(m_statusSymbol, 0, Qt::AlignTop);
    statusRow->addWidget(m_status, 1);
    cardColumn->addLayout(statusRow);
    cardColumn->addWidget(new ProgressCapsule(m_progress, m_doneToday ? green : palette.accent, 5, card));
    // Cleared first because the old pointer belongs to the content about to be replaced, and
    // steps() has to give null when the ritual has no steps left.
    m_steps = nullptr;
    if (!config.steps.empty()) {
        m_steps =
            new RitualStepsList(config, state, Policy::morningOf(today, state), true, palette, {}, card);
        cardColumn->addSpacing(2);
        cardColumn->addWidget(m_steps);
    }
    column->addWidget(card);

    m_rituals = nullptr;
    if (!config.programs.empty()) {
        m_rituals = new QWidget(content);
        auto* list = new QVBoxLayout(m_rituals);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(8);
        const std::optional<Engagement> engagement =
            m_inputs.engagement ? m_inputs.engagement() : std::nullopt;
        for (const Rituals::FolderEntry& entry : Rituals::today(now, config, state, engagement, calendar)) {
            auto* row = new QHBoxLayout();
            row->setSpacing(8);
            row->addWidget(new FolderTile(entry.folder.symbol, entry.folder.color, 20, m_rituals));
            row->addWidget(new QLabel(entry.folder.name, m_rituals));
            row->addStretch(1);
            QFont caption = font();
            caption.setPointSizeF(caption.pointSizeF() * 0.85);
            caption.setWeight(QFont::Medium);
            row->addWidget(new FolderStateLabel(
                entry.state, entry.folder.enabled, caption, QLocale(), m_inputs.zone, palette, m_rituals));
            list->addLayout(row);
        }
        column->addWidget(m_rituals);
    }

    // The last seven ritual days under their weekdays' initials, each with its hover and spoken texts.
    std::set<QString> emergencyDays;
    // Collected as a set of day keys, so several emergency records on one day mark it once.
    for (const auto& record : state.history) {
        if (record.emergency) {
            emergencyDays.insert(record.day);
        }
    }
    const std::optional<QString> since = DayState::firstCounted(state, calendar);
    m_week = new WeekStrip(content);
    m_week->setDays(
        WeekMarks::strip(Stats::lastDays(7, today),
                         today,
                         std::set<QString>(state.completedDays.begin(), state.completedDays.end()),
                         emergencyDays,
                         since,
                         config.hideMissedCrosses,
                         QLocale()));
    column->addWidget(m_week);

    m_screenTime = new QLabel(QCoreApplication::translate("TrayPanel", "Temps d'écran aujourd'hui : %1")
                                  .arg(StatusLine::duration(m_store.usage().total(calendarDay))),
                              content);
    column->addWidget(m_screenTime);

    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    auto* buttons = new QHBoxLayout();
    auto* open = new QPushButton(QCoreApplication::translate("TrayPanel", "Ouvrir Zelmar"), content);
    open->setDefault(true);
    auto* stats = new QPushButton(QCoreApplication::translate("TrayPanel", "Statistiques"), content);
    const QColor buttonText = content->palette().color(QPalette::ButtonText);
    auto* feedback = new QToolButton(content);
    feedback->setIcon(Symbols::icon(u"bubble.left", buttonText));
    feedback->setToolTip(QCoreApplication::translate("TrayPanel", "Faire un retour…"));
    auto* trial = new QToolButton(content);
    trial->setIcon(Symbols::icon(u"play.fill", buttonText));
    trial->setToolTip(QCoreApplication::translate("TrayPanel", "Essayer le verrou"));
    buttons->addWidget(open);
    buttons->addWidget(stats);
    buttons->addStretch(1);
    buttons->addWidget(feedback);
    buttons->addWidget(trial);
    column->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, [this] { act(m_actions.open); });
    connect(stats, &QPushButton::clicked, this, [this] { act(m_actions.stats); });
    connect(feedback, &QToolButton::clicked, this, [this] { act(m_actions.feedback); });
    connect(trial, &QToolButton::clicked, this, [this] { act(m_actions.trial); });

    // The old content goes with the scroll area's replacement.
    m_scroll->setWidget(content);
    m_content = content;
    // As tall as what it shows, up to the screen's share: a short panel leaves no empty band under it.
    m_scroll->setFixedHeight(
        std::min(StatusLine::panelHeight(m_inputs.screenHeight), content->sizeHint().height()));
    // The outer frame takes up the new height. With a limit of 700 and content wanting 450, the
    // scroll area is 450 high; content wanting 900 gets 700 and scrolls.
    adjustSize();
}

// Works on plain values, so it needs no window or screen. Take a 352 × 400 panel and an area of
// 1920 × 1040 from the origin. For a 24 pixel icon at (1800, 0) the panel starts at (1800, 24) and
// is pulled left to (1568, 24). For an icon at (1800, 1050) it goes above, to y = 650, then up to
// 640 to fit.
QPoint TrayPanel::placement(const QSize& size, const QRect& anchor, const QPoint& cursor, const QRect& area)
{
    QPoint at = cursor;
    if (anchor.isValid()) {
        // A tray in the lower half of the screen is a panel at its foot: the panel opens upwards.
        const bool below = anchor.center().y() < area.center().y();
        // QRect's bottom is its last inside row, hence the extra 1 to start just under the icon;
        // the limits below add 1 to right and bottom for the same reason.
        at = below ? anchor.bottomLeft() + QPoint(0, 1) : QPoint(anchor.left(), anchor.top() - size.height());
    }
    if (area.isValid()) {
        // std::clamp needs its lower bound not to exceed the upper. The inner max ensures that
        // when the panel is wider than the area, and pins it to the left edge; the next line does
        // the same for the top.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    return at;
}

void TrayPanel::popup(const QRect& anchor)
{
    const QPoint cursor = QCursor::pos();
    // screenAt gives null for a point on no screen, so the primary screen steps in; if there is
    // none either, the empty rectangle makes placement skip the fitting.
    const QScreen* screen = QGuiApplication::screenAt(anchor.isValid() ? anchor.center() : cursor);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    move(placement(size(), anchor, cursor, screen != nullptr ? screen->availableGeometry() : QRect()));
    show();
}

TrayPanelToggle::TrayPanelToggle(Factory factory, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
{}

void TrayPanelToggle::toggle(const QRect& anchor)
{
    // A popup closed by a click elsewhere can still be awaiting its deferred deletion, so a live
    // pointer isn't enough: only a visible panel counts as open.
    if (TrayPanel* panel = m_panel.data(); panel != nullptr && panel->isVisible()) {
        panel->close();
        return;
    }
    if (m_factory) {
        // The factory must return a panel, as it is used at once. Nothing frees it here, because
        // it deletes itself on closing.
        m_panel = m_factory();
        m_panel->popup(anchor);
    }
}
