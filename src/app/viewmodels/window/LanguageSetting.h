#pragma once

#include <QObject>
#include <QString>

class Preferences;

/// The application language chosen in the settings, kept in the preferences, and whether it changed during
/// this run (it applies at the next launch).
class LanguageSetting final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        bool languageChanged READ languageChanged WRITE setLanguageChanged NOTIFY languageChangedChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageCodeChanged)

public:
    /// Reads the choice from `preferences`, which it keeps for later choices.
    explicit LanguageSetting(Preferences& preferences, QObject* parent = nullptr);

    bool languageChanged() const { return m_languageChanged; }

    /// The application language code, or "auto" when it follows the system.
    const QString& language() const { return m_language; }

    /// Stores the application language: "auto" removes the override and follows the system, any other code
    /// is kept as the only preferred language (unchecked). The change applies at the next launch.
    void setLanguage(const QString& code);

    void setLanguageChanged(bool languageChanged);

signals:
    void languageChangedChanged();
    // Not "languageChanged": that name is the getter of the `languageChanged` flag.
    void languageCodeChanged();

private:
    Preferences& m_preferences;
    QString m_language;
    bool m_languageChanged{false};
};
