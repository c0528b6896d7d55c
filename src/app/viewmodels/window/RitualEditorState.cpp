/*
 * Writes the ritual editor's state one field at a time, with a signal after each assignment that
 * ModelField::assign reports as true. The setters don't call one another, so resets that span
 * several fields are up to the callers, such as MainModel.
 */
#include "app/viewmodels/window/RitualEditorState.h"

#include "app/viewmodels/shared/ModelField.h"

// Changing the folder resets no flow and closes no composer here; the window calls
// MainModel::didSelectFolder after the change for that.
void RitualEditorState::setFolderID(std::optional<QString> folderID)
{
    if (ModelField::assign(m_folderID, std::move(folderID))) {
        emit folderIDChanged();
    }
}

void RitualEditorState::setFolderMessage(std::optional<QString> folderMessage)
{
    if (ModelField::assign(m_folderMessage, std::move(folderMessage))) {
        emit folderMessageChanged();
    }
}

void RitualEditorState::setAskDeleteFolder(std::optional<QString> askDeleteFolder)
{
    if (ModelField::assign(m_askDeleteFolder, std::move(askDeleteFolder))) {
        emit askDeleteFolderChanged();
    }
}

void RitualEditorState::setComposerPanel(std::optional<RitualComposerPanel> composerPanel)
{
    if (ModelField::assign(m_composerPanel, std::move(composerPanel))) {
        emit composerPanelChanged();
    }
}

void RitualEditorState::setComposerAdvanced(bool composerAdvanced)
{
    if (ModelField::assign(m_composerAdvanced, std::move(composerAdvanced))) {
        emit composerAdvancedChanged();
    }
}

// The stage is stored as given, without a range check.
void RitualEditorState::setFolderFlowStep(int folderFlowStep)
{
    if (ModelField::assign(m_folderFlowStep, std::move(folderFlowStep))) {
        emit folderFlowStepChanged();
    }
}

void RitualEditorState::setFolderOptionsStep(int folderOptionsStep)
{
    if (ModelField::assign(m_folderOptionsStep, std::move(folderOptionsStep))) {
        emit folderOptionsStepChanged();
    }
}

void RitualEditorState::setIconStepID(std::optional<QUuid> iconStepID)
{
    if (ModelField::assign(m_iconStepID, std::move(iconStepID))) {
        emit iconStepIDChanged();
    }
}

void RitualEditorState::setStatsStepID(std::optional<QUuid> statsStepID)
{
    if (ModelField::assign(m_statsStepID, std::move(statsStepID))) {
        emit statsStepIDChanged();
    }
}

// MenuActions::newStep raises this flag after choosing the page and folder. Nothing in this setter
// lowers it again: it stays true until a caller passes false.
void RitualEditorState::setAskNewStep(bool askNewStep)
{
    if (ModelField::assign(m_askNewStep, std::move(askNewStep))) {
        emit askNewStepChanged();
    }
}

void RitualEditorState::setShortcutNames(QStringList shortcutNames)
{
    if (ModelField::assign(m_shortcutNames, std::move(shortcutNames))) {
        emit shortcutNamesChanged();
    }
}

// Kept apart from the names: setting it leaves the shortcut list as it was.
void RitualEditorState::setShortcutsMissing(bool shortcutsMissing)
{
    if (ModelField::assign(m_shortcutsMissing, std::move(shortcutsMissing))) {
        emit shortcutsMissingChanged();
    }
}
