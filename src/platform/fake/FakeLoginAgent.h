#pragma once

#include "platform/LoginAgent.h"

/// Counts the checks; the test answers them when it wants.
class FakeLoginAgent final : public LoginAgent
{
    Q_OBJECT

public:
    void check() override { ++checks; }

    void answer(LoginAgentAnswer answer) { emit answered(answer); }

    int checks = 0;
};
