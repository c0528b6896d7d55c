/*
 * Builds a card that shows a report's text before it is sent, with a status line and the send
 * button under it. The model supplies the text, the status and whether sending is allowed. A click
 * goes straight to its sendShown(), and each changed signal runs sync(), which copies the model's
 * state back into the widgets.
 */
#include "app/views/pages/practice/ReportCard.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/views/pages/Disclosure.h"
#include "app/views/pages/PageKit.h"

ReportCard::ReportCard(ReportCardModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* section = new FormSection(tr("Aider Zelmar"), prefs, this);
    section->setFooter(tr("Des chiffres et tes choix facultatifs : ni ton nom, ni ce que tu écris, ni ton "
                          "adresse. Rien ne part sans ce bouton."));
    QVBoxLayout& body = section->body();

    m_details = new Disclosure(tr("Voir exactement ce qui sera envoyé"), prefs, section);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    m_report = new ToneLabel(QString(), mono, FilmTone::muted, prefs, m_details);
    m_report->setWordWrap(true);
    // Plain text shows the report literally, so characters that look like markup stay visible; the
    // flags below let it be selected and copied.
    m_report->setTextFormat(Qt::PlainText);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_details->body().addWidget(m_report);
    body.addWidget(m_details);

    auto* line = new QHBoxLayout;
    m_status = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, section);
    m_status->setWordWrap(true);
    m_send = new QPushButton(tr("Envoyer mon bilan anonyme"), section);
    line->addWidget(m_status, 1);
    line->addWidget(m_send);
    body.addLayout(line);
    column->addWidget(section);

    connect(m_send, &QPushButton::clicked, &m_model, &ReportCardModel::sendShown);
    connect(&m_model, &PageModel::changed, this, &ReportCard::sync);
    // The first fill comes last because sync() dereferences the label and button pointers set
    // above.
    sync();
}

void ReportCard::sync()
{
    setVisible(m_model.available());
    m_report->setText(m_model.shownReport());
    // With no status the label is both hidden and emptied, so an earlier message does not linger
    // in it.
    const std::optional<QString> status = m_model.shownStatus();
    m_status->setVisible(status.has_value());
    m_status->setText(status.value_or(QString()));
    m_send->setEnabled(m_model.canSend());
}
