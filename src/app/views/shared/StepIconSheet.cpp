/*
 * Shows the icon picker in a window-modal dialog for the step whose id the ritual editor state
 * holds. That id is the only switch: opening, changing step and closing all go through it, and
 * sync() makes the dialog match.
 */
#include "app/views/shared/StepIconSheet.h"

#include <memory>

#include <QCoreApplication>
#include <QDialog>
#include <QVBoxLayout>

#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/shared/IconPicker.h"
#include "core/store/Store.h"

StepIconSheet::StepIconSheet(PageContext& context, StepListEditing& steps, QWidget& owner)
    : QObject(&owner)
    , m_context(context)
    , m_steps(steps)
    , m_owner(owner)
{
    connect(&context.model.ritualEditor(), &RitualEditorState::iconStepIDChanged, this, &StepIconSheet::sync);
    // Covers an id that was set before the signal was connected.
    sync();
}

void StepIconSheet::sync()
{
    MainModel& window = m_context.model;
    const std::optional<QUuid> id = window.ritualEditor().iconStepID();
    if (m_sheet && (!id || *id != m_step)) {
        QDialog* old = m_sheet.data();
        m_sheet = nullptr;
        // Hiding does not emit rejected(), which would clear the id just set for another step.
        // Deletion waits because the call may come from inside this dialog.
        old->hide();
        old->deleteLater();
    }
    if (!id || m_sheet) {
        return;
    }
    const QUuid stepID = *id;
    StepListEditing& steps = m_steps;
    const StepPalette palette = StepColours::accented(m_context.store.config());
    auto* sheet = new QDialog(&m_owner);
    sheet->setWindowTitle(QCoreApplication::translate("RitualEditorPage", "Icône de l’étape"));
    sheet->setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    // The picker redraws from the step as the draft then holds it: a step the folder does not hold shows a
    // stand-in whose changes go nowhere.
    auto shown = std::make_shared<QPointer<IconPicker>>();
    // The callback is made before the picker exists, so it reaches it through the shared pointer
    // filled in afterwards.
    auto* picker = new IconPicker(
        steps.step(stepID),
        palette,
        [&steps, stepID, shown](const Step& step) {
            steps.setStep(step);
            if (IconPicker* open = shown->data()) {
                open->setStep(steps.step(stepID));
            }
        },
        [&window] { window.ritualEditor().setIconStepID(std::nullopt); },
        sheet);
    *shown = picker;
    column->addWidget(picker);
    // Escape clears the id too, which brings sync() back to remove the dialog.
    connect(
        sheet, &QDialog::rejected, &window, [&window] { window.ritualEditor().setIconStepID(std::nullopt); });
    m_sheet = sheet;
    m_step = stepID;
    sheet->open();
}
