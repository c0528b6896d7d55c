/*
 * Builds the status card's widgets once and afterwards only moves values from the model into them.
 * The constructor leaves the title, the headline and the bar without content, so `sync` has to run
 * before the card says anything. Presses go to the model through a helper shared with
 * `TodayRitualCard`, while the code form is a `DisablePanel` that the card embeds. `sync` also
 * stores whether the form's line is an error; `tint` reads that flag, both at the end of a sync
 * and when the palette changes in between.
 */
#include "app/views/classic/ClassicTodayCard.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/pages/today/TodayModel.h"
#include "app/viewmodels/shared/ActivationController.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/DisablePanel.h"
#include "app/views/shared/ProgressCapsule.h"
#include "app/views/shared/today/TodayRitualCard.h"

namespace {

// Scales the point size, so 10 points at 1.5 become 15. The base font must be sized in points,
// since Qt reports -1 as the point size of a font set in pixels.
QFont classicCardFont(const QFont& base, qreal scale, QFont::Weight weight)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * scale);
    font.setWeight(weight);
    return font;
}

}  // namespace

ClassicTodayCard::ClassicTodayCard(TodayModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 10, 4, 10);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setFont(classicCardFont(font(), 1.5, QFont::Bold));
    m_title->setWordWrap(true);
    names->addWidget(m_title);
    m_subtitle = new ClassicNoteLabel(QString(), this);
    names->addWidget(m_subtitle);
    header->addLayout(names, 1);
    m_switch = new QCheckBox(tr("Zelmar activé"), this);
    m_switch->setAccessibleName(tr("Zelmar activé"));
    m_switch->setToolTip(tr("Zelmar activé"));
    header->addWidget(m_switch, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* state = new QVBoxLayout;
    state->setSpacing(8);
    auto* headlineRow = new QHBoxLayout;
    headlineRow->setSpacing(6);
    const QFont headlineFont = classicCardFont(font(), 1.1, QFont::DemiBold);
    // Sized to one line of the headline's font and aligned to the top, so the symbol stays beside
    // the first line when the headline wraps.
    m_headlineSymbol = new SymbolView(QString(), QFontMetrics(headlineFont).height(), this);
    headlineRow->addWidget(m_headlineSymbol, 0, Qt::AlignTop);
    m_headline = new QLabel(this);
    m_headline->setFont(headlineFont);
    m_headline->setWordWrap(true);
    headlineRow->addWidget(m_headline, 1);
    headlineRow->addSpacing(8);
    m_remaining = new QLabel(this);
    m_remaining->setFont(classicCardFont(font(), 1.4, QFont::DemiBold));
    headlineRow->addWidget(m_remaining, 0, Qt::AlignBottom);
    state->addLayout(headlineRow);
    m_detail = new ClassicNoteLabel(QString(), this);
    state->addWidget(m_detail);
    state->addSpacing(2);
    // Starts empty and without a valid colour; `sync` supplies both.
    m_bar = new ProgressCapsule(0, QColor(), 6, this);
    state->addWidget(m_bar);
    column->addLayout(state);

    // Holds the place of the steps between the progress bar and the code form, since the list
    // itself is only made during `sync`.
    m_stepsBox = new QVBoxLayout;
    m_stepsBox->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_stepsBox);

    // Created here and handed to the panel, so the card keeps its own pointer for `tint` and
    // `disableLine()`.
    m_disableLine = new QLabel;
    m_disablePanel = new DisablePanel(m_model.activation(), m_disableLine, this);
    column->addWidget(m_disablePanel);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(14);
    m_relock = new QPushButton(tr("Reverrouiller maintenant"), this);
    actions->addWidget(m_relock);
    actions->addStretch(1);
    m_preview = PageKit::linkButton(tr("Aperçu"), this);
    m_edit = PageKit::linkButton(tr("Modifier"), this);
    m_templates = PageKit::linkButton(tr("Parcourir les modèles"), this);
    actions->addWidget(m_preview);
    actions->addWidget(m_edit);
    actions->addWidget(m_templates);
    column->addLayout(actions);

    // Takes references to the switch and the buttons, so it can only run once they all exist.
    TodayRitualCard::forwardActions(m_model, *m_switch, *m_relock, *m_preview, *m_edit, *m_templates);
}

QWidget& ClassicTodayCard::disablePanel()
{
    return *m_disablePanel;
}

// The form's field and buttons are asked of the panel on each call; the card keeps no second
// pointer to them.
QLineEdit& ClassicTodayCard::codeField()
{
    return m_disablePanel->codeField();
}

QPushButton& ClassicTodayCard::disableButton()
{
    return m_disablePanel->disableButton();
}

QPushButton& ClassicTodayCard::cancelButton()
{
    return m_disablePanel->cancelButton();
}

// Gives the share the bar is showing, which is the value from the last `sync` and not a fresh
// reading of the model.
double ClassicTodayCard::progress() const
{
    return m_bar->share();
}

void ClassicTodayCard::sync()
{
    m_title->setText(m_model.ritualName());
    const std::optional<QString> subtitle = m_model.subtitle();
    m_subtitle->setText(subtitle.value_or(QString()));
    // A missing subtitle is hidden as well as emptied, because an empty label would still take up
    // room in the column.
    m_subtitle->setVisible(subtitle.has_value());
    ActivationController& activation = m_model.activation();
    // Setting the mark from code can emit `toggled` but never `clicked`, a difference to keep in
    // mind when connecting to the switch.
    m_switch->setChecked(activation.switchOn());
    m_switch->setEnabled(activation.switchEnabled());

    // Read once, so the headline, the remaining time, the detail and the bar all describe the same
    // moment.
    const TodayModel::CardState card = m_model.cardState();
    m_headlineSymbol->setSymbol(card.headline.symbol);
    m_headline->setText(card.headline.text);
    m_remaining->setText(card.remaining.value_or(QString()));
    m_remaining->setVisible(card.remaining.has_value());
    m_detail->setText(card.detail);
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    const std::optional<StatusInk> ink = card.progressInk();
    // A state without an ink of its own fills the bar with the desktop's accent.
    m_bar->set(card.progress, ink ? PageKit::ink(*ink, appearance) : palette().color(QPalette::Highlight));
    // `m_steps` and `m_stepsShown` carry the list's state from one call to the next; nothing else
    // in the class writes to them.
    TodayRitualCard::syncSteps(m_model, *m_stepsBox, m_steps, m_stepsShown, this);

    m_disablePanel->sync();
    // Has to be stored before `tint`, which chooses between the danger ink and the secondary
    // colour from it.
    m_disableError = activation.disableLineIsError();
    tint();
    m_relock->setVisible(card.unlocked);
}

void ClassicTodayCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        tint();
    }
}

void ClassicTodayCard::tint()
{
    // Only these colours are set, so the others keep following the window's palette.
    QPalette line;
    line.setColor(QPalette::WindowText,
                  m_disableError ? PageKit::ink(PageKit::Ink::danger, FilmTheme::appearanceOf(palette()))
                                 : ClassicNoteLabel::secondaryColor(palette()));
    // `sync` may run often with the same outcome, so the palette is only set when the colour
    // differs, which spares the label a needless palette change and repaint.
    if (m_disableLine->palette().color(QPalette::WindowText) != line.color(QPalette::WindowText)) {
        m_disableLine->setPalette(line);
    }
    QPalette field;
    // The placeholder lies on the field's own background, so its colour is worked out for `Base`
    // and not for the default role used for the line above.
    field.setColor(QPalette::PlaceholderText, ClassicNoteLabel::secondaryColor(palette(), QPalette::Base));
    if (codeField().palette().color(QPalette::PlaceholderText) != field.color(QPalette::PlaceholderText)) {
        codeField().setPalette(field);
    }
}
