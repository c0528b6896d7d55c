#pragma once

#include <optional>

#include "platform/ProtectionHelper.h"

/// Keeps each request for the test to answer with `finish`, or answers it at once with `answer` when set.
class FakeProtectionHelper final : public ProtectionHelper
{
public:
    bool installed() const override { return present; }

    void engage(const QByteArray& commitment, Done done) override
    {
        engaged.push_back(commitment);
        request(std::move(done));
    }

    void lift(Done done) override
    {
        ++lifts;
        request(std::move(done));
    }

    /// Answers the request left waiting.
    void finish(Outcome outcome)
    {
        Done done = std::move(pending);
        pending = nullptr;
        if (done) {
            done(std::move(outcome));
        }
    }

    bool present = true;
    std::optional<Outcome> answer;
    std::vector<QByteArray> engaged;
    int lifts = 0;
    Done pending;

private:
    void request(Done done)
    {
        if (answer) {
            done(*answer);
        } else {
            pending = std::move(done);
        }
    }
};
