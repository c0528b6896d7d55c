/*
 * Turns typing into spaced geocoder searches. Both the typing timer and submit() lead to
 * searchNow(), which sends the text, postpones it on the same timer, or marks it as owed while
 * another search is under way. answered() then updates the suggestions and message if the text
 * still matches, and sends an owed search.
 */
#include "app/viewmodels/location/PlaceSearch.h"

#include "platform/Clock.h"
#include "platform/Geocoder.h"

PlaceSearch::PlaceSearch(Geocoder* geocoder, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_geocoder(geocoder)
    , m_clock(clock)
    , m_wait(clock.makeTimer(this))
{
    connect(m_wait.get(), &Timer::fired, this, &PlaceSearch::searchNow);
}

// Defined here because the header only declares Timer, and destroying the unique_ptr needs the
// complete type.
PlaceSearch::~PlaceSearch() = default;

QString PlaceSearch::failedText()
{
    return tr("Recherche impossible pour le moment : vérifie ta connexion à Internet, puis réessaie.");
}

void PlaceSearch::setQuery(QString query)
{
    if (m_query != query) {
        m_query = std::move(query);
        m_submitted = false;
        setMessage(std::nullopt);
        emit queryChanged();
    }
    // A search already sent is not cancelled here; its answer no longer matches the blank text and
    // is dropped.
    if (m_query.trimmed().isEmpty() || !m_geocoder) {
        m_wait->stop();
        m_owed = false;
        setResults({});
        return;
    }
    // Starting again on each write is what makes the delay count from the last keystroke.
    m_wait->start(typingPause, Timer::Mode::once);
}

void PlaceSearch::clear()
{
    setQuery(QString());
}

void PlaceSearch::submit()
{
    if (m_query.trimmed().isEmpty()) {
        return;
    }
    // Lasts until the text changes, so a postponed search still reports an empty answer.
    m_submitted = true;
    if (!m_geocoder) {
        setMessage(failedText());
        return;
    }
    m_wait->stop();
    searchNow();
}

void PlaceSearch::setMessage(std::optional<QString> message)
{
    if (m_message != message) {
        m_message = std::move(message);
        emit messageChanged();
    }
}

void PlaceSearch::setResults(std::vector<Geocoding::Place> results)
{
    if (results.size() > static_cast<size_t>(Geocoding::maxPlaces)) {
        results.resize(Geocoding::maxPlaces);
    }
    if (m_results != results) {
        m_results = std::move(results);
        emit resultsChanged();
    }
}

void PlaceSearch::searchNow()
{
    const QString text = m_query.trimmed();
    if (text.isEmpty()) {
        return;
    }
    if (m_inFlight) {
        m_owed = true;
        return;
    }
    const std::chrono::milliseconds now = m_clock.sinceBoot();
    // With the last search sent at 5000 ms and the time now 5300 ms, the timer waits the remaining
    // 700 ms and calls this method again.
    if (m_lastSent && now - *m_lastSent < searchSpacing) {
        m_wait->start(searchSpacing - (now - *m_lastSent), Timer::Mode::once);
        return;
    }
    // Set before the call, so that an answer delivered from inside search() finds the state
    // already in place.
    m_inFlight = true;
    m_lastSent = now;
    m_geocoder->search(text, this, [this, text](std::optional<std::vector<Geocoding::Place>> places) {
        answered(text, std::move(places));
    });
}

void PlaceSearch::answered(const QString& asked, std::optional<std::vector<Geocoding::Place>> places)
{
    m_inFlight = false;
    // An answer to a text that is no longer in the field is dropped: the field's own search follows.
    if (asked == m_query.trimmed()) {
        // A failed search shows no suggestions, and says why there are none.
        setResults(places.value_or(std::vector<Geocoding::Place>{}));
        if (!places) {
            setMessage(failedText());
        } else if (places->empty() && m_submitted) {
            setMessage(tr("Lieu introuvable, essaie une autre écriture."));
        } else {
            setMessage(std::nullopt);
        }
    }
    if (m_owed) {
        m_owed = false;
        searchNow();
    }
}
