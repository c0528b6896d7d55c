#pragma once

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

#include "app/theme/StepIcons.h"
#include "app/theme/StepPalette.h"
#include "core/model/Step.h"

class PaletteRow;
class QLabel;
class StepBadge;

/// Gives one step its own symbol and colour. Every choice is written at once through `write`; the picker
/// redraws from the step it is then given back.
class IconPicker final : public QWidget
{
    Q_OBJECT

public:
    IconPicker(Step step,
               StepPalette palette,
               std::function<void(const Step&)> write,
               std::function<void()> close,
               QWidget* parent = nullptr);

    /// Shows `step` as it now stands in the draft.
    void setStep(const Step& step);

    /// The grid's cells in order.
    const std::vector<QAbstractButton*>& cells() const { return m_cells; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(const QString& value);
    void refresh();

    Step m_step;
    StepPalette m_palette;
    std::function<void(const Step&)> m_write;
    std::function<void()> m_close;
    StepBadge* m_badge = nullptr;
    QLabel* m_title = nullptr;
    PaletteRow* m_colors = nullptr;
    std::vector<QAbstractButton*> m_cells;
};
