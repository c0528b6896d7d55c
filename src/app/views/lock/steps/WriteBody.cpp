/*
 * Builds the body of a writing step and ties its editor to the text held by the lock model. Typing
 * is stored in the model, whose textChanged signal runs sync(); that updates the word count, its
 * colour and whether the answer can be submitted. A text set from elsewhere reaches the editor by
 * the same route, and comparisons on both sides stop the two from echoing each other. Submitting
 * goes through the foot's button to LockActions.
 */
#include "app/views/lock/steps/WriteBody.h"

#include <chrono>

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "app/views/shared/StepBadges.h"
#include "core/policy/StepRules.h"
#include "platform/Clock.h"

using namespace std::chrono_literals;

WriteBody::WriteBody(LockModel& model,
                     LockActions* actions,
                     const Step& step,
                     const QString& question,
                     bool showDayLine,
                     const StepAreaContext& context,
                     QWidget* parent)
    : StepBody(parent)
    , m_model(model)
    , m_step(step)
    , m_color(context.palette.color(step.color))
{
    QVBoxLayout* layout = column();
    if (!question.isEmpty()) {
        auto* label = StepWidgets::secondaryLabel(question, 0, this);
        label->setObjectName(QStringLiteral("question"));
        layout->addWidget(label);
    }
    if (showDayLine && model.dayLine()) {
        auto* label = StepWidgets::secondaryLabel(*model.dayLine(), 15, this);
        label->setObjectName(QStringLiteral("dayLine"));
        layout->addWidget(label);
    }

    auto* frame = new StepFieldFrame(context.palette.accent, 16, context.increasedContrast, this);
    frame->setObjectName(QStringLiteral("editorFrame"));
    m_frame = frame;
    // Gives the frame its normal height range; m_frame must already be set, as setShort() uses it
    // unchecked.
    setShort(false);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(14, 14, 14, 14);
    m_editor = new QPlainTextEdit(frame);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->viewport()->setAutoFillBackground(false);
    // Transparent through the palette: a style sheet would freeze the text colour before the editor joins
    // the lock's surface.
    QPalette editorColors = m_editor->palette();
    editorColors.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(editorColors);
    // Tab moves on to the next control instead of typing a tab, so the keyboard can leave the
    // editor.
    m_editor->setTabChangesFocus(true);
    QFont font = m_editor->font();
    font.setPixelSize(18);
    m_editor->setFont(font);
    // A step without a question is announced by its title, so the editor is never left unnamed for
    // want of a question.
    const QString name = !question.isEmpty() ? question : StepViews::title(step);
    m_editor->setAccessibleName(name);
    m_editor->setAccessibleDescription(tr("Écris ta réponse, puis valide avec Ctrl et Entrée."));
    frame->watch(m_editor);
    frameLayout->addWidget(m_editor);
    layout->addWidget(frame);

    // Its colour changes with the count, so it follows the body's palette itself (see changeEvent).
    auto* count = new QLabel(this);
    count->setObjectName(QStringLiteral("count"));
    QFont callout = count->font();
    callout.setPixelSize(15);
    count->setFont(callout);
    m_foot =
        addValidateFoot(layout, count, tr("Valider  Ctrl+↩"), actions, &LockActions::submitWriting, this);
    StepWidgets::addCommandReturn(this, m_foot.button);

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        const QString typed = m_editor->toPlainText();
        // textChanged also fires when sync() fills the editor; the text then equals the model's
        // and nothing is written back.
        if (typed != m_model.text()) {
            m_model.setText(typed);
        }
    });
    connect(&m_model, &LockModel::textChanged, this, [this] { sync(); });
    // Needs the editor and the foot, so it comes after both; it also restores a text the model
    // already holds.
    sync();
    // The check for a hidden card is made when the delay ends, not now, so a prompt that came up
    // in between keeps the keyboard.
    context.clock.singleShot(
        300ms, m_editor, [editor = m_editor] { StepWidgets::focusUnlessHidden(editor); });
}

void WriteBody::setShort(bool shorter)
{
    // Equal limits fix the short frame at 104 pixels; otherwise the layout may choose from 180 to
    // 260.
    m_frame->setMinimumHeight(shorter ? 104 : 180);
    m_frame->setMaximumHeight(shorter ? 104 : 260);
}

void WriteBody::sync()
{
    // Replacing the text resets the cursor and the undo history, so it is skipped when the change
    // came from this editor.
    if (m_editor->toPlainText() != m_model.text()) {
        m_editor->setPlainText(m_model.text());
        m_editor->moveCursor(QTextCursor::End);
    }
    const int words = StepRules::wordCount(m_model.text());
    // With a minimum of 30 words, 29 keep the button disabled and 30 enable it and give the count
    // the step's colour.
    const bool enough = words >= m_step.minWords;
    m_foot.count->setText(tr("%1 / %2 mots").arg(words).arg(m_step.minWords));
    setTextColor(m_foot.count, enough ? m_color : StepWidgets::secondary(palette()));
    // This also holds back Ctrl+Return, whose shortcut checks that the button is enabled.
    m_foot.button->setEnabled(enough);
}

void WriteBody::changeEvent(QEvent* event)
{
    StepBody::changeEvent(event);
    // The softened colour of the count is computed from the palette inside sync(), so a new
    // palette needs another pass.
    if (event->type() == QEvent::PaletteChange) {
        sync();
    }
}
