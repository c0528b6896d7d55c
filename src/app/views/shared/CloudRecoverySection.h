/*
 * Declares the panel for finding and restoring saved copies, and the dialog it opens to preview
 * one. Both hold a reference to the same CloudRecoveryModel, which must outlive them. The panel
 * owns the dialog as its Qt parent, creates it when a proposal appears and passes model changes on
 * to it. The accessors return the live widgets.
 */
#pragma once

#include <vector>

#include <QDialog>
#include <QWidget>

#include "app/viewmodels/shared/CloudRecoveryModel.h"

class AccessibilityPrefs;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ToneLabel;

/// The restore preview of one copy: this computer's settings beside the copy's, what stays, and
/// "Sauvegarder puis restaurer".
class CloudRestoreSheet final : public QDialog
{
    Q_OBJECT

public:
    CloudRestoreSheet(CloudRecoveryModel& model, const AccessibilityPrefs* prefs, QWidget* parent);

    QPushButton& restoreButton() { return *m_restore; }

    ToneLabel& failedLine() { return *m_failed; }

    ToneLabel& ritualLine() { return *m_ritual; }

    ToneLabel& progressLine() { return *m_progress; }

    /// The scrolling details between the title and the buttons.
    QScrollArea& details() { return *m_details; }

    // Public because the panel calls it on model changes; the sheet has no connection to the
    // changed signal.
    void sync();

private:
    CloudRecoveryModel& m_model;
    QPushButton* m_restore = nullptr;
    ToneLabel* m_failed = nullptr;
    ToneLabel* m_ritual = nullptr;
    ToneLabel* m_progress = nullptr;
    QScrollArea* m_details = nullptr;
};

/// The section "Retrouver une sauvegarde" of the synced folder, for any page that hosts it.
class CloudRecoverySection final : public QWidget
{
    Q_OBJECT

public:
    CloudRecoverySection(CloudRecoveryModel& model,
                         const AccessibilityPrefs* prefs,
                         QWidget* parent = nullptr);

    CloudRecoveryModel& model() { return m_model; }

    QPushButton& listButton() { return *m_list; }

    QPushButton& chooseFolderButton() { return *m_chooseFolder; }

    const std::vector<QPushButton*>& copyButtons() const { return m_copyButtons; }

    QPushButton& undoButton() { return *m_undo; }

    ToneLabel& messageLine() { return *m_message; }

    ToneLabel& localLine() { return *m_local; }

    ToneLabel& inspectedLine() { return *m_inspected; }

    // Null while no preview is open; do not keep the pointer, as the sheet is deleted when it
    // closes.
    CloudRestoreSheet* sheet() const { return m_sheet; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();

    CloudRecoveryModel& m_model;
    // Kept because sheets are built long after the constructor has returned.
    const AccessibilityPrefs* m_prefs;
    ToneLabel* m_folder = nullptr;
    QPushButton* m_chooseFolder = nullptr;
    ToneLabel* m_local = nullptr;
    ToneLabel* m_checkpoint = nullptr;
    ToneLabel* m_cloud = nullptr;
    ToneLabel* m_inspected = nullptr;
    QPushButton* m_retryRecovery = nullptr;
    QPushButton* m_retryLocal = nullptr;
    QPushButton* m_list = nullptr;
    ToneLabel* m_loading = nullptr;
    QVBoxLayout* m_copies = nullptr;
    std::vector<QPushButton*> m_copyButtons;
    // The paths behind the current buttons, in display order; sync() compares against them to
    // decide whether to rebuild.
    std::vector<QString> m_shownCopies;
    QPushButton* m_undo = nullptr;
    ToneLabel* m_message = nullptr;
    CloudRestoreSheet* m_sheet = nullptr;
};
