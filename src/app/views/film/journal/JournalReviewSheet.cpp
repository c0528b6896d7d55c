/*
 * Shows a prepared weekly review and sends it only when the confirm button is pressed. The
 * proposal and the prepared settings are taken once, at construction, and that same pair goes to
 * WeeklyReviewSteps::send(), so the sheet must be made anew for another proposal. Neither button
 * closes the dialog here: sending and giving up are both passed on to WeeklyReviewSteps.
 */
#include "app/views/film/journal/JournalReviewSheet.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/journal/WeeklyReviewSteps.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"

// The proposal is moved into m_proposal, so the body reads the member and not the parameter. The
// context is kept by reference and must outlive the sheet.
JournalReviewSheet::JournalReviewSheet(PageContext& context, JournalReview proposal, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_proposal(std::move(proposal))
    , m_prepared(WeeklyReviewSteps::prepared(context.model))
{
    const AccessibilityPrefs* prefs = context.accessibility;
    const QString title = tr("Avant d’envoyer ton bilan à Claude");
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedSize(660, 560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new ToneLabel(title, PageKit::font(22, QFont::Bold), FilmTone::primary, prefs, this));

    auto* period = new QHBoxLayout;
    period->setSpacing(12);
    period->addWidget(new ToneLabel(
        tr("Période incluse"), PageKit::font(14, QFont::DemiBold), FilmTone::primary, prefs, this));
    period->addWidget(new ToneLabel(m_proposal.since + QStringLiteral(" → ") + m_proposal.until,
                                    PageKit::font(14),
                                    FilmTone::primary,
                                    prefs,
                                    this));
    period->addStretch(1);
    column->addLayout(period);

    auto* notice = new ToneLabel(
        tr("Voici le texte exact qui quittera cet ordinateur. Les autres dates, tes clés et tes "
           "réglages ne sont pas inclus. L’appel est facturé sur ton compte Anthropic."),
        PageKit::font(14),
        FilmTone::muted,
        prefs,
        this);
    notice->setWordWrap(true);
    column->addWidget(notice);

    m_truncated = new SymbolLine(QStringLiteral("exclamationmark.circle"),
                                 tr("Le contenu a été limité en longueur. Relis la fin avant de confirmer."),
                                 PageKit::font(13),
                                 FilmTone::primary,
                                 prefs,
                                 this);
    // Set once, as the proposal does not change while the sheet lives.
    m_truncated->setVisible(m_proposal.truncated);
    column->addWidget(m_truncated);

    // Read-only: what is shown is always exactly what is sent.
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setPlainText(m_proposal.text);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setAccessibleName(tr("Texte exact envoyé à Claude"));
    column->addWidget(m_text, 1);

    auto* buttons = new QHBoxLayout;
    m_cancel = new RitualBoldButton(tr("Annuler"), false, prefs, this);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    m_confirm = new RitualBoldButton(tr("Confirmer l’envoi à Claude"), true, prefs, this);
    m_confirm->setDefault(true);
    // An empty text leaves nothing to confirm, so only cancelling remains.
    m_confirm->setEnabled(!m_proposal.text.isEmpty());
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &JournalReviewSheet::reject);
    // A refused send leaves the proposal, and so the sheet, in place.
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        (void)WeeklyReviewSteps::send(m_context, m_proposal, m_prepared);
    });
}

// Reached by the cancel button, by Escape and by closing the window. QDialog::reject() is
// deliberately not called: the dialog stays visible until its owner reacts to the dismissed
// proposal.
void JournalReviewSheet::reject()
{
    WeeklyReviewSteps::dismiss(m_context.model, m_proposal);
}
