#pragma once

#include "platform/AccessibilityPrefs.h"

/// Accessibility settings set by the test; both off at first.
class FakeAccessibilityPrefs final : public AccessibilityPrefs
{
public:
    void setReduceMotion(bool on) { m_reduceMotion = on; }

    void setIncreasedContrast(bool on) { m_increasedContrast = on; }

    bool reduceMotion() const override { return m_reduceMotion; }

    bool increasedContrast() const override { return m_increasedContrast; }

private:
    bool m_reduceMotion = false;
    bool m_increasedContrast = false;
};
