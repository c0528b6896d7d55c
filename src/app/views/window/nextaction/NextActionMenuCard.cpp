/*
 * Shows the next action inside the tray panel: its text and timer state when a plan is ready, an
 * invitation to prepare one otherwise. The widgets are made once in the constructor; afterwards
 * sync only refills them and shows or hides them, at once and on each documentChanged. Both
 * buttons run the same callback, which the caller supplies.
 */
#include "app/views/window/nextaction/NextActionMenuCard.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/window/nextaction/NextActionFilmCard.h"

namespace {

// With a line spacing of 17 pixels, this caps the text label at 51.
constexpr int kTextLines = 3;

}  // namespace

NextActionMenuCard::NextActionMenuCard(NextActionModel& model, std::function<void()> open, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_open(std::move(open))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new NextActionFilmCard(16, 16, this);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(8);

    auto* title = new QLabel(tr("Ma prochaine action"), card);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(SymbolView::beside(QStringLiteral("arrow.right.circle"), title, card));

    m_text = new QLabel(card);
    m_text->setObjectName(QStringLiteral("planText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // At most three lines: the height of three, the rest clipped.
    m_text->setMaximumHeight(QFontMetrics(m_text->font()).lineSpacing() * kTextLines);
    column->addWidget(m_text);
    m_timer = new QLabel(card);
    m_timer->setObjectName(QStringLiteral("timerLine"));
    m_timer->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_timer);
    m_invitation = new QLabel(tr("Choisis une action à retrouver après ton zelmar."), card);
    m_invitation->setWordWrap(true);
    m_invitation->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_invitation);
    m_see = new QPushButton(tr("Voir ma prochaine action"), card);
    m_prepare = new QPushButton(tr("Préparer ma prochaine action"), card);
    column->addWidget(m_see, 0, Qt::AlignLeft);
    column->addWidget(m_prepare, 0, Qt::AlignLeft);

    // The lambda reads m_open when clicked; an empty callback makes the click do nothing.
    for (QPushButton* button : {m_see, m_prepare}) {
        connect(button, &QPushButton::clicked, this, [this] {
            if (m_open) {
                m_open();
            }
        });
    }
    // The card holds the model by reference, so the model must outlive it.
    connect(&m_model, &NextActionModel::documentChanged, this, &NextActionMenuCard::sync);
    sync();
}

// isReady alone picks between two sets, text with m_see or invitation with m_prepare, so exactly
// one button is shown. The timer line needs both a ready plan and a running or paused timebox; any
// other phase leaves timerLine empty and the row hidden, where it takes no space.
void NextActionMenuCard::sync()
{
    const NextActionDocument& document = m_model.document();
    const bool ready = document.plan.isReady();
    QString timerLine;
    if (document.timebox && document.timebox->phase() == FocusPhase::running) {
        timerLine = tr("Minuteur en cours");
    } else if (document.timebox && document.timebox->phase() == FocusPhase::paused) {
        timerLine = tr("Minuteur en pause");
    }
    m_text->setText(document.plan.text);
    m_text->setVisible(ready);
    m_timer->setText(timerLine);
    m_timer->setVisible(ready && !timerLine.isEmpty());
    m_see->setVisible(ready);
    m_invitation->setVisible(!ready);
    m_prepare->setVisible(!ready);
}

// The parent owns the card; callers get a plain QWidget and need not know its class.
QWidget* makeNextActionMenuCard(NextActionModel& model, std::function<void()> open, QWidget* parent)
{
    return new NextActionMenuCard(model, std::move(open), parent);
}
