#pragma once

#include <deque>
#include <map>

#include <QPointer>

#include "platform/Geocoder.h"

/// A geocoder whose answers the test gives: every question waits until `answerSearch` or `answerName`
/// answers it, so that tests choose the order in which replies arrive.
class FakeGeocoder final : public Geocoder
{
public:
    using Places = std::optional<std::vector<Geocoding::Place>>;

    void search(const QString& text,
                QObject* context,
                std::function<void(std::optional<std::vector<Geocoding::Place>>)> done) override
    {
        m_searches.push_back({text, context, std::move(done)});
        ++m_searchCount;
    }

    void
    placeName(Coordinate point, QObject* context, std::function<void(std::optional<QString>)> done) override
    {
        m_names.push_back({point, context, std::move(done)});
    }

    /// The texts searched and not yet answered, oldest first.
    QStringList pendingSearches() const
    {
        QStringList texts;
        for (const Search& search : m_searches) {
            texts.append(search.text);
        }
        return texts;
    }

    int searchCount() const { return m_searchCount; }

    /// Answers the oldest waiting search.
    void answerSearch(Places places)
    {
        if (m_searches.empty()) {
            return;
        }
        Search search = std::move(m_searches.front());
        m_searches.pop_front();
        if (search.context) {
            search.done(std::move(places));
        }
    }

    /// The points whose names were asked and not yet answered, oldest first.
    std::vector<Coordinate> pendingNames() const
    {
        std::vector<Coordinate> points;
        for (const Name& name : m_names) {
            points.push_back(name.point);
        }
        return points;
    }

    /// Answers the oldest waiting name look-up.
    void answerName(std::optional<QString> name)
    {
        if (m_names.empty()) {
            return;
        }
        Name pending = std::move(m_names.front());
        m_names.pop_front();
        if (pending.context) {
            pending.done(std::move(name));
        }
    }

private:
    struct Search
    {
        QString text;
        QPointer<QObject> context;
        std::function<void(Places)> done;
    };

    struct Name
    {
        Coordinate point;
        QPointer<QObject> context;
        std::function<void(std::optional<QString>)> done;
    };

    std::deque<Search> m_searches;
    std::deque<Name> m_names;
    int m_searchCount = 0;
};
