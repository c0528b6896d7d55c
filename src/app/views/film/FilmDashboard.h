#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/theme/StepPalette.h"
#include "app/views/kit/FilmStyle.h"
#include "core/model/RitualFolder.h"

class QLabel;
class QPushButton;

/// The card views the film pages are assembled from. They keep nothing of their own: callers give what they
/// show and what their buttons do.
namespace FilmDashboard {

/// What a folder card lists of its steps: the first three (title, else the kind's label, and symbol) and,
/// past three, the line for the others; nothing for a night block.
struct StepLines
{
    std::vector<std::pair<QString, QString>> rows;  ///< text, symbol
    std::optional<QString> more;

    bool operator==(const StepLines&) const = default;
};

StepLines stepLines(const RitualFolder& folder);

/// True for a folder whose program is a night block.
bool isNightBlock(const RitualFolder& folder);

/// The line that warns of a ritual whose hours overlap.
QString conflictText(const QString& name);

}  // namespace FilmDashboard

/// A page's opening: icon tile, overline, title and subtitle.
class FilmDashboardIntro final : public QWidget
{
    Q_OBJECT

public:
    FilmDashboardIntro(const QString& title,
                       const QString& subtitle,
                       const QString& eyebrow,
                       QString symbol,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    const AccessibilityPrefs* m_prefs;
    QWidget* m_tile = nullptr;
};

/// The panel that frames the most important block of a page.
class FilmDashboardHero final : public QWidget
{
    Q_OBJECT

public:
    FilmDashboardHero(QWidget* content, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const AccessibilityPrefs* m_prefs;
};

class FolderTile;
class QVBoxLayout;
class ToneLabel;

/// What a folder card shows of its folder: its tile and a status beside it, its name and detail line, the
/// overlap warning, its first steps, its length and "Modifier". Shown again in place for each state of the
/// folder, so whatever holds it keeps its focus.
class FilmRoutineCardContent final : public QWidget
{
    Q_OBJECT

public:
    /// `status` goes at the top, across from the tile (null: none).
    FilmRoutineCardContent(QWidget* status, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    /// Shows `folder` with its `detail` line and the folder it overlaps, "Modifier" in `accent`.
    void setFolder(const RitualFolder& folder,
                   const QString& detail,
                   const std::optional<QString>& conflict,
                   const QColor& accent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showAccent();

    const AccessibilityPrefs* m_prefs;
    QColor m_accent;
    FolderTile* m_tile = nullptr;
    ToneLabel* m_name = nullptr;
    ToneLabel* m_detail = nullptr;
    QWidget* m_conflict = nullptr;
    ToneLabel* m_conflictText = nullptr;
    QWidget* m_steps = nullptr;
    QVBoxLayout* m_stepRows = nullptr;
    /// The step lines drawn last; none before the first folder.
    std::optional<FilmDashboard::StepLines> m_shownLines;
    ToneLabel* m_length = nullptr;
    QWidget* m_edit = nullptr;
};

/// The card of one ritual folder in the folder grid; the whole card is the caller's button.
class FilmRoutineCard final : public QWidget
{
    Q_OBJECT

public:
    FilmRoutineCard(const RitualFolder& folder,
                    const QString& detail,
                    const std::optional<QString>& conflict,
                    QWidget* status,
                    const StepPalette& palette,
                    const AccessibilityPrefs* prefs,
                    QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_tint;
    const AccessibilityPrefs* m_prefs;
};

/// The Today page's card of the action to come back to after the ritual.
class FilmNextActionCard final : public FilmCard
{
    Q_OBJECT

public:
    /// The timer line under a ready plan.
    enum class Timer
    {
        none,
        running,
        paused,
    };

    FilmNextActionCard(std::function<void()> open,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent = nullptr);

    /// Shows the saved `plan`; a plan of white space only counts as none.
    void setPlan(const QString& plan, Timer timer);

    QPushButton* button() const { return m_button; }

private:
    QLabel* m_plan = nullptr;
    QLabel* m_timer = nullptr;
    QLabel* m_invitation = nullptr;
    QPushButton* m_button = nullptr;
};
