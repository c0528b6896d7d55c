#pragma once

#include <QObject>
#include <QString>

#include "app/viewmodels/lock/CodeBackoff.h"

struct PageContext;

/// Switching the morning ritual on and off, for every page that shows its switch: on goes through the
/// activation review, off through the emergency code when one is set (with the wait that wrong codes impose,
/// shared with the lock), and the relock of an unlocked morning asks first.
class ActivationController final : public QObject
{
    Q_OBJECT

public:
    explicit ActivationController(PageContext& context, QObject* parent = nullptr);

    /// The switch reads on while the ritual is switched on or a commitment runs.
    bool switchOn() const;
    /// It cannot be moved during a commitment.
    bool switchEnabled() const;
    /// Switching on opens the activation review; switching off saves at once without a code, else opens
    /// the disable panel.
    void setSwitch(bool on);

    /// The disable panel: shown while the window's `askDisable` holds.
    bool disablePanelShown() const;
    /// The code typed in the panel.
    QString disableCode() const;
    void setDisableCode(const QString& code);
    /// The panel's line: the error when there is one, else the reminder that no pass is spent.
    QString disableLine() const;
    bool disableLineIsError() const;
    /// Checks the typed code and, when it is right, saves the ritual switched off. A failed save keeps the
    /// panel open with the failure text.
    void confirmDisable();
    void cancelDisable();

    /// Asks for confirmation, then relocks through the application's relock.
    void relock();

signals:
    /// The switch was saved off without a panel.
    void changed();

private:
    PageContext& m_context;
    CodeBackoff m_backoff;
};
