#pragma once

#include <functional>

#include <QObject>
#include <QUrl>

#include "core/net/HttpResponse.h"

/// Every outbound HTTP call of the program goes through one of these, so that tests and the self-check can
/// answer in place of the network.
class HttpClient
{
public:
    virtual ~HttpClient() = default;

    /// Sends `request` to `origin` (the caller's base address) and calls `done` once, later, on the calling
    /// thread, unless `context` is destroyed first. A request that `Http::address` refuses is answered with
    /// `HttpError::invalidRequest` and never sent. A redirect to another server, or from https down to http,
    /// carries neither the request's headers nor its body.
    virtual void send(const QUrl& origin,
                      const HttpRequest& request,
                      QObject* context,
                      std::function<void(HttpReply)> done) = 0;

protected:
    HttpClient() = default;
    HttpClient(const HttpClient&) = default;
    HttpClient& operator=(const HttpClient&) = default;
};
