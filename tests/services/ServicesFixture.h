#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/services/publish/OutboundCall.h"
#include "core/store/Store.h"
#include "platform/fake/FakeClock.h"
#include "platform/linux/NetworkHttpClient.h"
#include "support/HttpTestServer.h"
#include "support/StoreFixture.h"

using namespace std::chrono_literals;
using Reply = HttpTestServer::Reply;

/// A store in a temporary folder, the real HTTP client and one scripted server on 127.0.0.1. Time-outs run on
/// a hand-moved clock, so a test makes a server late by delaying its answer and moving the clock on.
class ServicesFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        Store::Setup with = setup(otherDirectory());
        with.now = [this] {
            return fakeClock.now();
        };
        store = open(std::move(with));
    }

    OutboundLink link() { return OutboundLink{&client, server.origin(), &fakeClock}; }

    void configure(const std::function<void(Config&)>& change)
    {
        Config config = store->config();
        change(config);
        ASSERT_TRUE(store->update(config));
    }

    void progress(const std::function<void(AppState&)>& change)
    {
        AppState state = store->state();
        change(state);
        ASSERT_TRUE(store->update(state));
    }

    /// Runs the event loop until `done` holds or ten seconds have passed. Objects deleted later go as they do
    /// in the application's own loop.
    static bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return done();
    }

    /// Runs the event loop for `ms` (to show that nothing more happens).
    static void settle(int ms = 100)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    /// The newest log record of `kind` for `operation`, if any.
    std::optional<ConnectionRecord> logged(ConnectionKind kind, const QString& operation) const
    {
        return store->connectionLog().latest(kind, {operation});
    }

    HttpTestServer server;
    NetworkHttpClient client;
    FakeClock fakeClock{QDateTime(QDate(2026, 3, 7), QTime(6, 30), Qt::UTC)};
    std::unique_ptr<Store> store;
};
