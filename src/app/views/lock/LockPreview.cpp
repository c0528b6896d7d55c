#include "app/views/lock/LockPreview.h"

#include <algorithm>

#include <QResizeEvent>

#include "app/viewmodels/pages/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/LockScreenPieces.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/ScaledLockScreen.h"
#include "core/store/Store.h"
#include "platform/AccessibilityPrefs.h"
#include "platform/Clock.h"

LockPreview::LockPreview(Clock& clock,
                         const QTimeZone& zone,
                         const StepPalette& palette,
                         LockViewEnvironment environment,
                         Inputs initial,
                         QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_zone(zone)
    , m_palette(palette)
    , m_environment(std::move(environment))
    , m_model(clock, zone, QString())
    , m_pictures(&LockPictures::forPreviews())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_environment.clock = &m_clock;
    // Nothing the miniature shows answers: no control sends anywhere.
    m_environment.actions = nullptr;
    m_environment.recoveryPreview = nullptr;
    m_environment.pieces = lockScreenPieces(m_model, nullptr, [this] {
        const AccessibilityPrefs* prefs = m_environment.prefs;
        return StepAreaContext{m_clock,
                               m_zone,
                               m_palette,
                               prefs != nullptr && prefs->reduceMotion(),
                               prefs != nullptr && prefs->increasedContrast()};
    });
    m_model.setIsPreview(true);
    m_model.setIsTest(true);
    setInputs(std::move(initial));
}

LockPreview::~LockPreview()
{
    // The lock screen refers to the model, which goes before the children do.
    delete m_screen;
}

LockPreview* LockPreview::forPage(PageContext& context, QWidget* parent)
{
    const Config& config = context.store.config();
    const StepPalette palette = StepColours::shown(config);
    LockViewEnvironment environment;
    environment.prefs = context.accessibility;
    environment.accent = config.accent;
    environment.locale = context.locale();
    environment.desktopPicture = context.desktopPicture;
    Inputs initial;
    initial.directory = context.store.directory();
    return new LockPreview(context.clock, context.homeZone, palette, environment, std::move(initial), parent);
}

void LockPreview::setInputs(Inputs inputs)
{
    const bool newFolder = m_screen == nullptr || inputs.directory != m_inputs.directory;
    m_inputs = std::move(inputs);
    std::vector<Step> steps = m_inputs.steps;
    if (steps.empty()) {
        steps.push_back(Step::defaultWrite());
    }
    // A fresh start each time, as if the model were new: first step, nothing done, nothing typed.
    m_model.setCelebrating(false);
    m_model.setIndex(0);
    m_model.setCompleted(0);
    m_model.setDoneIDs({});
    m_model.setText(QString());
    m_model.setLines({});
    m_model.setChecked({});
    m_model.setMessage(std::nullopt);
    m_model.setTimerEnd(std::nullopt);
    m_model.setRequired(static_cast<int>(steps.size()));
    m_model.setSteps(std::move(steps));
    m_model.setLook(m_inputs.look);
    m_model.setScheme(m_inputs.look.background == u"light" ? LockModel::ColorScheme::light
                                                           : LockModel::ColorScheme::dark);
    m_model.setWhy(m_inputs.whyText);
    m_model.setStreak(m_inputs.streak);
    m_model.setNextRituals(m_inputs.next);
    if (newFolder) {
        rebuildScreen();
    }
}

void LockPreview::rebuildScreen()
{
    delete m_screen;
    const auto pictures =
        LockScreenView::Pictures::forPreview(m_pictures, m_environment.desktopPicture, m_inputs.directory);
    m_screen = new ScaledLockScreen(m_model, pictures, m_environment, canvas, false, this);
    m_screen->setGeometry(rect());
    m_screen->show();
}

int LockPreview::heightForWidth(int width) const
{
    // A layout that aligns the miniature asks with the whole width it has, not the width it will give.
    width = std::min(width, maximumWidth());
    return qRound(static_cast<double>(width) * canvas.height() / canvas.width());
}

QSize LockPreview::sizeHint() const
{
    return {320, heightForWidth(320)};
}

void LockPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_screen->setGeometry(rect());
}
