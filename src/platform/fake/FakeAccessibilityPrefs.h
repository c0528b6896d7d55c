#pragma once

#include "platform/AccessibilityPrefs.h"

/// Accessibility settings set by the test; all off at first.
class FakeAccessibilityPrefs final : public AccessibilityPrefs
{
public:
    void setReduceMotion(bool on) { m_reduceMotion = on; }

    void setIncreasedContrast(bool on) { m_increasedContrast = on; }

    void setReduceTransparency(bool on) { m_reduceTransparency = on; }

    bool reduceMotion() const override { return m_reduceMotion; }

    bool increasedContrast() const override { return m_increasedContrast; }

    bool reduceTransparency() const override { return m_reduceTransparency; }

private:
    bool m_reduceMotion = false;
    bool m_increasedContrast = false;
    bool m_reduceTransparency = false;
};
