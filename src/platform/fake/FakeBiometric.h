#pragma once

#include <functional>

#include "platform/Biometric.h"

/// A fingerprint reader whose availability the test sets and whose checks it answers.
class FakeBiometric final : public Biometric
{
public:
    void setAvailability(bool available, int code)
    {
        m_availability.available = available;
        m_availability.code = code;
    }

    Availability availability() override
    {
        ++m_questions;
        return m_availability;
    }

    void evaluate(std::function<void(bool, int)> done) override
    {
        ++m_evaluations;
        m_done = std::move(done);
    }

    void cancel() override
    {
        if (m_done) {
            ++m_cancels;
        }
        m_done = nullptr;
    }

    bool running() const { return static_cast<bool>(m_done); }

    /// Answers the running check, if any.
    void answer(bool matched, int code)
    {
        std::function<void(bool, int)> done = std::move(m_done);
        m_done = nullptr;
        if (done) {
            done(matched, code);
        }
    }

    /// The reply of the check that was running, kept to be delivered late, after it was cancelled.
    std::function<void(bool, int)> takeReply()
    {
        std::function<void(bool, int)> done = std::move(m_done);
        m_done = nullptr;
        return done;
    }

    int questions() const { return m_questions; }

    int evaluations() const { return m_evaluations; }

    int cancels() const { return m_cancels; }

private:
    Availability m_availability;
    std::function<void(bool, int)> m_done;
    int m_questions = 0;
    int m_evaluations = 0;
    int m_cancels = 0;
};
