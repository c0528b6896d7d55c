#pragma once

#include <optional>

#include <QDialog>
#include <QPointer>

#include "app/viewmodels/pages/editor/ComposerModel.h"
#include "app/viewmodels/pages/editor/ScheduleEditor.h"
#include "core/shell/Page.h"

class AccessibilityPrefs;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class RitualBoldButton;
class RitualFlowHeader;
class StepComposer;
class SymbolLine;
class ToneLabel;
struct PageContext;

/// The schedule editor's sheet content: header, the stage, the bar.
class ScheduleEditorView final : public QWidget
{
    Q_OBJECT

public:
    ScheduleEditorView(ScheduleEditor& editor, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    ScheduleEditor& editor() { return m_editor; }

    QLineEdit* field(ScheduleEditor::Field field) const;

    RitualBoldButton& forward() { return *m_forward; }

private:
    void sync();
    QLineEdit* clockField(QVBoxLayout& column, const QString& title, ScheduleEditor::Field field);

    ScheduleEditor& m_editor;
    const AccessibilityPrefs* m_prefs;
    RitualFlowHeader* m_header = nullptr;
    QVBoxLayout* m_body = nullptr;
    RitualBoldButton* m_back = nullptr;
    RitualBoldButton* m_forward = nullptr;
    QPointer<QLineEdit> m_start;
    QPointer<QLineEdit> m_end;
};

/// The step composer's sheet content: header, the stage, the note, the bar.
class StepComposerView final : public QWidget
{
    Q_OBJECT

public:
    StepComposerView(StepComposer& composer, PageContext& context, QWidget* parent = nullptr);

    StepComposer& composer() { return m_composer; }

    RitualBoldButton& forward() { return *m_forward; }

private:
    void sync();
    void build();

    StepComposer& m_composer;
    PageContext& m_context;
    RitualFlowHeader* m_header = nullptr;
    QVBoxLayout* m_body = nullptr;
    SymbolLine* m_issue = nullptr;
    RitualBoldButton* m_back = nullptr;
    RitualBoldButton* m_forward = nullptr;
    int m_built = -1;
};

/// The composer sheet over a page: the schedule editor of a folder, the composer of one step, or the choice
/// of a new step's kind, as the window model's composer panel says. Shown while that panel is set and the
/// page is the current one; closing it clears the panel.
class ComposerSheet final : public QDialog
{
    Q_OBJECT

public:
    ComposerSheet(ComposerModel& model, PageContext& context, Page page, QWidget* parent);

    ComposerModel::Panel shown() const { return m_shown; }

    QWidget* content() const { return m_content; }

    /// Pins the stage of the editors, as the screenshots show them.
    void setCaptureStep(std::optional<int> step);

private:
    void schedule();
    void sync();
    QWidget* kindChoice();

    ComposerModel& m_model;
    PageContext& m_context;
    Page m_page;
    QVBoxLayout* m_box = nullptr;
    QPointer<QWidget> m_content;
    ComposerModel::Panel m_shown = ComposerModel::Panel::none;
    std::optional<RitualComposerPanel> m_panel;
    std::optional<int> m_capture;
    bool m_pending = false;
};
