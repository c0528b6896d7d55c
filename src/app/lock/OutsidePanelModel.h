#pragma once

#include <optional>

#include <QObject>
#include <QString>

/// What the floating bar shows while a step runs in another application: its label and the time still owed.
class OutsidePanelModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(std::optional<double> remaining READ remaining NOTIFY changed)
    Q_PROPERTY(std::optional<double> total READ total NOTIFY changed)

public:
    explicit OutsidePanelModel(QObject* parent = nullptr)
        : QObject(parent)
    {}

    const QString& label() const { return m_label; }

    /// Seconds still owed; nothing for a step that ends by another event.
    const std::optional<double>& remaining() const { return m_remaining; }

    const std::optional<double>& total() const { return m_total; }

    /// Sets the label and the remaining time; the total only when one is given, an absent one keeping the
    /// previous.
    void update(const QString& label, std::optional<double> remaining, std::optional<double> total);

    /// "Zelmar · " and the label.
    QString title() const;

    /// "en attente du signal" without a remaining time, else the whole seconds left (rounded up) as
    /// minutes and seconds.
    QString timeText() const;

    /// The share done, 0 to 1; nothing unless a remaining time and a positive total are known.
    std::optional<double> progress() const;

signals:
    void changed();

private:
    QString m_label;
    std::optional<double> m_remaining;
    std::optional<double> m_total;
};
