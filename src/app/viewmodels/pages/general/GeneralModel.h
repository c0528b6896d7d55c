#pragma once

#include <vector>

#include <QString>

#include "app/theme/Brand.h"
#include "app/viewmodels/pages/PageModel.h"

class WindowPolicy;
class DiagnosticsSection;
class LanguageChoice;
class PageFlow;

/// The General page, in seven stages in the film layout (look, personal touches, language and presence, the
/// evening reminder, backups, diagnostics, and data and mode) and as one form in the classic one. Every
/// control edits the draft, which the window saves; the checks, the anomalies and the export read the stored
/// settings and progress.
class GeneralModel final : public PageModel
{
    Q_OBJECT

public:
    enum Stage
    {
        appearance,
        personalisation,
        languagePresence,
        reminder,
        backups,
        diagnostic,
        data,
    };

    /// A choice of a segmented row or of a set of cards: what it shows and what it stores.
    struct Option
    {
        QString value;
        QString title;
        QString detail;
        QString symbol;
    };

    /// `policy` decides how the diagnostics count an unanswered login agent and order the anomalies.
    explicit GeneralModel(PageContext& context, const WindowPolicy& policy, QObject* parent = nullptr);
    ~GeneralModel() override;

    PageFlow& flow() { return *m_flow; }

    const Config& draft() const;

    /// Writes one field of the draft.
    template <typename T, typename V>
    void set(T Config::*field, V value)
    {
        Config config = draft();
        config.*field = T(std::move(value));
        apply(std::move(config));
    }

    /// A pending search result for a section of this page (the language, the settings backup) shows the
    /// stage that holds it.
    void stageForSearch();

    // Stage 0
    static std::vector<Option> styles();
    /// "film" for any style but the classic one.
    QString style() const;
    static std::vector<Option> appearances();

    // Stage 1
    static QString lockLookFooter();
    static std::vector<Brand::Entry> palette();
    static std::vector<Option> missedMarks();
    void openLockScreen();

    // Stage 2
    LanguageChoice& languageChoice() { return *m_language; }

    QString presenceFooter() const;

    // Stage 3
    /// Writes the reminder's hour and minute; a missing part (negative) takes 21:00's.
    void setReminderTime(int hour, int minute);
    /// The reminder footer, with the stored daily start time.
    QString reminderFooter() const;
    /// The reminder's time takes changes while the drafted reminder is on.
    bool reminderTimeEditable() const;

    // Stage 4
    void exportSettings();
    void importSettings();
    void restorePrevious();
    bool hasPrevious() const;
    bool engaged() const;
    /// Importing settings or restoring the previous ones is offered: no commitment runs.
    bool canReplaceSettings() const;
    QString settingsFooter() const;
    /// The synced folder exists: the copy switch can change.
    bool cloudAvailable() const;
    QString cloudFooter() const;

    // Stages 5 and 6: the checks, the report and the anomalies.
    DiagnosticsSection& diagnostics() { return *m_diagnostics; }

    // Stage 6
    QString modeFooter() const;
    bool hasMorningMemory() const;
    void clearMorningMemory();
    /// Whether the desktop's keyboard-grab question can be answered again here.
    bool canAskKeyboardGrab() const;
    void askKeyboardGrab();

private:
    void apply(Config config);
    void finish();

    PageFlow* m_flow = nullptr;
    LanguageChoice* m_language = nullptr;
    DiagnosticsSection* m_diagnostics = nullptr;
};
