/*
 * Builds the practice report section once, in one of two widget trees chosen by the window style,
 * then keeps it in step with the model. Both trees fill the same report, status and send members,
 * so everything after the constructor's branch works on either look. Data flows one way: the
 * model's change signal runs `sync`, which reads visibility, text, status and button state back
 * from it. A press on the send button goes straight to the model, and its outcome returns through
 * the same signal.
 */
#include "app/views/shared/PracticeReportSection.h"

#include <optional>

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"

PracticeReportSection::PracticeReportSection(ReportCardModel& model, WindowStyle look, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    const QString title = tr("Aider Zelmar");
    const QString details = tr("Voir exactement ce qui sera envoyé");
    const QString footer =
        tr("Des chiffres et tes choix facultatifs : ni ton nom, ni ce que tu écris, ni ton "
           "adresse. Rien ne part sans ce bouton.");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (look == WindowStyle::classic) {
        auto* box = new QGroupBox(title, this);
        auto* column = new QVBoxLayout(box);
        m_toggle = new QToolButton(box);
        m_toggle->setText(details);
        m_toggle->setCheckable(true);
        m_toggle->setAutoRaise(true);
        m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_toggle->setArrowType(Qt::RightArrow);
        column->addWidget(m_toggle, 0, Qt::AlignLeft);
        m_report = new ClassicNoteLabel(QString(), box);
        // Scaled from the label's own font, so the report follows the text size in use: a 10 pt
        // label gives a 9 pt report.
        mono.setPointSizeF(m_report->font().pointSizeF() * 0.9);
        m_report->setFont(mono);
        // Matches the toggle's unchecked start. `toggled` fires on a change of state, so nothing
        // else would hide the label before the first press.
        m_report->setVisible(false);
        column->addWidget(m_report);
        m_status = new ClassicNoteLabel(QString(), box);
        m_send = new QPushButton(tr("Envoyer mon bilan anonyme"), box);
        line->addWidget(m_status, 1);
        line->addWidget(m_send, 0, Qt::AlignVCenter);
        column->addLayout(line);
        ClassicNoteLabel::addTo(box, footer);
        connect(m_toggle, &QToolButton::toggled, this, [this](bool open) {
            m_toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            m_report->setVisible(open);
        });
        outer->addWidget(box);
    } else {
        auto* section = new FormSection(title, prefs, this);
        section->setFooter(footer);
        m_disclosure = new Disclosure(details, prefs, section);
        mono.setPixelSize(12);
        m_report = new ToneLabel(QString(), mono, FilmTone::muted, prefs, m_disclosure);
        m_report->setWordWrap(true);
        m_disclosure->body().addWidget(m_report);
        section->body().addWidget(m_disclosure);
        m_status = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, section);
        m_status->setWordWrap(true);
        m_send = new QPushButton(tr("Envoyer mon bilan anonyme"), section);
        line->addWidget(m_status, 1);
        line->addWidget(m_send);
        section->body().addLayout(line);
        outer->addWidget(section);
    }
    // Plain text keeps Qt from guessing at rich text: a `<` in the report is shown as a character,
    // not read as markup.
    m_report->setTextFormat(Qt::PlainText);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // What is sent is the text on display, byte for byte.
    connect(m_send, &QPushButton::clicked, &m_model, &ReportCardModel::sendShown);
    connect(&m_model, &PageModel::changed, this, &PracticeReportSection::sync);
    // The signal reports later changes, so the state the model already holds has to be read here
    // once.
    sync();
}

QAbstractButton& PracticeReportSection::detailsButton() const
{
    // The constructor sets either `m_toggle` or `m_disclosure`, and neither changes afterwards. A
    // null toggle therefore means that the disclosure exists.
    if (m_toggle != nullptr) {
        return *m_toggle;
    }
    return m_disclosure->header();
}

bool PracticeReportSection::detailsOpen() const
{
    return m_toggle != nullptr ? m_toggle->isChecked() : m_disclosure->expanded();
}

void PracticeReportSection::setDetailsOpen(bool open)
{
    if (m_toggle != nullptr) {
        // Goes through the checked state, so the `toggled` handler turns the arrow and shows the
        // report just as a press does. Setting the state it already has does nothing.
        m_toggle->setChecked(open);
    } else {
        m_disclosure->setExpanded(open);
    }
}

void PracticeReportSection::sync()
{
    setVisible(m_model.available());
    m_report->setText(m_model.shownReport());
    const std::optional<QString> status = m_model.shownStatus();
    // Without a status the label is hidden and also emptied, so no earlier message stays behind in
    // it.
    m_status->setVisible(status.has_value());
    m_status->setText(status.value_or(QString()));
    m_send->setEnabled(m_model.canSend());
}
