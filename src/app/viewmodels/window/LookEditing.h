/*
 * Keeps the look page's message, the preview's title and two step numbers, each with its own
 * signal. `MainModel` writes part of it: `showPreview` sets the title, and `didNavigate` puts both
 * steps back to 0 when the lock-screen page is reached other than by a search result.
 */
#pragma once

#include <optional>

#include <QObject>
#include <QString>

/// The lock-screen look page's working state: its message, the stages of its flow and the title of the
/// preview on show.
class LookEditing final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        std::optional<QString> lookMessage READ lookMessage WRITE setLookMessage NOTIFY lookMessageChanged)
    Q_PROPERTY(QString previewTitle READ previewTitle WRITE setPreviewTitle NOTIFY previewTitleChanged)
    Q_PROPERTY(int lockFlowStep READ lockFlowStep WRITE setLockFlowStep NOTIFY lockFlowStepChanged)
    Q_PROPERTY(int lockDetailStep READ lockDetailStep WRITE setLockDetailStep NOTIFY lockDetailStepChanged)

public:
    using QObject::QObject;

    const std::optional<QString>& lookMessage() const { return m_lookMessage; }

    const QString& previewTitle() const { return m_previewTitle; }

    int lockFlowStep() const { return m_lockFlowStep; }

    // Independent of `lockFlowStep()`: changing one leaves the other, so going back to the start
    // takes two calls.
    int lockDetailStep() const { return m_lockDetailStep; }

    void setLookMessage(std::optional<QString> lookMessage);
    void setPreviewTitle(QString previewTitle);
    void setLockFlowStep(int lockFlowStep);
    void setLockDetailStep(int lockDetailStep);

signals:
    void lookMessageChanged();
    void previewTitleChanged();
    void lockFlowStepChanged();
    void lockDetailStepChanged();

private:
    std::optional<QString> m_lookMessage;
    QString m_previewTitle;
    // Steps count from 0, the value that navigation also restores.
    int m_lockFlowStep{0};
    int m_lockDetailStep{0};
};
