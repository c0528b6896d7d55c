#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

/// The schedule editor of one ritual: its own copy of the hours as typed and of the days, in three stages
/// (hour, days, summary). Nothing changes outside until the summary's save hands the parsed values to the
/// host's commit, which applies them or answers why not. Frozen (`canEdit` false), it shows the reason and
/// refuses to save.
class ScheduleEditor final : public QObject
{
    Q_OBJECT

public:
    using Commit = std::function<std::optional<QString>(int, int, int, int, const std::set<int>&)>;

    enum class Field
    {
        none,
        start,
        end,
    };

    struct Setup
    {
        bool hasEnd = false;
        bool canEdit = true;
        std::optional<QString> restriction;
        int startHour = 0;
        int startMinute = 0;
        int endHour = 0;
        int endMinute = 0;
        std::set<int> days;
        Commit commit;
        std::function<void()> close;
    };

    /// A preset card of the days stage.
    struct Preset
    {
        QString title;
        QString detail;
        QString symbol;
        std::set<int> days;
    };

    static const std::set<int>& allDays();
    static const std::set<int>& weekdays();
    static const std::set<int>& weekend();
    static std::vector<Preset> presets();
    /// The seven (number, label) pairs, Monday first.
    static std::vector<std::pair<int, QString>> dayLabels();

    explicit ScheduleEditor(Setup setup, QObject* parent = nullptr);

    bool hasEnd() const { return m_setup.hasEnd; }

    bool canEdit() const { return m_setup.canEdit; }

    /// The lock line over the stage while the schedule is frozen.
    std::optional<QString> lockText() const;

    static QStringList stageLabels();
    /// The stage shown: the capture stage when one is pinned, else the stage reached.
    int shownStage() const;
    /// The shown stage within 0 … 2, as the header and the content show it.
    int contentStage() const;

    int stage() const { return m_stage; }

    void setCaptureStep(std::optional<int> step);

    QString startTitle() const;

    const QString& start() const { return m_start; }

    const QString& end() const { return m_end; }

    /// Typing leaves the error in place.
    void setStart(const QString& text);
    void setEnd(const QString& text);

    const std::set<int>& selectedDays() const { return m_days; }

    bool custom() const { return m_custom; }

    bool marked(const Preset& preset) const;
    void choose(const Preset& preset);
    void chooseCustom();
    void setDay(int day, bool on);

    /// "06:30", or "22:30 — 06:00" with an end.
    QString timesSummary() const;
    /// The chosen days' labels, Monday first, joined with " · ".
    QString daysSummary() const;

    const std::optional<QString>& error() const { return m_error; }

    Field focused() const { return m_focused; }

    bool backEnabled() const { return shownStage() >= 1; }

    bool forwardEnabled() const { return m_setup.canEdit; }

    QString forwardTitle() const;
    void back();
    /// Checks the stage shown and moves on, or saves on the summary.
    void advance();
    /// Return in a clock field: from the start field of a window, on to the end field.
    void returnPressed(Field field);
    void save();
    void cancel();

signals:
    void changed();
    /// The keyboard focus goes to this field (none: away from both).
    void focusRequested(ScheduleEditor::Field field);

private:
    void setError(std::optional<QString> error);
    void focus(Field field);

    Setup m_setup;
    QString m_start;
    QString m_end;
    std::set<int> m_days;
    bool m_custom = false;
    int m_stage = 0;
    std::optional<int> m_capture;
    std::optional<QString> m_error;
    Field m_focused = Field::none;
};
