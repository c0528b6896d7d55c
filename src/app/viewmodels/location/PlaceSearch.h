#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "core/geo/Geocoding.h"

class Clock;
class Geocoder;
class Timer;

/// Search as you type for the zone sheet: a pause in the typing sends the text to the geocoder, one search
/// at a time, and the answer becomes the suggestions only while it still answers the text in the field. A
/// search that fails, or one asked for with Return that finds nothing, leaves a message.
class PlaceSearch final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(std::vector<Geocoding::Place> results READ results NOTIFY resultsChanged)
    Q_PROPERTY(std::optional<QString> message READ message NOTIFY messageChanged)

public:
    /// The pause in the typing after which the text is searched.
    static constexpr std::chrono::milliseconds typingPause{400};
    /// The shortest time between two searches: public servers allow one a second.
    static constexpr std::chrono::milliseconds searchSpacing{1000};

    /// Without a geocoder every search finds nothing.
    PlaceSearch(Geocoder* geocoder, Clock& clock, QObject* parent = nullptr);
    ~PlaceSearch() override;

    const QString& query() const { return m_query; }

    /// Every write waits for the next pause in the typing; a blank text empties the suggestions at once.
    void setQuery(QString query);

    /// At most `Geocoding::maxPlaces` places, in the geocoder's order.
    const std::vector<Geocoding::Place>& results() const { return m_results; }

    /// Empties the text and the suggestions (a suggestion was chosen).
    void clear();

    /// Return in the field: the text is searched without waiting for the pause (still a second after the
    /// last search), and an answer without any place says so.
    void submit();

    /// Why the last search shows no suggestion: it failed (no network, no geocoder), or it was asked for
    /// and found nothing. A new text clears it.
    const std::optional<QString>& message() const { return m_message; }

signals:
    void queryChanged();
    void resultsChanged();
    void messageChanged();

private:
    void setResults(std::vector<Geocoding::Place> results);
    void setMessage(std::optional<QString> message);
    static QString failedText();
    /// Sends the current text unless a search is under way or the last one went too recently.
    void searchNow();
    void answered(const QString& asked, std::optional<std::vector<Geocoding::Place>> places);

    Geocoder* m_geocoder;
    Clock& m_clock;
    std::unique_ptr<Timer> m_wait;
    QString m_query;
    std::vector<Geocoding::Place> m_results;
    bool m_inFlight = false;
    /// The text changed while a search was under way: it is sent once that search has answered.
    bool m_owed = false;
    std::optional<std::chrono::milliseconds> m_lastSent;
    /// The text in the field was asked for with Return.
    bool m_submitted = false;
    std::optional<QString> m_message;
};
