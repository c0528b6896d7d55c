/*
 * Builds an untitled group holding one line, one button and a note, and hides it while there is no
 * ended commitment to tell of. The constructor lays the widgets out once with empty texts; `sync`
 * fills them from the model, so the host calls it before the section has anything to say. A press
 * goes straight to the model and nothing here listens for its changes, so the outcome appears at
 * the next `sync`.
 */
#include "app/views/shared/CommitmentEndedSection.h"

#include <optional>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/engagement/EngagementModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/ClassicSymbolLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/SectionGroup.h"

CommitmentEndedSection::CommitmentEndedSection(EngagementModel& model, WindowStyle look, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new SectionGroup(look, QString(), prefs, this);
    column->addWidget(group);
    QWidget* frame = &group->frame();
    const QString symbol = QStringLiteral("checkmark.seal");
    // One of the two line pointers is set here and the other stays null. `sync` tests only
    // `m_classicLine` and uses `m_filmLine` otherwise, so both places must split the looks the
    // same way.
    if (look == WindowStyle::classic) {
        m_classicLine = new ClassicSymbolLine(symbol, QString(), frame);
        group->addRow(m_classicLine);
    } else {
        m_filmLine = new SymbolLine(symbol, QString(), PageKit::font(14), FilmTone::primary, prefs, frame);
        m_filmLine->label().setWordWrap(true);
        group->addRow(m_filmLine);
    }
    m_lift = new QPushButton(tr("Lever les protections"), frame);
    // At its own width.
    auto* lift = new QHBoxLayout;
    lift->addWidget(m_lift);
    lift->addStretch(1);
    group->addRow(lift);
    if (look == WindowStyle::film) {
        m_liftMessage = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, frame);
        group->addRow(m_liftMessage);
    }
    group->setNote(tr("Rend l'app à nouveau supprimable. Demande ton mot de passe administrateur."));
    connect(m_lift, &QPushButton::clicked, &model, &EngagementModel::liftProtections);
}

void CommitmentEndedSection::sync()
{
    const std::optional<QString> ended = m_model.endedText();
    // An ended text is not enough on its own: while a commitment is active the section stays
    // hidden, though its line is still updated below.
    setVisible(!m_model.active() && ended.has_value());
    if (m_classicLine != nullptr) {
        m_classicLine->label().setText(ended.value_or(QString()));
    } else {
        m_filmLine->setText(ended.value_or(QString()));
    }
    // Null in the classic look, which has no such row. Without a message the label is hidden as
    // well as emptied.
    if (m_liftMessage != nullptr) {
        const std::optional<QString> message = m_model.message();
        m_liftMessage->setText(message.value_or(QString()));
        m_liftMessage->setVisible(message.has_value());
    }
}
