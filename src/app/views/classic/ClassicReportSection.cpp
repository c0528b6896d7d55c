/*
 * Shows the report card model in a box and refills it on each change signal. The text to be sent
 * sits behind a toggle that the box handles alone, while sending goes straight to the model.
 * sync() never touches the toggle, so a report left open stays open as its text changes.
 */
#include "app/views/classic/ClassicReportSection.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/views/kit/ClassicNoticeLine.h"

ClassicReportSection::ClassicReportSection(ReportCardModel& model, QWidget* parent)
    : QGroupBox(tr("Aider Zelmar"), parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    m_details = new QToolButton(this);
    m_details->setText(tr("Voir exactement ce qui sera envoyé"));
    m_details->setCheckable(true);
    m_details->setAutoRaise(true);
    m_details->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_details->setArrowType(Qt::RightArrow);
    column->addWidget(m_details, 0, Qt::AlignLeft);

    m_report = new ClassicNoteLabel(QString(), this);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Scaled from the label's own size, so a 10-point note gives a 9-point report.
    mono.setPointSizeF(m_report->font().pointSizeF() * 0.9);
    m_report->setFont(mono);
    // Plain text keeps Qt from interpreting anything that resembles markup, so the characters
    // appear exactly as they are in the report.
    m_report->setTextFormat(Qt::PlainText);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Matches the unchecked button and its right arrow; toggled has not fired yet, so the closed
    // state must be set by hand.
    m_report->setVisible(false);
    column->addWidget(m_report);

    auto* line = new QHBoxLayout;
    m_status = new ClassicNoteLabel(QString(), this);
    m_send = new QPushButton(tr("Envoyer mon bilan anonyme"), this);
    line->addWidget(m_status, 1);
    line->addWidget(m_send, 0, Qt::AlignVCenter);
    column->addLayout(line);
    ClassicNoteLabel::addTo(
        this,
        tr("Des chiffres et tes choix facultatifs : ni ton nom, ni ce que tu écris, ni ton "
           "adresse. Rien ne part sans ce bouton."));

    connect(m_details, &QToolButton::toggled, this, [this](bool open) {
        m_details->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_report->setVisible(open);
    });
    connect(m_send, &QPushButton::clicked, &m_model, &ReportCardModel::sendShown);
    connect(&m_model, &PageModel::changed, this, &ClassicReportSection::sync);
    // The first fill is made by hand, as the signal covers only later changes.
    sync();
}

void ClassicReportSection::sync()
{
    // Hides the whole box, title included, when the model has no report card to offer.
    setVisible(m_model.available());
    m_report->setText(m_model.shownReport());
    const std::optional<QString> status = m_model.shownStatus();
    // An absent status hides the line; its text is emptied too, so no old message is left behind.
    m_status->setVisible(status.has_value());
    m_status->setText(status.value_or(QString()));
    m_send->setEnabled(m_model.canSend());
}
