/*
 * Keeps the ritual editor's state in one QObject so that several views and the window model can
 * share it. Each value has a getter, a setter and a change signal without argument, so a listener
 * reads the new value back through the getter. The window model listens to the folder selection to
 * let the window policy react, and it fills in the two shortcut values when a background read
 * ends. An empty optional stands for nothing selected, shown or open.
 */
#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/shell/RitualComposerPanel.h"

/// The ritual editor's working state: the folder selected, its message and deletion question, the composer
/// and the stages of the folder's flows, the step whose icon or statistics are open, and the names of the
/// user's shortcuts that the step rows offer.
class RitualEditorState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<QString> folderID READ folderID WRITE setFolderID NOTIFY folderIDChanged)
    Q_PROPERTY(std::optional<QString> folderMessage READ folderMessage WRITE setFolderMessage NOTIFY
                   folderMessageChanged)
    Q_PROPERTY(std::optional<QString> askDeleteFolder READ askDeleteFolder WRITE setAskDeleteFolder NOTIFY
                   askDeleteFolderChanged)
    Q_PROPERTY(std::optional<RitualComposerPanel> composerPanel READ composerPanel WRITE setComposerPanel
                   NOTIFY composerPanelChanged)
    Q_PROPERTY(
        bool composerAdvanced READ composerAdvanced WRITE setComposerAdvanced NOTIFY composerAdvancedChanged)
    Q_PROPERTY(int folderFlowStep READ folderFlowStep WRITE setFolderFlowStep NOTIFY folderFlowStepChanged)
    Q_PROPERTY(int folderOptionsStep READ folderOptionsStep WRITE setFolderOptionsStep NOTIFY
                   folderOptionsStepChanged)
    Q_PROPERTY(std::optional<QUuid> iconStepID READ iconStepID WRITE setIconStepID NOTIFY iconStepIDChanged)
    Q_PROPERTY(
        std::optional<QUuid> statsStepID READ statsStepID WRITE setStatsStepID NOTIFY statsStepIDChanged)
    /// The menu's "Nouvelle étape": the ritual editor asks which kind of step to append.
    Q_PROPERTY(bool askNewStep READ askNewStep WRITE setAskNewStep NOTIFY askNewStepChanged)
    Q_PROPERTY(
        QStringList shortcutNames READ shortcutNames WRITE setShortcutNames NOTIFY shortcutNamesChanged)
    Q_PROPERTY(
        bool shortcutsMissing READ shortcutsMissing WRITE setShortcutsMissing NOTIFY shortcutsMissingChanged)

public:
    using QObject::QObject;

    // The reference is to the member itself, so it shows whatever a later `setFolderID` stores;
    // copy it to keep the old selection across a change.
    const std::optional<QString>& folderID() const { return m_folderID; }

    const std::optional<QString>& folderMessage() const { return m_folderMessage; }

    const std::optional<QString>& askDeleteFolder() const { return m_askDeleteFolder; }

    const std::optional<RitualComposerPanel>& composerPanel() const { return m_composerPanel; }

    bool composerAdvanced() const { return m_composerAdvanced; }

    int folderFlowStep() const { return m_folderFlowStep; }

    int folderOptionsStep() const { return m_folderOptionsStep; }

    const std::optional<QUuid>& iconStepID() const { return m_iconStepID; }

    const std::optional<QUuid>& statsStepID() const { return m_statsStepID; }

    bool askNewStep() const { return m_askNewStep; }

    const QStringList& shortcutNames() const { return m_shortcutNames; }

    /// No shortcut can run on this machine (no shortcuts program), as last read with the names.
    bool shortcutsMissing() const { return m_shortcutsMissing; }

    // The optional setters take their argument by value: a caller can move a string in, or pass
    // `std::nullopt` to clear the value.
    void setFolderID(std::optional<QString> folderID);
    void setFolderMessage(std::optional<QString> folderMessage);
    void setAskDeleteFolder(std::optional<QString> askDeleteFolder);
    void setComposerPanel(std::optional<RitualComposerPanel> composerPanel);
    void setComposerAdvanced(bool composerAdvanced);
    void setFolderFlowStep(int folderFlowStep);
    void setFolderOptionsStep(int folderOptionsStep);
    void setIconStepID(std::optional<QUuid> iconStepID);
    void setStatsStepID(std::optional<QUuid> statsStepID);
    void setAskNewStep(bool askNewStep);
    // `WindowModel::loadShortcutNames` calls this on the window's thread with names already sorted
    // by `StepRowsModel::sortedShortcutNames`.
    void setShortcutNames(QStringList shortcutNames);
    // Set right after the names of the same read, so a slot run directly by `shortcutNamesChanged`
    // can still see the flag of the previous read.
    void setShortcutsMissing(bool shortcutsMissing);

signals:
    // While a window is attached, `WindowModel` answers this with the policy's `didSelectFolder`.
    void folderIDChanged();
    void folderMessageChanged();
    void askDeleteFolderChanged();
    void composerPanelChanged();
    void composerAdvancedChanged();
    void folderFlowStepChanged();
    void folderOptionsStepChanged();
    void iconStepIDChanged();
    void statsStepIDChanged();
    void askNewStepChanged();
    void shortcutNamesChanged();
    void shortcutsMissingChanged();

private:
    // No value differs from a value holding an empty string; only the first means that no folder
    // is selected.
    std::optional<QString> m_folderID;
    std::optional<QString> m_folderMessage;
    std::optional<QString> m_askDeleteFolder;
    std::optional<RitualComposerPanel> m_composerPanel;
    bool m_composerAdvanced{false};
    int m_folderFlowStep{0};
    int m_folderOptionsStep{0};
    std::optional<QUuid> m_iconStepID;
    std::optional<QUuid> m_statsStepID;
    bool m_askNewStep{false};
    // Empty before the first read as well as after a read that found no names, so an empty list
    // alone does not prove that there are none.
    QStringList m_shortcutNames;
    // Starts false, so nothing is reported missing before a read has answered.
    bool m_shortcutsMissing{false};
};
