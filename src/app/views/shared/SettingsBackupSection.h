#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class GeneralModel;
class QLabel;
class QPushButton;
class SectionGroup;

/// The section "Sauvegarde des réglages" in the look of its window layout: export, import and the way back
/// to the settings before the last import, the message of the last export or import, and the note on what the
/// file holds (or why an import is refused while a commitment runs).
class SettingsBackupSection final : public QWidget
{
    Q_OBJECT

public:
    SettingsBackupSection(GeneralModel& model, WindowStyle look, QWidget* parent = nullptr);

    QPushButton& exportButton() const { return *m_export; }

    QPushButton& importButton() const { return *m_import; }

    QPushButton& previousButton() const { return *m_previous; }

    QLabel& message() const { return *m_message; }

    void sync();

private:
    GeneralModel& m_model;
    SectionGroup* m_group = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_previous = nullptr;
    QLabel* m_message = nullptr;
};
