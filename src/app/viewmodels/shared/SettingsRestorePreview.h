#pragma once

#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/model/SettingsRestore.h"

struct PageContext;

/// What the restore sheet shows of a pending settings import, and its confirmation: the current settings
/// beside those the restore would store, what stays, and whether confirming may go on (no commitment, and
/// the stored settings still those the preview was made from).
class SettingsRestorePreview final : public QObject
{
    Q_OBJECT

public:
    struct Row
    {
        QString label;
        QString current;
        QString after;
    };

    struct StepLine
    {
        QString title;
        QString symbol;
    };

    SettingsRestorePreview(PageContext& context, SettingsRestore proposal, QObject* parent = nullptr);

    const SettingsRestore& proposal() const { return m_proposal; }

    /// The creation date, or the note that an old file has none.
    QString createdText() const;
    /// "Version de la sauvegarde : …"; empty without a version.
    QString versionText() const;
    std::vector<Row> grid() const;
    /// "Name · 23:00–06:00" per program of the proposed settings.
    QStringList programLines() const;
    std::vector<StepLine> stepLines() const;
    static QString pausedNote();
    static QString keptNote();

    /// The active weekdays, Sunday first, with the locale's short names, joined by " · ".
    static QString days(const Config& config, const QLocale& locale);

    /// A commitment runs, read from the machine-wide file now.
    bool engaged() const;
    bool canConfirm() const;

    /// A confirmed restore was refused.
    bool failed() const { return m_failed; }

    /// Restores; on success the window's draft becomes the stored settings and the proposal goes.
    void confirm();
    void cancel();

signals:
    void changed();

private:
    PageContext& m_context;
    SettingsRestore m_proposal;
    Config m_proposed;
    bool m_failed = false;
};
