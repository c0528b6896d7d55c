#pragma once

#include <memory>

#include <QString>

#include "core/Paths.h"
#include "core/model/Config.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakePreferences.h"

class MainModel;

/// What the self-check's providers give a main-window model of their own: locations under a throw-away root,
/// a clock that stands still, preferences in memory, and no commitment file read.
class CheckModels
{
public:
    explicit CheckModels(const QString& root);

    std::unique_ptr<MainModel> make(const Config& draft);

    const Paths& paths() const { return m_paths; }

    FakeClock& clock() { return m_clock; }

private:
    Paths m_paths;
    FakeClock m_clock;
    FakePreferences m_preferences;
};
