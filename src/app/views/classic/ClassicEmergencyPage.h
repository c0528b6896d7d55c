#pragma once

#include "app/views/classic/ClassicPage.h"

class EmergencyModel;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct PageContext;

/// The emergency-code page of the classic layout: the passes per month, the password asked first and the
/// code fields, as three grouped sections over the film page's `EmergencyModel`.
class ClassicEmergencyPage final : public ClassicPage
{
    Q_OBJECT

public:
    ClassicEmergencyPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicEmergencyPage() override;

    EmergencyModel& model() { return *m_model; }

    QComboBox& perMonth() { return *m_perMonth; }

    /// The passes per month a running commitment froze, in place of the picker.
    QLabel& frozenPerMonth() { return *m_frozenPerMonth; }

    QLabel& used() { return *m_used; }

    QCheckBox& passwordFirst() { return *m_passwordFirst; }

    QGroupBox& codeSection() { return *m_codeSection; }

    QLineEdit& oldCode() { return *m_oldCode; }

    QLabel& newCodeLabel() { return *m_newLabel; }

    QLineEdit& newCode() { return *m_newCode; }

    QLineEdit& confirmCode() { return *m_confirmCode; }

    QLabel& notice() { return *m_notice; }

    QPushButton& codeButton() { return *m_codeButton; }

protected:
    void sync() override;

private:
    ClassicEmergencyPage(EmergencyModel* model, QWidget* parent);

    EmergencyModel* m_model;
    QFormLayout* m_passRows = nullptr;
    QComboBox* m_perMonth = nullptr;
    QLabel* m_frozenPerMonth = nullptr;
    QLabel* m_used = nullptr;
    QCheckBox* m_passwordFirst = nullptr;
    QGroupBox* m_codeSection = nullptr;
    QFormLayout* m_codeRows = nullptr;
    QLineEdit* m_oldCode = nullptr;
    QLabel* m_newLabel = nullptr;
    QLineEdit* m_newCode = nullptr;
    QLineEdit* m_confirmCode = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_codeButton = nullptr;
};
