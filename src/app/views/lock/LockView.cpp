#include "app/views/lock/LockView.h"

#include <algorithm>

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/theme/Brand.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/LockCelebration.h"
#include "app/views/lock/LockHeader.h"
#include "app/views/lock/LockRecoveryChoice.h"
#include "app/views/lock/LockRitualContent.h"
#include "app/views/lock/LockSurface.h"

namespace {

/// What the user types changes many times a second and is drawn by the step card itself: the frame does
/// not follow it. Nor whether the windows are seen, which only the backdrop beneath follows: it changes as
/// the windows appear, when a pass over the whole frame would delay them.
bool followed(const char* property)
{
    static constexpr const char* typed[] = {"visible",
                                            "text",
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

/// The lock's scroll area, frameless, looks the same with or without the focus: taking it, as it does when
/// the lock window becomes active, repaints nothing, where a plain scroll area would repaint the whole
/// screen just as the lock appears.
class LockViewScrollArea final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void focusInEvent(QFocusEvent* event) override { (void)event; }

    void focusOutEvent(QFocusEvent* event) override { (void)event; }
};

}  // namespace

LockView::LockView(LockModel& model, LockViewEnvironment environment, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_environment(std::make_unique<LockViewEnvironment>(std::move(environment)))
    , m_scroll(new LockViewScrollArea(this))
    , m_footerBox(new QWidget(this))
    , m_slide(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The way out stays on screen whatever the size: only the content above it scrolls.
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_scroll, 1);
    stack->addWidget(m_footerBox);
    auto* footerLayout = new QVBoxLayout(m_footerBox);
    footerLayout->setContentsMargins(24, 16, 24, 28);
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
    // The night block stands on a card of its own, as the ritual's step does.
    m_nightCard = new LockCard(m_cardArea);
    m_night = slotHolder(env.pieces.nightBlock, m_nightCard);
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
    m_footer->setParent(m_footerBox);
    footerLayout->addWidget(m_footer);

    const QMetaObject* meta = model.metaObject();
    const QMetaMethod syncSlot = metaObject()->method(metaObject()->indexOfSlot("sync()"));
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal() && followed(property.name())) {
            connect(&model, property.notifySignal(), this, syncSlot);
        }
    }
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_sliding == nullptr) {
            return;
        }
        if (!m_slideHome) {
            // Where the layout puts the piece, once: a piece just built has not been placed yet.
            placeByLayout(m_sliding);
            m_slideHome = m_sliding->pos();
        }
        const double left = value.toDouble();
        m_sliding->move(*m_slideHome
                        + QPoint(qRound(m_slideOffset.x() * left), qRound(m_slideOffset.y() * left)));
    });
    connect(m_slide, &QVariantAnimation::finished, this, &LockView::endSlide);

    m_shownCard = shownCard();
    sync();
    relayout();
}

LockView::~LockView() = default;

void LockView::placeByLayout(QWidget* piece)
{
    if (QLayout* layout = piece->parentWidget()->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void LockView::slideIn(QWidget* piece, QPoint offset, const QEasingCurve& curve, int milliseconds)
{
    endSlide();
    if (piece == nullptr || !isVisible() || m_environment->reduceMotion()) {
        return;
    }
    m_sliding = piece;
    m_slideOffset = offset;
    m_slideHome.reset();
    m_slide->setEasingCurve(curve);
    m_slide->setDuration(milliseconds);
    m_slide->setStartValue(1.0);
    m_slide->setEndValue(0.0);
    m_slide->start();
}

void LockView::endSlide()
{
    m_slide->stop();
    if (m_sliding != nullptr) {
        placeByLayout(m_sliding);
    }
    m_sliding = nullptr;
    m_slideHome.reset();
}

QWidget* LockView::slotHolder(const LockViewSlots::Factory& factory, QWidget* holder)
{
    if (holder == nullptr) {
        holder = new QWidget(m_cardArea);
    }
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
    colours.setColor(QPalette::ButtonText, LockViewKit::primary(m_model));
    colours.setColor(QPalette::PlaceholderText, LockViewKit::secondary(m_model));
    colours.setColor(QPalette::Highlight, Brand::accentColor(m_environment->accent));
    setPalette(colours);
    styleScrollBar();
    for (QWidget* holder : {m_night, m_password, m_footer, static_cast<QWidget*>(m_recovery)}) {
        LockViewKit::styleControls(holder, LockViewKit::primary(m_model));
    }

    m_nightCard->setStyle(LockViewKit::surface(m_model, *m_environment, 28, true));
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
    if (shown != m_shownCard) {
        // A new card rises into place.
        m_shownCard = shown;
        slideIn(shown, QPoint(0, 36), QEasingCurve::OutCubic, 350);
        if (shown == m_ritual) {
            // A field takes the keyboard in this same pass: the keys typed right behind the click that let
            // the card show (Reprendre) are already waiting, and would go to no field a pass later.
            focusField();
            QTimer::singleShot(0, this, [this] { focusStep(true); });
        }
    }
    const bool celebrating = shown == m_celebration;
    if (celebrating && !m_wasCelebrating && !m_environment->reduceMotion()) {
        m_celebration->bounce();
    }
    m_wasCelebrating = celebrating;
    fitCardArea();

    if (m_model.index() != m_focusedIndex) {
        if (m_focusedIndex >= 0 && shown == m_ritual) {
            // The next step's card springs in from the side it comes from.
            const int side = m_model.index() > m_focusedIndex ? 1 : -1;
            slideIn(m_ritual->stepCardContent(), QPoint(side * 56, 0), QEasingCurve::OutBack, 450);
        }
        m_focusedIndex = m_model.index();
        // After the new card is in place: the frame has yielded once, as the step's own focus requests do.
        QTimer::singleShot(0, this, [this] { focusStep(); });
    }
    if (m_model.message() != m_shownMessage) {
        m_shownMessage = m_model.message();
        // Once the row that shows it has its place.
        QTimer::singleShot(0, this, &LockView::revealMessage);
    }
    relayout();
}

void LockView::revealMessage()
{
    if (!m_shownMessage || !isVisible()) {
        return;
    }
    for (QLabel* label : shownCard()->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == *m_shownMessage) {
            m_scroll->ensureWidgetVisible(label, 0, 16);
            return;
        }
    }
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
    } else if (shown == m_night) {
        limit = 600;
    } else if (shown == m_celebration) {
        limit = m_celebration->sizeHint().width();
    }
    const int side = std::max(0, (m_columnWidth - std::min(limit, m_columnWidth)) / 2);
    m_cardArea->layout()->setContentsMargins(side, 0, side, 0);
}

void LockView::focusStep(bool returning)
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
        if (returning) {
            // The card follows changes of the position only: the same one again must reach it.
            m_model.setChecklistFocusIndex(-1);
        }
        m_model.setChecklistFocusIndex(0);
        return;
    case StepKind::write:
    case StepKind::bullets:
        // A step card just built asks for the keyboard for its field itself.
        if (returning) {
            focusField();
        }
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

void LockView::focusField()
{
    const std::optional<Step> current = m_model.current();
    QWidget* content = m_ritual->stepCardContent();
    if (!isVisible() || shownCard() != m_ritual || !current || content == nullptr
        || (current->kind != StepKind::write && current->kind != StepKind::bullets)) {
        return;
    }
    QWidget* field = content->findChild<QPlainTextEdit*>();
    if (field == nullptr) {
        field = content->findChild<QLineEdit*>();
    }
    if (field != nullptr) {
        field->setFocus(Qt::OtherFocusReason);
    }
}

void LockView::placeFooter(bool split, const QString& position)
{
    // Under the card column when the layout is split, across the window otherwise.
    int left = 24;
    int right = 24;
    if (split) {
        const SplitWidths widths = splitWidths(width());
        const int content = static_cast<int>(widths.content);
        const int clock = static_cast<int>(widths.clock);
        const int margin = (width() - content) / 2;
        const int cards = content - 40 - clock;
        left = position == QLatin1String("split-left") ? margin : margin + clock + 40;
        right = std::max(0, width() - left - cards);
    }
    m_footerBox->layout()->setContentsMargins(left, 16, right, 28);
}

void LockView::styleScrollBar()
{
    // A thin handle in the lock's own text colour: the desktop's light bar would glare on the backdrop.
    const QColor handle = LockViewKit::primary(m_model);
    const QString sheet =
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px; }"
                       "QScrollBar::handle:vertical { background: rgba(%1, %2, %3, %4); border-radius: 3px;"
                       " min-height: 40px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
            .arg(handle.red())
            .arg(handle.green())
            .arg(handle.blue())
            .arg(0.35);
    if (m_scroll->verticalScrollBar()->styleSheet() != sheet) {
        m_scroll->verticalScrollBar()->setStyleSheet(sheet);
    }
}

void LockView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_sized = true;
    relayout();
}

void LockView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] { focusStep(); });
}

void LockView::relayout()
{
    if (!m_sized) {
        return;
    }
    const double width = this->width();
    const double height = this->height();
    const QString& position = m_model.look().cardPosition;
    const bool splitAsked =
        position == QLatin1String("split-left") || position == QLatin1String("split-right");
    const bool split = splitAsked && width >= splitMinimumWidth;
    const bool bottom = position == QLatin1String("bottom");
    const bool compact = height < 850;
    const bool preview = m_model.isPreview();
    m_footerBox->setVisible(!preview);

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
    placeFooter(split, position);
    const double clockSize =
        split ? std::min(0.29 * splitWidths(width).clock, 112.0) : std::clamp(0.12 * width, 76.0, 128.0);

    const QString key = (split ? position : QStringLiteral("single"))
                        + QStringLiteral("|%1|%2|%3")
                              .arg(static_cast<int>(bottom))
                              .arg(static_cast<int>(compact))
                              .arg(static_cast<int>(preview));
    if (key == m_layoutKey) {
        fit(compact, clockSize);
        return;
    }
    m_layoutKey = key;
    m_split = split;

    // The pieces live on from layout to layout: only their containers are made anew.
    for (QWidget* piece : {static_cast<QWidget*>(m_header), m_cardArea}) {
        piece->setParent(this);
    }
    auto* page = new QWidget;
    page->setAttribute(Qt::WA_TranslucentBackground);
    m_clockColumn = nullptr;
    m_cardColumn = nullptr;
    m_spaces = {};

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
        const QSizePolicy::Policy ends = bottom ? QSizePolicy::Fixed : QSizePolicy::Expanding;
        m_spaces.top = new QSpacerItem(0, bottom ? 44 : 24, QSizePolicy::Minimum, ends);
        m_spaces.middle = new QSpacerItem(0, compact ? 24 : 36, QSizePolicy::Minimum, QSizePolicy::Expanding);
        m_spaces.bottom = new QSpacerItem(0, bottom ? 28 : 24, QSizePolicy::Minimum, ends);
        m_spaces.roomy = {m_spaces.top->sizeHint().height(),
                          m_spaces.middle->sizeHint().height(),
                          m_spaces.bottom->sizeHint().height()};
        column->addSpacerItem(m_spaces.top);
        column->addWidget(m_header);
        column->addSpacerItem(m_spaces.middle);
        column->addWidget(m_cardArea);
        column->addSpacerItem(m_spaces.bottom);
    }
    m_scroll->setWidget(page);
    // The scroll area fills its page by default; the backdrop must show through.
    page->setAutoFillBackground(false);
    for (QWidget* piece : {static_cast<QWidget*>(m_header), m_cardArea}) {
        piece->show();
    }
    m_footerBox->setVisible(!preview);
    fit(compact, clockSize);
}

void LockView::tighten(int level, bool compact, double clockSize)
{
    // Each level gives up a little more: the room around the pieces, then part of the writing field, then the
    // greeting; the clock shrinks along. The steps list gives up its rows before the greeting goes (`fit`).
    static constexpr double clocks[] = {1000, 88, 72, 60};
    m_header->setMetrics(std::min(clockSize, clocks[level]), compact || level >= 1);
    m_header->setGreetingRoom(level < 3);
    m_ritual->setTightness(std::min(level, 2));
    if (m_spaces.top != nullptr) {
        const auto space = [level](QSpacerItem* item, int roomy, int tight) {
            item->changeSize(0,
                             level >= 1 ? std::min(roomy, tight) : roomy,
                             QSizePolicy::Minimum,
                             item->sizePolicy().verticalPolicy());
        };
        space(m_spaces.top, m_spaces.roomy[0], 12);
        space(m_spaces.middle, m_spaces.roomy[1], 16);
        space(m_spaces.bottom, m_spaces.roomy[2], 12);
    }
}

void LockView::fit(bool compact, double clockSize)
{
    QWidget* page = m_scroll->widget();
    if (page == nullptr || page->layout() == nullptr) {
        return;
    }
    const int room = height() - (m_footerBox->isVisibleTo(this) ? m_footerBox->sizeHint().height() : 0);
    const auto needed = [this, page] {
        // Layouts keep the measures of their pieces until told: what the tightening changed is measured
        // afresh, also before the view is on screen.
        for (QWidget* piece : page->findChildren<QWidget*>()) {
            if (piece->layout() != nullptr) {
                piece->layout()->invalidate();
            }
            piece->updateGeometry();
        }
        page->layout()->invalidate();
        // The view's width: the scroll area may not have taken its own yet.
        return page->hasHeightForWidth() ? page->heightForWidth(width()) : page->sizeHint().height();
    };
    // A long ritual's list scrolls inside its card: as many whole rows as there is room for, two at least.
    const auto shortenList = [this, &needed, room] {
        m_ritual->setListLimit(0);
        const int over = needed() - room;
        if (over <= 0) {
            return true;
        }
        const int count = static_cast<int>(m_model.steps().size());
        const int natural = m_ritual->listNaturalHeight();
        int rows = 2;
        while (rows < count && m_ritual->listHeightForRows(rows + 1) <= natural - over) {
            ++rows;
        }
        if (rows >= count) {
            return false;
        }
        m_ritual->setListLimit(m_ritual->listHeightForRows(rows));
        return needed() <= room;
    };
    m_ritual->setListLimit(0);
    static constexpr int tightest = 3;
    for (int level = 0; level < tightest; ++level) {
        tighten(level, compact, clockSize);
        if (needed() <= room) {
            return;
        }
    }
    if (shortenList()) {
        return;
    }
    // The greeting goes only when nothing else makes room; past that the content scrolls above the footer.
    tighten(tightest, compact, clockSize);
    shortenList();
}
