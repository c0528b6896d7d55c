#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QLinearGradient>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QWidget>

#include "app/theme/StepPalette.h"
#include "core/model/RitualFolder.h"
#include "core/model/Step.h"

class QPainter;

/// The small views that show a step or a ritual folder the same way on every page: the badge, the row with
/// its done mark and bar, the colour swatches, the strip of days, and the folder's tile and dots.
namespace StepViews {

/// The step's title, or its kind's label when the title is empty.
QString title(const Step& step);

/// The soft top-to-bottom gradient that badges, swatches and bars are filled with.
QLinearGradient gradient(const QColor& color, const QRectF& rect);

/// What a step row shows at its right end: the planned minutes of a timed kind ("10 min", or "10 / 10 min"
/// once done), else `detail`.
std::optional<QString> trailing(const Step& step, bool done, const std::optional<QString>& detail);

/// Paints a step's rounded badge of side `size` at `topLeft`.
void paintBadge(
    QPainter& painter, const QPointF& topLeft, qreal size, const QString& symbol, const QColor& color);

}  // namespace StepViews

/// The rounded square of a step: its symbol in white on its colour.
class StepBadge final : public QWidget
{
    Q_OBJECT

public:
    StepBadge(QString symbol, QColor color, int size, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    void setColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    int m_size;
};

/// One step of a ritual with its done mark and its full-or-empty bar.
class StepProgressRow final : public QWidget
{
    Q_OBJECT

public:
    StepProgressRow(Step step,
                    bool done,
                    std::optional<QString> detail,
                    bool compact,
                    StepPalette palette,
                    QWidget* parent = nullptr);

    void setStep(const Step& step, bool done);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool hasHeightForWidth() const override { return false; }

    /// Paints the row's content (badge, title, trailing text, mark, bar) into `rect`, without the card.
    static void paintContent(QPainter& painter,
                             const QRectF& rect,
                             const Step& step,
                             bool done,
                             const std::optional<QString>& detail,
                             bool compact,
                             const StepPalette& palette,
                             const QPalette& colors);

    /// The height of the content alone.
    static int contentHeight(bool compact);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibility();

    Step m_step;
    bool m_done;
    std::optional<QString> m_detail;
    bool m_compact;
    StepPalette m_palette;
};

/// The choice of a step colour: one round swatch per palette entry; the swatch of the selected id is ringed.
class PaletteRow final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)

public:
    PaletteRow(StepPalette palette, QString selection, QWidget* parent = nullptr);

    const QString& selection() const { return m_selection; }

    void setSelection(const QString& selection);

    /// The swatch of palette entry `id`; null when no entry has that id.
    QAbstractButton* swatch(const QString& id) const;

signals:
    void selectionChanged();

private:
    StepPalette m_palette;
    QString m_selection;
    std::vector<QAbstractButton*> m_swatches;
};

/// One step over a row of days: a filled square for a day done, a cross for a day missed (a faint square when
/// missed days are hidden), a faint square for any other day.
class StepDayStrip final : public QWidget
{
    Q_OBJECT

public:
    StepDayStrip(QStringList days,
                 std::set<QString> done,
                 std::set<QString> missed,
                 QColor color,
                 int size,
                 bool hideMissed,
                 QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_days;
    std::set<QString> m_done;
    std::set<QString> m_missed;
    QColor m_color;
    int m_size;
    bool m_hideMissed;
};

/// The coloured tile of a ritual folder.
class FolderTile final : public QWidget
{
    Q_OBJECT

public:
    FolderTile(QString symbol, const QString& colorName, int size, QWidget* parent = nullptr);

    /// Draws `symbol` on the tint of `colorName` from now on.
    void setLook(const QString& symbol, const QString& colorName);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    int m_size;
};

/// The choice of a folder colour: a round swatch of the folder tint, named in French for screen readers and
/// ringed over its whole frame when it is the folder's colour (the button is checked).
class FolderColorSwatch final : public QAbstractButton
{
    Q_OBJECT

public:
    FolderColorSwatch(const QString& colorName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

/// A folder's recent days as dots: filled when done, ringed when not, faint when unknown.
class FolderDayStrip final : public QWidget
{
    Q_OBJECT

public:
    FolderDayStrip(std::vector<std::optional<bool>> history, QColor color, QWidget* parent = nullptr);

    /// Draws `history` in `color` from now on.
    void setHistory(std::vector<std::optional<bool>> history, QColor color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::optional<bool>> m_history;
    QColor m_color;
};

struct AppState;
struct Config;

/// The steps of the morning ritual with today's state, and the unlock rule when not every step is required.
class RitualStepsList final : public QWidget
{
    Q_OBJECT

public:
    using Detail = std::function<std::optional<QString>(const Step&)>;

    RitualStepsList(const Config& config,
                    const AppState& state,
                    const QString& today,
                    bool compact,
                    StepPalette palette,
                    Detail detail = {},
                    QWidget* parent = nullptr);

    /// "Pour débloquer : 2 sur 3"; nothing when every step is required.
    static std::optional<QString> unlockLine(const Config& config);
};

/// A folder's state in words, with its symbol, in the state's colour.
class FolderStateLabel final : public QWidget
{
    Q_OBJECT

public:
    FolderStateLabel(const FolderState& state,
                     bool enabled,
                     const QFont& font,
                     const QLocale& locale,
                     const QTimeZone& zone,
                     const StepPalette& palette,
                     QWidget* parent = nullptr);

    /// Shows `state` from now on.
    void setState(const FolderState& state,
                  bool enabled,
                  const QLocale& locale,
                  const QTimeZone& zone,
                  const StepPalette& palette);

    const QColor& color() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_symbol;
    QColor m_color;
};
