/*
 * Keeps three switches in memory and reports changes through a single callback. The setters share
 * one private helper, which stores the value and then notifies.
 */
#pragma once

#include "platform/AccessibilityPrefs.h"

/// Accessibility settings set by the test; all off at first.
class FakeAccessibilityPrefs final : public AccessibilityPrefs
{
public:
    void setReduceMotion(bool on) { set(m_reduceMotion, on); }

    void setIncreasedContrast(bool on) { set(m_increasedContrast, on); }

    void setReduceTransparency(bool on) { set(m_reduceTransparency, on); }

    // Holds one callback: a later call replaces it, and an empty function silences it.
    void whenChanged(std::function<void()> changed) override { m_changed = std::move(changed); }

    bool reduceMotion() const override { return m_reduceMotion; }

    bool increasedContrast() const override { return m_increasedContrast; }

    bool reduceTransparency() const override { return m_reduceTransparency; }

private:
    void set(bool& setting, bool on)
    {
        // Stored before the callback runs, so a reader inside it sees the new value. Setting an
        // unchanged value still notifies.
        setting = on;
        if (m_changed) {
            m_changed();
        }
    }

    std::function<void()> m_changed;
    bool m_reduceMotion = false;
    bool m_increasedContrast = false;
    bool m_reduceTransparency = false;
};
