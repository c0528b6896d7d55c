/*
 * Builds the card's widgets once in the constructor, then keeps them current through sync(), which
 * reads the streak, milestone and closing words from the model again at each call. The bounce is
 * separate: bounce() restarts an animation whose values drive the check mark's scale, and sync()
 * never starts it. The milestone colour chosen by day count also tints the capsule behind the
 * badge.
 */
#include "app/views/lock/LockCelebration.h"

#include <cmath>
#include <numbers>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/theme/Brand.h"
#include "app/theme/SystemColors.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/lock/LockSurface.h"
#include "app/views/shared/MilestoneBadge.h"
#include "core/records/Milestone.h"
#include "core/records/Plural.h"

namespace {

// Falls back to the given colour when the lookup by name yields none, so callers get a colour
// either way.
QColor system(const char16_t* name, QColor fallback)
{
    return SystemColors::named(name).value_or(fallback);
}

/// The milestone row's background: a capsule of the milestone's colour, faint.
class CelebrationCapsule final : public QWidget
{
public:
    using QWidget::QWidget;

    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        (void)event;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Half the height as both radii turns the ends into semicircles: a row 40 pixels high gets
        // radii of 20.
        shape.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.fillPath(shape, m_color);
    }

private:
    QColor m_color;
};

}  // namespace

// The limits are tested in rising order and the first match wins, so the order of the tests
// matters: 13 days stops at yellow, 14 falls through to teal. Zero and negative counts come out
// orange.
QColor LockMilestoneBadge::color(int days)
{
    if (days <= 6) {
        return system(u"orange", QColor(255, 149, 0));
    }
    if (days <= 13) {
        return system(u"yellow", QColor(255, 204, 0));
    }
    if (days <= 29) {
        return system(u"teal", QColor(48, 176, 199));
    }
    if (days <= 59) {
        return system(u"blue", QColor(0, 122, 255));
    }
    if (days <= 99) {
        return system(u"purple", QColor(175, 82, 222));
    }
    if (days <= 364) {
        return system(u"pink", QColor(255, 45, 85));
    }
    return QColor::fromRgbF(0.62F, 0.78F, 0.95F);
}

LockCelebration::LockCelebration(LockModel& model, const LockViewEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_environment(environment)
    , m_bounce(new QVariantAnimation(this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new LockCard(this);
    outer->addWidget(m_card);
    auto* layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(14);
    layout->setAlignment(Qt::AlignHCenter);

    m_check = new SymbolView(QStringLiteral("checkmark.circle.fill"), 86, m_card);
    m_check->setAccessibleName(QString());
    layout->addWidget(m_check, 0, Qt::AlignHCenter);

    m_title = LockViewKit::label(m_card, LockTextStyle::largeTitle, QFont::Bold);
    m_title->setText(tr("Zelmar fait"));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);

    // Held as a plain QWidget, yet sync() casts it back to CelebrationCapsule and its layout to
    // QHBoxLayout: both types must stay as they are here.
    m_badgeRow = new CelebrationCapsule(m_card);
    auto* badgeLayout = new QHBoxLayout(m_badgeRow);
    badgeLayout->setContentsMargins(16, 8, 16, 8);
    badgeLayout->setSpacing(10);
    m_badgeLabel = LockViewKit::label(m_badgeRow, LockTextStyle::title2, QFont::Bold, false);
    badgeLayout->addWidget(m_badgeLabel);
    layout->addWidget(m_badgeRow, 0, Qt::AlignHCenter);

    m_streak = LockViewKit::label(m_card, LockTextStyle::title3);
    m_streak->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_streak);

    m_closing = LockViewKit::label(m_card, LockTextStyle::body);
    m_closing->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_closing);

    // At 0 and 1 the sine is zero and the scale is 72/86, about 0.84; halfway it is 72/86 × 1.18,
    // about 0.99. A swing much above 0.18 would pass 1 and outgrow the box.
    m_bounce->setDuration(450);
    connect(m_bounce, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Shrunk glyph inside a fixed box: the bounce grows it up to its box and back, never moving the card.
        m_check->setScale((72.0 / 86.0) * (1 + 0.18 * std::sin(std::numbers::pi * value.toDouble())));
    });
    // The resting size, needed here because the animation sets a scale only once it runs.
    m_check->setScale(72.0 / 86.0);
    // Comes last, as sync() uses the widgets created above without checking for null.
    sync();
}

void LockCelebration::bounce()
{
    // Starting an animation that is already running does nothing, so it is stopped first to bounce
    // again from the beginning.
    m_bounce->stop();
    m_bounce->setStartValue(0.0);
    m_bounce->setEndValue(1.0);
    m_bounce->start();
}

// Can be called again at any time: texts, colours and visibility are set anew, while the gem is
// rebuilt only when the milestone's number of days changes.
void LockCelebration::sync()
{
    m_card->setStyle(LockViewKit::surface(m_model, m_environment, 28, true));
    LockViewKit::setColor(m_card, LockViewKit::primary(m_model));
    m_check->setColor(Brand::accentColor(m_environment.accent));

    const int streak = m_model.streakAfter();
    // A streak of zero or less has no milestone, without asking for one.
    const std::optional<int> milestone = streak > 0 ? Milestone::reached(streak) : std::nullopt;
    // A test hides the badge unless it is also a preview.
    const bool badgeShown = milestone && (!m_model.isTest() || m_model.isPreview());
    m_badgeRow->setVisible(badgeShown);
    // Depends on the milestone, not on the row being shown, so a hidden row is filled too. Without
    // a milestone the old gem stays in the hidden row, ready if the same number comes back.
    if (milestone) {
        if (*milestone != m_badgeDays) {
            // The gem of the film views, drawn once for its number of days.
            delete m_badge;
            m_badge = new MilestoneBadge(*milestone, true, 40, m_badgeRow);
            // Index 0 puts the gem before the label; the previous gem left the layout when it was
            // deleted.
            static_cast<QHBoxLayout*>(m_badgeRow->layout())->insertWidget(0, m_badge);
            m_badgeDays = *milestone;
        }
        m_badgeLabel->setText(Milestone::label(*milestone));
        QColor tint = LockMilestoneBadge::color(*milestone);
        tint.setAlphaF(0.15F);
        static_cast<CelebrationCapsule*>(m_badgeRow)->setColor(tint);
    }
    // At zero the line is hidden, though its text is still set.
    m_streak->setVisible(streak > 0);
    m_streak->setText(Plural::pick(
        streak,
        [&] { return tr("%1 jour d'affilée").arg(streak); },
        [&] { return tr("%1 jours d'affilée").arg(streak); }));
    LockViewKit::setColor(m_streak, LockViewKit::secondary(m_model));

    // An interrupted session takes precedence over the user's own reason, which in turn replaces
    // the default closing words.
    if (m_model.interrupted()) {
        m_closing->setText(tr("Bravo. Tout reprend où tu l'avais laissé, l'esprit plus clair."));
    } else if (!m_model.why().isEmpty()) {
        m_closing->setText(tr("« %1 »").arg(m_model.why()));
    } else {
        m_closing->setText(tr("Belle journée."));
    }
    LockViewKit::setColor(m_closing, LockViewKit::secondary(m_model));
}
