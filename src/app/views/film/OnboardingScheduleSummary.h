#pragma once

#include "app/views/kit/FilmStyle.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"

class QVBoxLayout;
struct PageContext;

/// What the first morning will hold and when it would first show: the ritual's steps in one line, the next
/// moment it would appear if switched on, and when it shows. Only reads; worked out again at each showing.
class OnboardingScheduleSummary final : public FilmCard
{
    Q_OBJECT

public:
    OnboardingScheduleSummary(PageContext& context, QWidget* parent = nullptr);

    /// The settings to sum up (a draft may be given) and the progress.
    void setSettings(const Config& config, const AppState& state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    PageContext& m_context;
    Config m_config;
    AppState m_state;
    QVBoxLayout* m_rows = nullptr;
};
