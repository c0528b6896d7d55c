#include "app/views/film/activation/ActivationReviewSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/viewmodels/pages/activation/ActivationReview.h"
#include "app/views/kit/PageKit.h"

namespace {

QFrame* reviewDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

ActivationReviewSheet::ActivationReviewSheet(PageContext& context, QWidget* parent)
    : QDialog(parent)
    , m_review(new ActivationReview(context, this))
{
    const AccessibilityPrefs* prefs = context.accessibility;
    setWindowTitle(tr("Avant d’activer ton matin"));
    setWindowModality(Qt::WindowModal);
    resize(600, 620);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 24, 24, 24);
    header->addWidget(
        new ToneLabel(
            tr("Avant d’activer ton matin"), PageKit::font(22, QFont::Bold), FilmTone::primary, prefs, this),
        1);
    m_cancel = new QPushButton(tr("Annuler"), this);
    header->addWidget(m_cancel, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget(scroll);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(24, 0, 24, 24);
    body->setSpacing(16);
    body->addWidget(new ToneLabel(tr("Relis ce qui va se passer. Rien n’est activé avant ta confirmation."),
                                  PageKit::font(14),
                                  FilmTone::muted,
                                  prefs,
                                  m_body));
    const auto row = [&](const QString& label, ToneLabel*& value) {
        auto* line = new QHBoxLayout;
        line->addWidget(
            new ToneLabel(label, PageKit::font(14, QFont::DemiBold), FilmTone::primary, prefs, m_body));
        line->addStretch(1);
        value = new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, prefs, m_body);
        value->setAlignment(Qt::AlignRight);
        line->addWidget(value, 2);
        body->addLayout(line);
    };
    row(tr("Heure"), m_time);
    row(tr("Jours"), m_days);
    m_trigger = new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, prefs, m_body);
    body->addWidget(m_trigger);
    m_length = new ToneLabel(QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, m_body);
    body->addWidget(m_length);
    m_steps = new QVBoxLayout;
    m_steps->setSpacing(8);
    body->addLayout(m_steps);
    body->addWidget(reviewDivider(m_body));
    m_firstMorning = new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, prefs, m_body);
    body->addWidget(m_firstMorning);
    m_chooseCode = new QPushButton(tr("Choisir mon code"), m_body);
    m_trial = new QPushButton(tr("Faire l’essai avant d’activer"), m_body);
    body->addWidget(m_chooseCode, 0, Qt::AlignLeft);
    body->addWidget(m_trial, 0, Qt::AlignLeft);
    m_missing =
        new ToneLabel(tr("L’activation attend un essai réussi, un code de secours, au moins un jour et des "
                         "étapes complètes."),
                      PageKit::font(14),
                      FilmTone::muted,
                      prefs,
                      m_body);
    body->addWidget(m_missing);
    body->addWidget(new ToneLabel(tr("L’engagement reste facultatif et se choisit séparément."),
                                  PageKit::font(14),
                                  FilmTone::muted,
                                  prefs,
                                  m_body));
    body->addStretch(1);
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);
    column->addWidget(reviewDivider(this));

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 20, 20, 20);
    QPushButton* review = new QPushButton(tr("Revoir mes réglages"), this);
    bottom->addWidget(review);
    bottom->addStretch(1);
    m_bottom = new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, prefs, this);
    m_bottom->setInk(PageKit::Ink::danger);
    bottom->addWidget(m_bottom, 2);
    m_confirm = new QPushButton(tr("Confirmer et activer"), this);
    m_confirm->setDefault(true);
    bottom->addWidget(m_confirm);
    column->addLayout(bottom);

    connect(m_cancel, &QPushButton::clicked, m_review, &ActivationReview::cancel);
    connect(review, &QPushButton::clicked, m_review, &ActivationReview::reviewSettings);
    connect(m_chooseCode, &QPushButton::clicked, m_review, &ActivationReview::chooseCode);
    connect(m_trial, &QPushButton::clicked, m_review, &ActivationReview::trial);
    connect(m_confirm, &QPushButton::clicked, m_review, &ActivationReview::confirm);
    connect(m_review, &PageModel::changed, this, &ActivationReviewSheet::sync);
    m_review->setShown(true);
    sync();
}

ActivationReviewSheet::~ActivationReviewSheet() = default;

void ActivationReviewSheet::reject()
{
    // Escape and the window's close button answer as "Annuler".
    m_review->cancel();
    QDialog::reject();
}

QPushButton* ActivationReviewSheet::button(const QString& text) const
{
    for (QPushButton* candidate : findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

void ActivationReviewSheet::sync()
{
    const AccessibilityPrefs* prefs = m_review->context().accessibility;
    m_time->setText(m_review->time());
    m_days->setText(m_review->days());
    m_trigger->setText(m_review->trigger());
    m_length->setText(m_review->length());
    while (QLayoutItem* item = m_steps->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ActivationReview::StepLine& step : m_review->steps()) {
        m_steps->addWidget(
            new SymbolLine(step.symbol, step.title, PageKit::font(14), FilmTone::primary, prefs, m_body));
    }
    const std::optional<QString> first = m_review->firstMorning();
    m_firstMorning->setText(first.value_or(QString()));
    m_firstMorning->setVisible(first.has_value());
    m_chooseCode->setVisible(m_review->showChooseCode());
    m_trial->setVisible(m_review->showTrial());
    m_missing->setVisible(!m_review->canConfirm());
    const std::optional<QString> line = m_review->bottomLine();
    m_bottom->setText(line.value_or(QString()));
    m_bottom->setVisible(line.has_value());
    m_confirm->setEnabled(m_review->canConfirm());
}
