/*
 * Tells whether the stored keys can be reached, and offers a retry for each problem the model
 * reports. The constructor makes the lasting frame, connects to the model's `changed` and calls
 * `sync` once, so the section is filled from the start. After that each `changed` rebuilds the
 * rows. The retry buttons only call the model; a new state comes back through that same signal.
 */
#include "app/views/shared/CredentialStatusView.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/shared/CredentialStatusModel.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/SectionGroup.h"

CredentialStatusView::CredentialStatusView(CredentialStatusModel& model,
                                           const AccessibilityPrefs* prefs,
                                           WindowStyle look,
                                           QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_prefs(prefs)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* section = new SectionGroup(look, tr("Protection des clés"), prefs, this);
    // The rows live in a widget of their own so that `sync` can clear them without touching the
    // group's heading and frame.
    auto* body = new QWidget(&section->frame());
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    section->addRow(body);
    column->addWidget(section);
    // The retries run from the queue: they rebuild this section, button included.
    connect(&model, &CredentialStatusModel::changed, this, &CredentialStatusView::sync, Qt::QueuedConnection);
    sync();
}

void CredentialStatusView::sync()
{
    PageKit::clear(*m_body);
    // The buttons went with the cleared rows, so their pointers are reset first. The accessors
    // then return null unless the matching notice is built again below.
    m_retryRecovery = nullptr;
    m_retryAccess = nullptr;
    // Independent of the credential check that follows: a blocked recovery is shown first, and
    // either the error or the reassuring line still comes after it.
    if (m_model.recoveryBlocked()) {
        ToneLabel* notice =
            PageKit::wrapped(tr("Une restauration interrompue attend sa récupération. Les copies "
                                "privées sont conservées ; aucun nouveau réglage n’est "
                                "enregistré."),
                             14,
                             FilmTone::primary,
                             m_prefs);
        notice->setInk(PageKit::Ink::warning);
        m_body->addWidget(notice);
        m_retryRecovery = new QPushButton(tr("Réessayer la récupération"));
        connect(m_retryRecovery,
                &QPushButton::clicked,
                &m_model,
                &CredentialStatusModel::retryRecovery,
                Qt::QueuedConnection);
        m_body->addWidget(m_retryRecovery, 0, Qt::AlignLeft);
    }
    if (m_model.credentialError()) {
        auto* line = new SymbolLine(
            QStringLiteral("exclamationmark.triangle"),
            tr("Le trousseau n’est pas accessible. Les anciennes clés n’ont pas été effacées."),
            PageKit::font(14),
            FilmTone::primary,
            m_prefs);
        // A symbol line takes a colour rather than an ink role, so the warning ink is worked out
        // here from the widget's current palette, once per `sync`.
        line->setColor(PageKit::ink(PageKit::Ink::warning, FilmTheme::appearanceOf(palette())));
        m_body->addWidget(line);
        m_retryAccess = new QPushButton(tr("Réessayer l’accès au trousseau"));
        connect(m_retryAccess,
                &QPushButton::clicked,
                &m_model,
                &CredentialStatusModel::retryCredentialAccess,
                Qt::QueuedConnection);
        m_body->addWidget(m_retryAccess, 0, Qt::AlignLeft);
    } else {
        // No retry belongs to this state, so `m_retryAccess` stays null.
        m_body->addWidget(
            new SymbolLine(QStringLiteral("lock.shield"),
                           tr("Les clés sont conservées dans un dossier privé de cet ordinateur."),
                           PageKit::font(14),
                           FilmTone::primary,
                           m_prefs));
    }
}
