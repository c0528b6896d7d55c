#pragma once

#include <deque>
#include <map>

#include <QTimer>

#include "core/ports/HttpClient.h"

/// An HTTP facility that answers from a script: each address gets the replies queued for it, in order; an
/// address with none left fails as an unreachable server. Every request is kept for the test to read.
///
/// Defined in the header so that the core's tests can use it without linking a platform library.
class FakeHttpClient final : public HttpClient
{
public:
    struct Sent
    {
        QUrl origin;
        HttpRequest request;
    };

    void queue(const QUrl& address, HttpReply reply) { m_replies[address].push_back(std::move(reply)); }

    const std::vector<Sent>& sent() const { return m_sent; }

    void send(const QUrl& origin,
              const HttpRequest& request,
              QObject* context,
              std::function<void(HttpReply)> done) override
    {
        m_sent.push_back({origin, request});
        HttpReply reply = make_unexpected(HttpError::failed);
        const std::optional<QUrl> address = Http::address(origin, request);
        if (!address) {
            reply = make_unexpected(HttpError::invalidRequest);
        } else if (auto found = m_replies.find(*address);
                   found != m_replies.end() && !found->second.empty()) {
            reply = std::move(found->second.front());
            found->second.pop_front();
            if (reply && reply->body.size() > request.maxReplyBytes) {
                reply = make_unexpected(HttpError::tooLarge);
            }
        }
        QTimer::singleShot(0, context, [done = std::move(done), reply = std::move(reply)] { done(reply); });
    }

private:
    std::map<QUrl, std::deque<HttpReply>> m_replies;
    std::vector<Sent> m_sent;
};
