/*
 * Declares a page whose accessors give direct references to the widgets of its stages. Each
 * accessor dereferences a pointer, and those for stage widgets stay null until `buildStage()` has
 * made the stage concerned, so a call before that is invalid. Building a stage again redirects its
 * handles, so a reference obtained earlier should not be kept across a rebuild.
 */
#pragma once

#include "app/viewmodels/pages/emergency/EmergencyModel.h"
#include "app/views/kit/PageWidget.h"

class FormSection;
class QComboBox;
class QLineEdit;
class QPushButton;
class RitualCardToggle;
class RitualInformationCard;
class RitualPageFlow;
class ToneLabel;

/// The emergency code page of the film layout: the four stages of `EmergencyModel` in the staged flow.
class EmergencyPage final : public PageWidget
{
    Q_OBJECT

public:
    EmergencyPage(PageContext& context, QWidget* parent = nullptr);
    ~EmergencyPage() override;

    EmergencyModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    RitualInformationCard& passesLeftCard() { return *m_passesLeft; }

    RitualInformationCard& codeStoredCard() { return *m_codeStored; }

    FormSection& codeSection() { return *m_codeSection; }

    QLineEdit& oldCode() { return *m_oldCode; }

    ToneLabel& newCodeLabel() { return *m_newLabel; }

    QLineEdit& newCode() { return *m_newCode; }

    QLineEdit& confirmCode() { return *m_confirmCode; }

    ToneLabel& notice() { return *m_notice; }

    QPushButton& codeButton() { return *m_codeButton; }

    /// The picker and its title, hidden while a commitment runs.
    QWidget& perMonthRow() { return *m_perMonthRow; }

    QComboBox& perMonth() { return *m_perMonth; }

    RitualInformationCard& frozenPerMonth() { return *m_frozenPerMonth; }

    RitualInformationCard& usedCard() { return *m_used; }

    RitualCardToggle& passwordFirst() { return *m_passwordFirst; }

protected:
    // Copies the model's state into the widgets of all four stages, not just the visible one.
    void sync() override;

private:
    // Takes ownership of `model` by making it a child of the page; it must not be null, as the
    // base class receives it by reference.
    EmergencyPage(EmergencyModel* model, QWidget* parent);
    /// Makes the content of `stage` anew; the page's handles then point into it.
    QWidget* buildStage(int stage);
    QWidget* stageUnderstand();
    QWidget* stageCode();
    QWidget* stagePasses();
    QWidget* stageIdentity();

    EmergencyModel* m_model;
    RitualPageFlow* m_flow = nullptr;
    // Set by the stage builders and used by `sync()`. These are plain pointers that do not become
    // null when a widget is deleted.
    RitualInformationCard* m_passesLeft = nullptr;
    RitualInformationCard* m_codeStored = nullptr;
    FormSection* m_codeSection = nullptr;
    ToneLabel* m_oldTitle = nullptr;
    QLineEdit* m_oldCode = nullptr;
    ToneLabel* m_newLabel = nullptr;
    QLineEdit* m_newCode = nullptr;
    QLineEdit* m_confirmCode = nullptr;
    ToneLabel* m_notice = nullptr;
    QPushButton* m_codeButton = nullptr;
    QWidget* m_perMonthRow = nullptr;
    QComboBox* m_perMonth = nullptr;
    RitualInformationCard* m_frozenPerMonth = nullptr;
    RitualInformationCard* m_used = nullptr;
    RitualCardToggle* m_passwordFirst = nullptr;
};
