#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "core/model/Config.h"

/// The settings being edited in the main window, the message of the last change made and the error of the
/// last save that failed.
class SettingsDraft final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Config draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(std::optional<QString> notice READ notice WRITE setNotice NOTIFY noticeChanged)
    Q_PROPERTY(std::optional<QString> saveError READ saveError WRITE setSaveError NOTIFY saveErrorChanged)

public:
    explicit SettingsDraft(Config draft, QObject* parent = nullptr);

    const Config& draft() const { return m_draft; }

    const std::optional<QString>& notice() const { return m_notice; }

    const std::optional<QString>& saveError() const { return m_saveError; }

    void setDraft(Config draft);
    void setNotice(std::optional<QString> notice);
    void setSaveError(std::optional<QString> saveError);

signals:
    void draftChanged();
    void noticeChanged();
    void saveErrorChanged();
    /// The webhook's address or key changed; sent before `draftChanged`, so that a test result about the
    /// old ones is settled before anyone reads the new draft.
    void webhookEdited();

private:
    Config m_draft;
    std::optional<QString> m_notice;
    std::optional<QString> m_saveError;
};
