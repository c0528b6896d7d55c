#pragma once

#include <optional>

#include <QString>

#include "app/viewmodels/pages/PageModel.h"

/// The card that shows the anonymous practice summary and sends it to the maker on the user's press. Its
/// sending flag and outcome line live in the window's model, so every card shows the same state.
class ReportCardModel final : public PageModel
{
    Q_OBJECT

public:
    explicit ReportCardModel(PageContext& context, QObject* parent = nullptr);

    /// Nothing of the card is shown before the onboarding is finished.
    bool available() const;

    /// The summary as it reads now.
    QString report() const;
    /// The summary to put on display: `report()` as it reads now, kept so that a press sends that very text.
    QString shownReport();

    bool sending() const;

    /// Whether this build names a report service; without one the card says so before any press.
    bool serviceKnown() const;
    std::optional<QString> status() const;
    /// The status line a card shows: a build without a report service says so up front rather than failing
    /// on the press.
    std::optional<QString> shownStatus() const;
    /// Whether the send button takes a press: a service is named and no send runs.
    bool canSend() const;

    /// Sends `report` (the text on display) unless a send already runs. Only an HTTP 200 counts as received;
    /// no address, no network, a time-out or any other status gives the failure line.
    void send(const QString& report);
    /// Sends the text last put on display (`shownReport`), byte for byte; the summary as it reads now when
    /// none was shown yet.
    void sendShown();

    /// The language sent with the report: the locale's two-letter code, "fr" when it has none.
    static QString language(const QLocale& locale);

    /// The report service, set at build time (ZELMAR_REPORT_HOST, reached over https); empty when the build
    /// names none.
    static QString serviceOrigin();

    static QString sendingText();
    static QString successText();
    static QString failureText();
    static QString unavailableText();

private:
    static void finish(MainModel& window, bool received);

    std::optional<QString> m_shown;
};
