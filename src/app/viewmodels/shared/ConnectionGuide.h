#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/connections/ConnectionKind.h"

/// The guide to each connection, for every page that shows it: what a connection is for, its steps, what
/// data it uses and how to stop it, what its test checks; at most one connection open at a time.
class ConnectionGuide final : public QObject
{
    Q_OBJECT

public:
    struct Texts
    {
        QString purpose;
        QStringList steps;
        QString privacy;
        QString test;
    };

    using QObject::QObject;

    static Texts texts(ConnectionKind kind);

    /// The connection whose card is open, if any.
    std::optional<ConnectionKind> open() const { return m_open; }

    /// Opens `kind`'s card, or closes it when it is the open one.
    void toggle(ConnectionKind kind);

signals:
    void changed();

private:
    std::optional<ConnectionKind> m_open;
};
