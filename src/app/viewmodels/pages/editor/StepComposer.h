#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/model/Step.h"

/// The editor of one step in three stages (content, options, summary). Every field writes the step at
/// once through its binding; moving, duplicating and deleting are the host's actions, which the host also
/// allows or forbids. It never closes itself except through `done`.
class StepComposer final : public QObject
{
    Q_OBJECT

public:
    struct Host
    {
        std::function<Step()> read;
        std::function<void(const Step&)> write;
        /// Asked each time: a move changes them while the composer stays open.
        std::function<bool()> canMoveUp;
        std::function<bool()> canMoveDown;
        std::function<bool()> canDelete;
        std::function<void()> moveUp;
        std::function<void()> moveDown;
        std::function<void()> duplicate;
        std::function<void()> remove;
        std::function<void()> done;
    };

    explicit StepComposer(Host host, QObject* parent = nullptr);

    Step step() const { return m_host.read(); }

    /// Every control's edit: written through at once.
    void setStep(const Step& step);
    void setTitle(const QString& title);
    void setColor(const QString& color);
    void setIcon(const QString& icon);

    static QStringList stageLabels();

    int stage() const { return m_stage; }

    int shownStage() const;
    /// Within 0 … 2, as the header and the content show it.
    int contentStage() const;
    void setCaptureStep(std::optional<int> step);

    /// The kind's label, " · ", then the title or the kind's label again.
    QString headerContext() const;
    /// The title, or the kind's label when it is empty.
    QString displayTitle() const;
    /// What the step asks, per kind.
    static QString contentSummary(const Step& step);
    QString proofLabel() const;
    QString proofSymbol() const;
    QString proofReason() const;
    /// "Environ N min".
    QString minutesText() const;
    std::optional<QString> issue() const;

    bool canMoveUp() const { return m_host.canMoveUp && m_host.canMoveUp(); }

    bool canMoveDown() const { return m_host.canMoveDown && m_host.canMoveDown(); }

    bool canDelete() const { return m_host.canDelete && m_host.canDelete(); }

    void moveUp();
    void moveDown();
    void duplicate();
    void remove();
    void done();

    bool backEnabled() const { return shownStage() >= 1; }

    QString forwardTitle() const;
    void back();
    /// On the summary it closes; before it, the next stage.
    void forward();

signals:
    void changed();

private:
    void write(const std::function<void(Step&)>& change);

    Host m_host;
    int m_stage = 0;
    std::optional<int> m_capture;
};
