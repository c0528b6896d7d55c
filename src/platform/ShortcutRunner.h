#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/Result.h"

/// Runs the user's shortcuts: each run is a program of its own that ends with a status.
class ShortcutRunner : public QObject
{
    Q_OBJECT

public:
    ~ShortcutRunner() override = default;

    /// The shortcuts program is there.
    virtual bool isAvailable() const = 0;

    /// The names of the user's shortcuts; empty when there is no shortcuts program or it fails.
    virtual QStringList list() const = 0;

    /// Starts the shortcut; the number of its run, or the French reason it could not start. `finished`
    /// follows once for each run that started.
    [[nodiscard]] virtual Result<quint64, QString> start(const QString& name) = 0;

    /// Stops a run still going; its `finished` still follows.
    virtual void terminate(quint64 run) = 0;

    /// Whether a name taken from the settings may reach the program: not empty, no "/", no "..", no control
    /// character and no leading "-".
    static bool acceptableName(const QString& name);

signals:
    /// A run ended: its exit status, or -1 when it did not end by itself.
    void finished(quint64 run, int status);

protected:
    explicit ShortcutRunner(QObject* parent = nullptr)
        : QObject(parent)
    {}
};
