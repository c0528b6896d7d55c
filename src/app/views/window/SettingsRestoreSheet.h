/*
 * Declares a modal dialog over a SettingsRestorePreview: the model holds the proposal and decides
 * what is allowed, while the dialog shows its state and passes on the answer.
 */
#pragma once

#include <QDialog>

#include "app/viewmodels/shared/SettingsRestorePreview.h"

class QPushButton;
class ToneLabel;
struct PageContext;

/// The sheet that shows a settings import before it is applied and asks for confirmation.
class SettingsRestoreSheet final : public QDialog
{
    Q_OBJECT

public:
    SettingsRestoreSheet(PageContext& context, SettingsRestore proposal, QWidget* parent);
    ~SettingsRestoreSheet() override;

    SettingsRestorePreview& preview() { return *m_preview; }

    QPushButton& confirmButton() { return *m_confirm; }

    ToneLabel& engagedLine() { return *m_engaged; }

    ToneLabel& failedLine() { return *m_failed; }

    void reject() override;

private:
    void sync();

    // Created in the constructor's initialiser list as a child of the sheet, so it needs no
    // deletion here.
    SettingsRestorePreview* m_preview;
    QPushButton* m_confirm = nullptr;
    ToneLabel* m_engaged = nullptr;
    ToneLabel* m_failed = nullptr;
};
