#pragma once

#include <functional>

#include <QObject>
#include <QStringList>

#include "app/viewmodels/window/Dialogs.h"

class KeyboardGrabRules;
class Preferences;

/// GNOME on Wayland honours an XWayland keyboard grab for a window that announces it (the lock windows do),
/// or for the programs its list names, unless the list refuses them. The list is read at start and at each
/// lock. Where a lock's grab is seen refused all the same, the person is asked once whether Zelmar may join
/// the list, and the list is changed only when they agree; no other setting is touched. The lock windows'
/// host is told whether the grab is honoured.
class KeyboardGrabConsent final : public QObject
{
    Q_OBJECT

public:
    /// The class name of Zelmar's X11 windows, which the desktop's list names.
    static QString programName() { return QStringLiteral("Zelmar"); }

    /// The preference that keeps the person's answer (true: agreed, false: refused).
    static QString answerKey() { return QStringLiteral("keyboardGrabConsent"); }

    KeyboardGrabConsent(KeyboardGrabRules& rules,
                        Preferences& preferences,
                        Dialogs& dialogs,
                        std::function<void(bool honoured)> tellHost,
                        QObject* parent = nullptr);

    /// Reads the settings and tells the host.
    void start();
    /// Reads them again, as each lock does: the person may have changed them meanwhile.
    void refresh();
    /// A lock's grab was seen refused: from now on only the list lets it through.
    void grabRefused();
    /// Once a lock in which the grab was seen refused has ended, the person, if never asked, is asked
    /// whether Zelmar may join the list.
    void lockEnded();
    /// Asks the question again, whatever was answered before (from the settings).
    void askAgain();

    /// Whether the desktop's settings let Zelmar's grab through now, as last read.
    bool honoured() const { return m_honoured; }

    /// Whether `rules` let the windows of class `name` grab: a refusal ("!name") wins over any allowance.
    static bool allows(const QStringList& rules, const QString& name);
    /// Whether `rules` refuse the windows of class `name`.
    static bool refuses(const QStringList& rules, const QString& name);

    static Dialogs::Confirmation question();

signals:
    void honouredChanged(bool honoured);

private:
    void answered(bool agreed);
    void setHonoured(bool honoured);
    static bool matches(const QString& pattern, const QString& name);

    KeyboardGrabRules& m_rules;
    Preferences& m_preferences;
    Dialogs& m_dialogs;
    std::function<void(bool)> m_tellHost;
    bool m_honoured = false;
    bool m_refusedSeen = false;
    bool m_asking = false;
};
