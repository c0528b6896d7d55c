#include "app/views/lock/LockView.h"

#include <algorithm>

#include <QAccessible>
#include <QHBoxLayout>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/theme/Brand.h"
#include "app/viewmodels/LockModel.h"
#include "app/views/lock/LockCelebration.h"
#include "app/views/lock/LockHeader.h"
#include "app/views/lock/LockRecoveryChoice.h"
#include "app/views/lock/LockRitualContent.h"

namespace {

/// What the user types changes many times a second and is drawn by the step card itself: the frame does
/// not follow it.
bool followed(const char* property)
{
    static constexpr const char* typed[] = {"text",
                                            "password",
                                            "code",
                                            "lines",
                                            "checked",
                                            "remaining",
                                            "wrongPasswords",
                                            "pauseReason",
                                            "timerEnd"};
    return std::none_of(
        std::begin(typed), std::end(typed), [&](const char* name) { return qstrcmp(name, property) == 0; });
}

}  // namespace

LockView::LockView(LockModel& model, LockViewEnvironment environment, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_environment(std::make_unique<LockViewEnvironment>(std::move(environment)))
    , m_scroll(new QScrollArea(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);

    const LockViewEnvironment& env = *m_environment;
    m_header = new LockHeader(model, env, this);

    m_cardArea = new QWidget(this);
    auto* area = new QVBoxLayout(m_cardArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    m_night = slotHolder(env.pieces.nightBlock);
    m_password = slotHolder(env.pieces.password);
    m_recovery = new LockRecoveryChoice(model, env, m_cardArea);
    m_celebration = new LockCelebration(model, env, m_cardArea);
    m_ritual = new LockRitualContent(model, env, m_cardArea);
    for (QWidget* piece : {m_night,
                           m_password,
                           static_cast<QWidget*>(m_recovery),
                           static_cast<QWidget*>(m_celebration),
                           static_cast<QWidget*>(m_ritual)}) {
        piece->setParent(m_cardArea);
        piece->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        area->addWidget(piece);
    }

    m_footer = slotHolder(env.pieces.footer);
    m_footer->setParent(this);

    const QMetaObject* meta = model.metaObject();
    const QMetaMethod syncSlot = metaObject()->method(metaObject()->indexOfSlot("sync()"));
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal() && followed(property.name())) {
            connect(&model, property.notifySignal(), this, syncSlot);
        }
    }
    sync();
    relayout();
}

LockView::~LockView() = default;

QWidget* LockView::slotHolder(const LockViewSlots::Factory& factory)
{
    auto* holder = new QWidget(m_cardArea);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    if (factory) {
        if (QWidget* piece = factory(holder)) {
            layout->addWidget(piece);
        }
    }
    return holder;
}

LockView::SplitWidths LockView::splitWidths(double windowWidth)
{
    SplitWidths widths;
    widths.content = std::clamp(windowWidth - 64, 0.0, 1440.0);
    widths.clock = std::min(0.38 * (widths.content - 40), 440.0);
    widths.cards = widths.content - 40 - widths.clock;
    return widths;
}

QWidget* LockView::shownCard() const
{
    if (m_model.blockEnd()) {
        return m_night;
    }
    if (m_model.askPassword()) {
        return m_password;
    }
    if (m_model.resumeChoice()) {
        return m_recovery;
    }
    if (m_model.celebrating()) {
        return m_celebration;
    }
    return m_ritual;
}

void LockView::sync()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, LockViewKit::primary(m_model));
    colours.setColor(QPalette::Text, LockViewKit::primary(m_model));
    colours.setColor(QPalette::Highlight, Brand::accentColor(m_environment->accent));
    setPalette(colours);

    m_header->sync();
    m_ritual->sync();
    m_recovery->sync();
    m_celebration->sync();

    QWidget* shown = shownCard();
    for (QWidget* piece : {m_night,
                           m_password,
                           static_cast<QWidget*>(m_recovery),
                           static_cast<QWidget*>(m_celebration),
                           static_cast<QWidget*>(m_ritual)}) {
        piece->setVisible(piece == shown);
    }
    const bool celebrating = shown == m_celebration;
    if (celebrating && !m_wasCelebrating && !m_environment->reduceMotion()) {
        m_celebration->bounce();
    }
    m_wasCelebrating = celebrating;
    fitCardArea();

    if (m_model.index() != m_focusedIndex) {
        m_focusedIndex = m_model.index();
        // After the new card is in place: the frame has yielded once, as the step's own focus requests do.
        QTimer::singleShot(0, this, &LockView::focusStep);
    }
    relayout();
}

void LockView::fitCardArea()
{
    // Each piece has a width limit and is centred. Centring by margins rather than by layout alignment
    // lets wrapped texts measure their height at the width they are actually given.
    QWidget* shown = shownCard();
    int limit = m_columnWidth;
    if (shown == m_ritual) {
        limit = 740;
    } else if (shown == m_recovery) {
        limit = 600;
    } else if (shown == m_password) {
        limit = 420;
    } else if (shown == m_celebration) {
        limit = m_celebration->sizeHint().width();
    }
    const int side = std::max(0, (m_columnWidth - std::min(limit, m_columnWidth)) / 2);
    m_cardArea->layout()->setContentsMargins(side, 0, side, 0);
}

void LockView::focusStep()
{
    if (!isVisible() || shownCard() != m_ritual) {
        return;
    }
    QWidget* card = m_ritual->stepCard();
    QAccessibleEvent focus(card, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    const std::optional<Step> current = m_model.current();
    if (!current) {
        return;
    }
    switch (current->kind) {
    case StepKind::checklist:
        m_model.setChecklistFocusIndex(0);
        return;
    case StepKind::write:
    case StepKind::bullets:
        return;
    default:
        break;
    }
    QWidget* content = m_ritual->stepCardContent();
    if (content == nullptr) {
        return;
    }
    // The step card names its main button so; a card without one takes the focus itself.
    auto* primary = content->findChild<QWidget*>(QStringLiteral("primaryAction"));
    (primary != nullptr ? primary : content)->setFocus(Qt::OtherFocusReason);
}

void LockView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    relayout();
}

void LockView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, &LockView::focusStep);
}

void LockView::relayout()
{
    const double width = this->width();
    const double height = this->height();
    const QString& position = m_model.look().cardPosition;
    const bool splitAsked =
        position == QLatin1String("split-left") || position == QLatin1String("split-right");
    const bool split = splitAsked && width >= splitMinimumWidth;
    const bool bottom = position == QLatin1String("bottom");
    const bool compact = height < 850;
    const bool preview = m_model.isPreview();
    m_footer->setVisible(!preview);

    const int columnWidth =
        split ? static_cast<int>(splitWidths(width).content) - 40 - static_cast<int>(splitWidths(width).clock)
              : std::max(0, static_cast<int>(width) - 48);
    m_header->setWidth(split ? static_cast<int>(splitWidths(width).clock) : columnWidth);
    m_columnWidth = columnWidth;
    fitCardArea();

    if (split) {
        const SplitWidths widths = splitWidths(width);
        const int clock = static_cast<int>(widths.clock);
        const int content = static_cast<int>(widths.content);
        m_header->setMetrics(std::min(0.29 * widths.clock, 112.0), false);
        if (m_clockColumn != nullptr) {
            m_clockColumn->setFixedWidth(clock);
            m_cardColumn->setFixedWidth(content - 40 - clock);
            m_cardColumn->parentWidget()->setFixedWidth(content);
        }
    } else {
        m_header->setMetrics(std::clamp(0.12 * width, 76.0, 128.0), compact);
    }

    const QString key = (split ? position : QStringLiteral("single"))
                        + QStringLiteral("|%1|%2|%3")
                              .arg(static_cast<int>(bottom))
                              .arg(static_cast<int>(compact))
                              .arg(static_cast<int>(preview));
    if (key == m_layoutKey) {
        return;
    }
    m_layoutKey = key;
    m_split = split;

    // The pieces live on from layout to layout: only their containers are made anew.
    for (QWidget* piece : {static_cast<QWidget*>(m_header), m_cardArea, m_footer}) {
        piece->setParent(this);
    }
    auto* page = new QWidget;
    page->setAttribute(Qt::WA_TranslucentBackground);
    m_clockColumn = nullptr;
    m_cardColumn = nullptr;

    if (split) {
        const SplitWidths widths = splitWidths(width);
        const int clock = static_cast<int>(widths.clock);
        const int content = static_cast<int>(widths.content);
        auto* outer = new QVBoxLayout(page);
        outer->setContentsMargins(0, 32, 0, 32);
        outer->addStretch(1);
        auto* row = new QWidget(page);
        row->setFixedWidth(content);
        auto* columns = new QHBoxLayout(row);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(40);
        // The clock column is made first so that assistive technology reads it first on either side.
        m_clockColumn = new QWidget(row);
        m_clockColumn->setFixedWidth(clock);
        auto* clockLayout = new QVBoxLayout(m_clockColumn);
        clockLayout->setContentsMargins(0, 0, 0, 0);
        clockLayout->addWidget(m_header);
        m_cardColumn = new QWidget(row);
        m_cardColumn->setFixedWidth(content - 40 - clock);
        auto* cardLayout = new QVBoxLayout(m_cardColumn);
        cardLayout->setContentsMargins(0, 0, 0, 0);
        cardLayout->setSpacing(28);
        cardLayout->addWidget(m_cardArea);
        cardLayout->addWidget(m_footer);
        if (position == QLatin1String("split-left")) {
            columns->addWidget(m_cardColumn, 0, Qt::AlignVCenter);
            columns->addWidget(m_clockColumn, 0, Qt::AlignVCenter);
        } else {
            columns->addWidget(m_clockColumn, 0, Qt::AlignVCenter);
            columns->addWidget(m_cardColumn, 0, Qt::AlignVCenter);
        }
        outer->addWidget(row, 0, Qt::AlignHCenter);
        outer->addStretch(1);
    } else {
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(24, 0, 24, 0);
        column->setSpacing(0);
        if (bottom) {
            column->addSpacing(44);
        } else {
            column->addSpacerItem(new QSpacerItem(0, 24, QSizePolicy::Minimum, QSizePolicy::Expanding));
        }
        column->addWidget(m_header);
        column->addSpacerItem(
            new QSpacerItem(0, compact ? 24 : 36, QSizePolicy::Minimum, QSizePolicy::Expanding));
        column->addWidget(m_cardArea);
        if (bottom) {
            column->addSpacing(28);
        } else {
            column->addSpacerItem(new QSpacerItem(0, 24, QSizePolicy::Minimum, QSizePolicy::Expanding));
        }
        auto* footerBox = new QWidget(page);
        footerBox->setVisible(!preview);
        auto* footerLayout = new QVBoxLayout(footerBox);
        footerLayout->setContentsMargins(0, 0, 0, 36);
        footerLayout->addWidget(m_footer);
        column->addWidget(footerBox);
    }
    m_scroll->setWidget(page);
    // The scroll area fills its page by default; the backdrop must show through.
    page->setAutoFillBackground(false);
    for (QWidget* piece : {static_cast<QWidget*>(m_header), m_cardArea}) {
        piece->show();
    }
    m_footer->setVisible(!preview);
}
