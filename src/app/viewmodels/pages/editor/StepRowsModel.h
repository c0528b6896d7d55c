#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/viewmodels/shared/PageContext.h"
#include "core/model/Step.h"

/// The kind-specific rows of one step's editor: what each kind asks for (a question, lines, an
/// application, an address, a shortcut, a duration, a timer's mode) and, in the options mode, its optional
/// settings. It edits the step through the binding it is given, imposes the rows' limits, and offers the
/// applications, browsers and shortcuts to choose from. The ritual editor and the composer both use it.
class StepRowsModel final : public QObject
{
    Q_OBJECT

public:
    struct Binding
    {
        std::function<Step()> read;
        std::function<void(const Step&)> write;
    };

    /// A picker entry: its text and the value it selects.
    struct Entry
    {
        QString label;
        QString value;

        bool operator==(const Entry&) const = default;
    };

    /// The address hint under an address field.
    struct Hint
    {
        bool valid = false;
        /// "Adresse invalide", or the address the step will open.
        QString text;
    };

    /// The duration presets, in minutes.
    static constexpr std::array<qint64, 3> presets = {5, 10, 25};

    StepRowsModel(PageContext& context, Binding binding, QObject* parent = nullptr);

    Step step() const { return m_binding.read(); }

    // every kind
    void setTitle(const QString& title);
    /// A step palette id ("auto" follows the kind).
    void setColor(const QString& color);

    // write
    void setPrompt(const QString& prompt);
    /// The questions that take turns, one per line (see `RotatingQuestions::fromText`).
    void setAlternativePrompts(const QString& text);
    void useReflectionQuestions();
    /// The word count's range.
    static constexpr std::pair<qint64, qint64> wordsRange = {1, 1000};
    /// Clamped to `wordsRange`.
    void setMinWords(qint64 words);
    QString minWordsText() const;

    // bullets, checklist: positions outside the list are ignored.
    void setItem(int index, const QString& text);
    void removeItem(int index);
    void addItem();

    // openApp, signal
    /// "Aucune", the application's name, or its id when the name is unknown.
    QString appLabel() const;
    bool hasApp() const;
    /// The installed applications, by name.
    std::vector<InstalledApplication> applications() const;
    /// Those whose name holds `query`, case and accents aside; all of them for a blank query.
    std::vector<InstalledApplication> applications(const QString& query) const;
    /// Takes the application for the step; the step's title follows when it was empty or the kind's label.
    void chooseApp(const InstalledApplication& app);
    /// The icon of the chosen application when it is installed.
    QString appIcon() const;

    // openURL, signal
    void setURL(const QString& url);
    /// Nothing for an empty address.
    std::optional<Hint> urlHint() const;
    /// "Navigateur par défaut", then the installed browsers by name (code-point order).
    std::vector<Entry> browserEntries() const;
    void setBrowser(const QString& id);
    /// The browser picker shows for a web step, and for a signal step with an address.
    bool showsBrowser() const;

    // durations
    /// 1 … 120 for an application or a page, 1 … 60 for a timer.
    std::pair<qint64, qint64> minutesRange() const;
    /// Clamped to the range.
    void setMinutes(qint64 minutes);
    QString durationText() const;

    // shortcut
    QStringList shortcutNames() const;
    void setShortcutName(const QString& name);
    /// Said under the shortcut when none can run on this machine; nothing otherwise.
    std::optional<QString> shortcutsNote() const;

    void setAutoStart(bool on);
    void setBreathingGuide(bool on);

    /// Shortcut names as the picker lists them: sorted by code point, empty names dropped.
    static QStringList sortedShortcutNames(QStringList names);
    /// The ordinary order of texts: code points of the composed form, not the locale's collation (upper
    /// case before lower case).
    static bool codePointLess(const QString& a, const QString& b);

signals:
    void changed();

private:
    template <typename Change>
    void edit(Change&& change);

    PageContext& m_context;
    Binding m_binding;
    mutable std::optional<std::vector<Entry>> m_browsers;
};
