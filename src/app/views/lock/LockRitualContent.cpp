/*
 * Draws the ritual column of the lock and keeps it in step with the model. The constructor builds
 * the widgets, and `sync()` then reads the model again and sets texts, colours and visibility;
 * neither class here connects to the model, so the owner has to call `sync()` after a change. The
 * steps list is built a single time, while the step card is replaced whenever the current step's
 * id changes. The tightness and the list limit are set from outside and remembered, so that a new
 * card or a later `sync()` applies them again.
 */
#include "app/views/lock/LockRitualContent.h"

#include <algorithm>
#include <initializer_list>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/theme/Brand.h"
#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/lock/LockTexts.h"
#include "app/views/lock/steps/StepCard.h"
#include "app/views/lock/steps/StepsList.h"
#include "core/records/RitualLength.h"

// The drawn position starts on the model's current index, so the bar appears in place and slides
// only on a later change. `m_index` is the step reached, `m_shown` the fractional position being
// drawn; the animation moves the second towards the first.
LockProgressBar::LockProgressBar(LockModel& model, const LockViewEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_environment(environment)
    , m_motion(new QVariantAnimation(this))
{
    setAccessibleName(QString());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_motion->setDuration(300);
    m_motion->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        update();
    });
    m_index = model.index();
    m_shown = m_index;
}

void LockProgressBar::sync()
{
    const int index = m_model.index();
    if (index != m_index) {
        m_index = index;
        // Stopped before the new range is set. The next run starts from `m_shown`, where the wide
        // capsule is drawn at this moment, so a step change in the middle of a slide carries on
        // without a jump.
        m_motion->stop();
        if (m_environment.reduceMotion()) {
            m_shown = index;
        } else {
            m_motion->setStartValue(m_shown);
            m_motion->setEndValue(static_cast<double>(index));
            m_motion->start();
        }
    }
    // The size hint depends on the number of steps, which can change while the index stays the
    // same, so the layout is told even when nothing slides.
    updateGeometry();
    update();
}

// A capsule is 8 wide plus up to 20 more, depending on how near it is to `m_shown`. With `m_shown`
// at 1.25, capsule 1 is 8 + 20 * 0.75 = 23 wide, capsule 2 is 8 + 20 * 0.25 = 13, and those
// further away stay at 8. Between two steps the extra widths add up to 20, so the bar keeps its
// total width during the slide.
double LockProgressBar::capsuleWidth(int position) const
{
    // The wide capsule slides from step to step as the animation runs.
    return 8 + 20 * std::max(0.0, 1 - std::abs(position - m_shown));
}

// Counts one wide capsule and gaps of 6: three steps give 24 + 20 + 12 = 56. These numbers must
// match `capsuleWidth()` and the gap in `paintEvent()`, since the size policy is fixed and a
// longer drawing would be cut. Without steps the width is 0.
QSize LockProgressBar::sizeHint() const
{
    const int count = static_cast<int>(m_model.steps().size());
    return {count > 0 ? count * 8 + 20 + (count - 1) * 6 : 0, 8};
}

void LockProgressBar::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor accent = Brand::accentColor(m_environment.accent);
    const std::vector<Step>& steps = m_model.steps();
    double x = 0;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        QColor fill = LockViewKit::stepColor(steps[static_cast<size_t>(i)].color, accent);
        // Colours follow `m_index` and change at once, while widths follow `m_shown` and slide.
        // Steps already passed keep their full colour, the current one is slightly transparent,
        // and those to come are a faint tint of the text colour.
        if (i == m_index) {
            fill.setAlphaF(0.8F);
        } else if (i > m_index) {
            fill = LockViewKit::primary(m_model);
            fill.setAlphaF(0.2F);
        }
        const double w = capsuleWidth(i);
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(x, 0, w, 8), 4, 4);
        painter.fillPath(capsule, fill);
        // The next capsule starts after the width just drawn, so the following ones shift along as
        // the wide one moves.
        x += w + 6;
    }
}

// Vertical order is the order of the `addWidget` calls. The model and the environment are kept as
// references and must outlive this widget.
LockRitualContent::LockRitualContent(LockModel& model,
                                     const LockViewEnvironment& environment,
                                     QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_environment(environment)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);

    auto* titleBlock = new QWidget(this);
    m_titleBlock = titleBlock;
    auto* titleLayout = new QVBoxLayout(titleBlock);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(10);
    m_title = LockViewKit::label(titleBlock, LockTextStyle::title);
    m_title->setFont(LockViewKit::font(28, QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(m_title);
    // `row()` creates its line as a child of the whole column and stores the label in the member
    // passed to it; the line is then moved into the title block.
    m_riskRow = row(QStringLiteral("flame"), m_risk, LockViewKit::orange(), QFont::Medium);
    m_riskRow->setParent(titleBlock);
    titleLayout->addWidget(m_riskRow);
    m_why = LockViewKit::label(titleBlock, LockTextStyle::title3);
    m_why->setFont(LockViewKit::font(LockTextStyle::title3, QFont::Normal, true));
    m_why->setAlignment(Qt::AlignCenter);
    m_why->setContentsMargins(0, 0, 0, 4);
    titleLayout->addWidget(m_why);
    m_stepLine = LockViewKit::label(titleBlock, LockTextStyle::subheadline);
    m_stepLine->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(m_stepLine);
    m_unlockLine = LockViewKit::label(titleBlock, LockTextStyle::subheadline);
    m_unlockLine->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(m_unlockLine);
    m_test = LockViewKit::label(titleBlock, LockTextStyle::footnote);
    m_test->setAlignment(Qt::AlignCenter);
    // Set here for good; `sync()` changes only its visibility and colour.
    m_test->setText(tr("Essai : rien n'est enregistré"));
    titleLayout->addWidget(m_test);
    layout->addWidget(titleBlock);

    // An invalid colour makes `row()` leave glyph and text uncoloured; `sync()` colours the row as
    // a whole.
    m_resumeRow = row(QStringLiteral("arrow.clockwise"), m_resume, QColor(), QFont::Normal);
    layout->addWidget(m_resumeRow);

    m_checkpoint = new QWidget(this);
    auto* checkpointLayout = new QVBoxLayout(m_checkpoint);
    checkpointLayout->setContentsMargins(0, 0, 0, 0);
    checkpointLayout->setSpacing(6);
    QWidget* checkpointRow = row(
        QStringLiteral("exclamationmark.triangle"), m_checkpointText, LockViewKit::orange(), QFont::Normal);
    checkpointRow->setParent(m_checkpoint);
    LockViewKit::setLineText(
        m_checkpointText,
        tr("La dernière saisie n’a pas pu être sauvegardée. Libère de l’espace ou vérifie "
           "l’accès au dossier avant de fermer Zelmar."));
    checkpointLayout->addWidget(checkpointRow);
    m_retry = new QPushButton(tr("Réessayer la sauvegarde du zelmar"), m_checkpoint);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // Without actions the button stays clickable and does nothing.
        if (m_environment.actions != nullptr) {
            m_environment.actions->persistProgress();
        }
    });
    checkpointLayout->addWidget(m_retry, 0, Qt::AlignLeft);
    layout->addWidget(m_checkpoint);

    m_progress = new LockProgressBar(model, environment, this);
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);

    m_stepCard = new LockCard(this);
    m_stepCardLayout = new QVBoxLayout(m_stepCard);
    m_stepCardLayout->setContentsMargins(26, 26, 26, 26);
    m_stepCardLayout->setSpacing(20);
    layout->addWidget(m_stepCard);

    m_stepsList = new LockCard(this);
    auto* listLayout = new QVBoxLayout(m_stepsList);
    listLayout->setContentsMargins(10, 2, 10, 2);
    listLayout->setSpacing(6);
    // The rows scroll inside the card once a long ritual's list has no room for all of them.
    m_listScroll = new QScrollArea(m_stepsList);
    m_listScroll->setFrameShape(QFrame::NoFrame);
    m_listScroll->setWidgetResizable(true);
    m_listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listScroll->setFocusPolicy(Qt::NoFocus);
    m_listScroll->setAutoFillBackground(false);
    m_listScroll->viewport()->setAutoFillBackground(false);
    listLayout->addWidget(m_listScroll);
    // The builder runs here and not again, so the list it returns has to follow the model by
    // itself. Without a builder the scroll area has no widget, and `listNaturalHeight()` answers
    // 0.
    if (environment.pieces.stepsList) {
        // The current row's outline reaches past its row: the rows stand inside a margin that keeps it.
        auto* holder = new QWidget(m_listScroll);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 8, 0, 8);
        if (QWidget* rows = environment.pieces.stepsList(holder)) {
            holderLayout->addWidget(rows);
            m_rows = rows;
        }
        // The scroll area takes ownership of the holder and turns its background filling on in
        // this call, so the flag has to be cleared afterwards.
        m_listScroll->setWidget(holder);
        // The scroll area fills its widget by default; the card's surface must show through.
        holder->setAutoFillBackground(false);
    }
    layout->addWidget(m_stepsList);

    m_messageRow =
        row(QStringLiteral("exclamationmark.circle"), m_message, LockViewKit::orange(), QFont::Normal);
    layout->addWidget(m_messageRow);

    // Comes last because `sync()` uses the widgets created above without checking them for null.
    sync();
}

// The casts rely on both layouts being the vertical ones made in the constructor. The level is
// stored because `rebuildStepCard()` passes it on to cards built later. A content widget that is
// not a `StepCard`, or none at all, is skipped.
void LockRitualContent::setTightness(int tightness)
{
    m_tightness = tightness;
    static_cast<QVBoxLayout*>(layout())->setSpacing(tightness >= 1 ? 12 : 24);
    static_cast<QVBoxLayout*>(m_titleBlock->layout())->setSpacing(tightness >= 1 ? 4 : 10);
    const int margin = tightness >= 1 ? 18 : 26;
    m_stepCardLayout->setContentsMargins(margin, margin, margin, margin);
    m_stepCardLayout->setSpacing(tightness >= 1 ? 12 : 20);
    if (auto* card = qobject_cast<StepCard*>(m_stepContent)) {
        card->setShort(tightness >= 2);
    }
}

// Measures the scrolled widget and not the scroll area, so the answer does not depend on the limit
// in force. It includes the holder's margins of 8 above and 8 below.
int LockRitualContent::listNaturalHeight() const
{
    const QWidget* rows = m_listScroll->widget();
    return rows != nullptr ? rows->sizeHint().height() : 0;
}

// Takes the height of all rows off the natural height and adds back that of the rows wanted. For
// three rows of 40 with gaps of 6 and margins of 16 in total, the natural height is 148 and two
// rows need 148 - 132 + 86 = 102. Asking for 0 rows gives the margins alone, which
// `revealCurrentRow()` uses.
int LockRitualContent::listHeightForRows(int rows) const
{
    const int natural = listNaturalHeight();
    const int count = static_cast<int>(m_model.steps().size());
    const auto* list = qobject_cast<const StepsList*>(m_rows);
    // When the rows cannot be measured one by one, the natural height is shared out evenly: two
    // rows of three in 150 give 100. The count is tested before the division, so an empty ritual
    // returns the natural height.
    if (list == nullptr || count == 0 || list->row(count - 1) == nullptr) {
        return count > 0 ? natural * std::clamp(rows, 0, count) / count : natural;
    }
    QLayout* rowsLayout = list->layout();
    const int spacing = rowsLayout->spacing();
    const auto span = [rowsLayout, list, spacing](int first, int last) {
        int height = 0;
        for (int i = first; i < last; ++i) {
            // The layout's measure of the row, which its fixed height bounds.
            const int index = rowsLayout->indexOf(list->row(i));
            // A gap is counted before each row except the first, so three rows of 40 with gaps of
            // 6 make 40 + 46 + 46 = 132. A row that is not in the layout adds no height of its
            // own.
            height +=
                (index >= 0 ? rowsLayout->itemAt(index)->sizeHint().height() : 0) + (i > first ? spacing : 0);
        }
        return height;
    };
    // What the rows do not take is the margins around them, kept whatever the number of rows shown.
    return natural - span(0, count) + span(0, std::clamp(rows, 0, count));
}

// The limit is stored as given, so that `sync()` can apply it again to a list whose height has
// changed. The reveal queued at the end also brings a list scrolled by hand back to the current
// row.
void LockRitualContent::setListLimit(int height)
{
    m_listLimit = height;
    const int natural = listNaturalHeight();
    // The limit only ever shortens the list: with a natural height of 148, a limit of 102 gives
    // 102 and a limit of 200 still gives 148.
    m_listScroll->setFixedHeight(height > 0 ? std::min(height, natural) : natural);
    m_listScroll->setVerticalScrollBarPolicy(height > 0 && height < natural ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
    // Once the list has its new height: scrolled now, it would keep an offset made for the old one.
    QTimer::singleShot(0, this, &LockRitualContent::revealCurrentRow);
}

void LockRitualContent::revealCurrentRow()
{
    auto* list = qobject_cast<StepsList*>(m_rows);
    QWidget* current = list != nullptr ? list->row(m_model.index()) : nullptr;
    // A maximum of 0 means that the whole list fits and there is nothing to scroll.
    if (current == nullptr || m_listScroll->verticalScrollBar()->maximum() == 0) {
        return;
    }
    // Scrolled to a row's top, the list shows whole rows only; the step done just before stays in sight
    // above the current one when there is room for three rows.
    const int shown = m_listScroll->viewport()->height();
    const int index = m_model.index();
    // The first step has no row before it, hence the lower bound of 0.
    QWidget* top = list->row(shown >= listHeightForRows(3) ? std::max(0, index - 1) : index);
    // Half of the margins is the space above the first row. With rows of 40, gaps of 6 and margins
    // of 16, the second row lies at 54 and the offset is 54 - 8 = 46. The scroll bar clamps the
    // value to its range, so near the end the list simply stops at its bottom.
    const int margin = listHeightForRows(0);
    const int above = top->mapTo(m_listScroll->widget(), QPoint(0, 0)).y() - margin / 2;
    m_listScroll->verticalScrollBar()->setValue(above);
}

// Builds a line made of a glyph and a text. The line is returned and its label handed back through
// `text`, which is overwritten.
QWidget*
LockRitualContent::row(const QString& symbol, QLabel*& text, const QColor& color, QFont::Weight weight)
{
    // The row spans the column and centres its glyph and text inside: a row squeezed to its text's one-line
    // width would cut the text once it wraps.
    auto* line = new QWidget(this);
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(6);
    lineLayout->addStretch();
    auto* glyph = new SymbolView(symbol, 14, line);
    if (color.isValid()) {
        glyph->setColor(color);
    }
    // Kept at the top so that the glyph stays beside the first line when the text wraps.
    lineLayout->addWidget(glyph, 0, Qt::AlignTop);
    text = LockViewKit::label(line, LockTextStyle::callout, weight);
    // The glyph keeps the colour as given; the text gets one worked out from it and the lock's
    // primary colour.
    if (color.isValid()) {
        LockViewKit::setColor(text, LockViewKit::towards(color, LockViewKit::primary(m_model)));
    }
    // Its text is shown by `LockViewKit::setLineText`.
    lineLayout->addWidget(text, 1);
    lineLayout->addStretch();
    return line;
}

// Makes the card's content match the current step. The content is either the builder's widget or a
// plain label, so at most one of `m_stepContent` and `m_fallbackStep` is set.
void LockRitualContent::rebuildStepCard()
{
    const std::optional<Step> current = m_model.current();
    const std::optional<QUuid> id = current ? std::optional<QUuid>(current->id) : std::nullopt;
    m_stepCard->setVisible(current.has_value());
    // The same step keeps its card, so what is typed and focused there survives repeated calls to
    // `sync()`. Only the id is compared: other changes to the step do not cause a new card.
    if (id == m_cardStep && (m_stepContent != nullptr || m_fallbackStep != nullptr)) {
        return;
    }
    m_cardStep = id;
    // A new step gets a new card, so nothing typed or focused in the previous one carries over. The old card
    // is often what sent the step forward (its validate button, Return in its field): it leaves the layout
    // now and is deleted once that event is over.
    for (QWidget* old : std::initializer_list<QWidget*>{m_stepContent, m_fallbackStep}) {
        if (old != nullptr) {
            m_stepCardLayout->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    // Cleared at once, since the old widgets live on until the event loop deletes them and
    // `setTightness()` or `stepCardContent()` must not reach them in the meantime.
    m_stepContent = nullptr;
    m_fallbackStep = nullptr;
    if (!current) {
        return;
    }
    if (m_environment.pieces.stepCard) {
        m_stepContent = m_environment.pieces.stepCard(m_stepCard);
    }
    if (auto* card = qobject_cast<StepCard*>(m_stepContent)) {
        card->setShort(m_tightness >= 2);
    }
    // A missing builder and a builder that returns null end the same way: the step's title stands
    // in as a label.
    if (m_stepContent != nullptr) {
        m_stepCardLayout->addWidget(m_stepContent);
    } else {
        m_fallbackStep = LockViewKit::label(m_stepCard, LockTextStyle::title3, QFont::DemiBold);
        m_fallbackStep->setText(current->title);
        m_stepCardLayout->addWidget(m_fallbackStep);
    }
    // Shown now rather than by the layout a turn later: the frame measures the new card in this same pass to
    // share the height out, and a card not yet shown counts for nothing.
    (m_stepContent != nullptr ? m_stepContent : static_cast<QWidget*>(m_fallbackStep))->show();
}

// Can be called at any time and as often as needed, since texts and visibility are worked out
// afresh from the model.
void LockRitualContent::sync()
{
    const QColor primary = LockViewKit::primary(m_model);
    const QColor secondary = LockViewKit::secondary(m_model);
    const std::vector<Step>& steps = m_model.steps();
    const int count = static_cast<int>(steps.size());
    const int index = m_model.index();

    m_title->setText(m_model.programName() ? *m_model.programName() : tr("Avant d'ouvrir ton ordinateur"));
    LockViewKit::setColor(m_title, primary);

    m_riskRow->setVisible(m_model.atRisk() && !m_model.isPreview());
    LockViewKit::setLineText(m_risk, tr("Hier a été raté : ne rate pas deux fois de suite."));

    m_why->setVisible(m_model.look().showWhy && !m_model.why().isEmpty());
    m_why->setText(tr("« %1 »").arg(m_model.why()));
    LockViewKit::setColor(m_why, secondary);

    m_stepLine->setVisible(count >= 2);
    if (count >= 2) {
        // The steps still to do, the current one included: at index 2 of 5 the line shows step 3
        // and the length of the last three. The index is held between 0 and the count, so an index
        // of 5 gives an empty range, and the line stays at step 5.
        const std::vector<Step> rest(steps.begin() + std::min(count, std::max(index, 0)), steps.end());
        m_stepLine->setText(LockTexts::stepLine(std::min(index + 1, count), count) + QStringLiteral(" · ")
                            + tr("encore %1").arg(RitualLength::label(rest)));
    }
    LockViewKit::setColor(m_stepLine, secondary);

    // Shown only when some steps can be left out: 3 required of 5 shows it, 5 of 5 hides it. The
    // second number in the text is the required count, not the total.
    m_unlockLine->setVisible(m_model.required() < count);
    m_unlockLine->setText(
        tr("Pour débloquer : %1 sur %2 étapes faites").arg(m_model.completed()).arg(m_model.required()));
    LockViewKit::setColor(m_unlockLine, secondary);

    m_test->setVisible(m_model.isTest() && !m_model.isPreview());
    LockViewKit::setColor(m_test, secondary);

    m_resumeRow->setVisible(m_model.resumeNotice().has_value());
    LockViewKit::setLineText(m_resume, m_model.resumeNotice().value_or(QString()));
    LockViewKit::setColor(m_resumeRow, primary);

    m_checkpoint->setVisible(m_model.checkpointFailed());

    // The bar serves a ritual of one step at most; from two steps on, the step line and the list
    // show the progress.
    m_progress->setVisible(count <= 1);
    m_progress->sync();

    m_stepCard->setStyle(LockViewKit::surface(m_model, m_environment, 28, true));
    LockViewKit::setColor(m_stepCard, primary);
    if (const std::optional<Step> current = m_model.current()) {
        // Everything inside the card is tinted with the step's own colour.
        QPalette tint = m_stepCard->palette();
        const QColor color = LockViewKit::stepColor(current->color, Brand::accentColor(m_environment.accent));
        tint.setColor(QPalette::Highlight, color);
        m_stepCard->setPalette(tint);
    }
    // Runs after the tint is set, so a new card is built under a parent that already has the
    // step's palette.
    rebuildStepCard();

    // Without rows to show, an empty frame would only stand in the way.
    m_stepsList->setVisible(count >= 2 && static_cast<bool>(m_environment.pieces.stepsList));
    m_stepsList->setStyle(LockViewKit::surface(m_model, m_environment, 18, false));
    LockViewKit::setColor(m_stepsList, primary);
    // A thin handle in the lock's text colour, as the lock's own scroll bar.
    const QString bar =
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 0; }"
                       "QScrollBar::handle:vertical { background: rgba(%1, %2, %3, 0.35); border-radius: 3px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
            .arg(primary.red())
            .arg(primary.green())
            .arg(primary.blue());
    // Setting a style sheet makes Qt polish the widget again even when the text is the same, so it
    // is set only when the colour has changed.
    if (m_listScroll->verticalScrollBar()->styleSheet() != bar) {
        m_listScroll->verticalScrollBar()->setStyleSheet(bar);
    }
    // Measures the list again with the stored limit, as its rows may have changed since the last
    // pass.
    setListLimit(m_listLimit);

    m_messageRow->setVisible(m_model.message().has_value());
    LockViewKit::setLineText(m_message, m_model.message().value_or(QString()));
}
