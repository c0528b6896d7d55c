#pragma once

#include <functional>

#include <QObject>
#include <QStringList>

#include "app/viewmodels/window/Dialogs.h"

class KeyboardGrabRules;
class Preferences;

/// Where the desktop honours an XWayland keyboard grab only for the programs it lists (GNOME on Wayland),
/// the lock holds the keyboard only once the person let Zelmar join that list. On the first start in such a
/// session this asks them, saying what the lock cannot do without it, and only when they agree adds Zelmar to
/// the list and lets the desktop pass grabs through at all (newer GNOME reads the list only then); the answer
/// is kept so that the question comes once. The lock windows' host is told whether the grab is honoured.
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

    /// Reads the settings and tells the host; asks the person when they do not let Zelmar's grab through and
    /// the person was never asked.
    void start();

    /// Whether the desktop's settings let Zelmar's grab through now, as last read.
    bool honoured() const { return m_honoured; }

    /// Whether `rules` let the windows of class `name` grab: a refusal ("!name") wins over any allowance.
    static bool allows(const QStringList& rules, const QString& name);

    static Dialogs::Confirmation question();

signals:
    void honouredChanged(bool honoured);

private:
    void answered(bool agreed);
    void setHonoured(bool honoured);

    KeyboardGrabRules& m_rules;
    Preferences& m_preferences;
    Dialogs& m_dialogs;
    std::function<void(bool)> m_tellHost;
    bool m_honoured = false;
};
