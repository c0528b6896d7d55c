/*
 * Backs the emergency code page with texts and values worked out at each call, with no copy kept
 * here. What is in force (code stored, passes left, passes used) is read from the store, while the
 * editable passes per month and password option are read from and written to the window's settings
 * draft. The constructor follows the draft and the three code fields, since a change in those
 * comes from outside this object. The code takes another path: it goes through the page context
 * together with the wait this page holds.
 */
#include "app/viewmodels/pages/emergency/EmergencyModel.h"

#include <algorithm>
#include <limits>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Emergency.h"
#include "core/policy/EmergencyInputs.h"
#include "core/store/Store.h"

EmergencyModel::EmergencyModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
    , m_codeWait(context.clock, context.preferences)
{
    // The labels stand in the order of Stage, so a stage's number is also its label's index:
    // passes is 2 and the label at 2 is "Passages". A stage added or moved in one has to be added
    // or moved in the other.
    m_flow = PageFlow::forPage(context.model,
                               Page::emergency,
                               Pages::title(Page::emergency),
                               QStringLiteral("key"),
                               {tr("Comprendre"), tr("Ton code"), tr("Passages"), tr("Identité")},
                               tr("Terminer"),
                               this);
    connect(m_flow, &PageFlow::finished, this, &EmergencyModel::finish);
    MainModel& model = context.model;
    follow(&model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&model.settingsDraft(), &SettingsDraft::noticeChanged);
    follow(&model.codes(), &EmergencyCodeFields::oldCodeChanged);
    follow(&model.codes(), &EmergencyCodeFields::newCodeChanged);
    follow(&model.codes(), &EmergencyCodeFields::confirmCodeChanged);
}

EmergencyModel::~EmergencyModel() = default;

void EmergencyModel::finish()
{
    context().model.navigation().setPage(Page::today);
}

bool EmergencyModel::codeStored() const
{
    return context().store.config().hasEmergencyCode();
}

QString EmergencyModel::passesLeftText() const
{
    const PageContext& c = context();
    // The passes follow the commitment file itself, read now.
    const int left = EmergencyInputs::remaining(
        c.store.config(), c.store.state(), c.store.activeCommitment(), c.now(), c.calendar());
    // The total comes from allowance(), which reads the stored settings and the active commitment,
    // so a count changed in the draft but not saved leaves both halves as they were.
    return QStringLiteral("%1 / %2").arg(left).arg(allowance());
}

QString EmergencyModel::codeStoredText() const
{
    return codeStored() ? tr("Oui") : tr("Non");
}

QString EmergencyModel::codeHeader() const
{
    return codeStored() ? tr("Changer le code") : tr("Choisir le code");
}

QString EmergencyModel::newCodeLabel() const
{
    return codeStored() ? tr("Nouveau code") : tr("Code");
}

QString EmergencyModel::codeButtonTitle() const
{
    return codeStored() ? tr("Changer le code") : tr("Définir le code");
}

// The wait is a member rather than a local, so one press after another meets the same wait object
// for as long as the page lives.
void EmergencyModel::submitCode()
{
    // The outcome is told by the notice and the stored settings.
    static_cast<void>(context().setEmergencyCode(m_codeWait));
}

bool EmergencyModel::engaged() const
{
    return context().engaged();
}

int EmergencyModel::allowance() const
{
    const PageContext& c = context();
    return EmergencyInputs::allowance(c.store.config(), c.store.activeCommitment(), c.now());
}

int EmergencyModel::usedThisMonth() const
{
    const PageContext& c = context();
    // Counted from the uses recorded in the stored state; the current moment and the context's
    // calendar decide which month is meant.
    return Emergency::usesThisMonth(c.store.state().emergencyUses, c.now(), c.calendar());
}

int EmergencyModel::perMonth() const
{
    // The value is brought into the range of int before the cast, so 3000000000 gives 2147483647
    // instead of wrapping to another number. The picker's 1 to 31 is not applied here.
    return static_cast<int>(std::clamp<qint64>(context().model.settingsDraft().draft().emergencyPerMonth,
                                               std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

void EmergencyModel::setPerMonth(int count)
{
    // The whole draft is copied, one field is changed and the whole is handed back, so other edits
    // still waiting in the draft are kept. The count is passed on as given: the caller keeps it
    // between fewestPasses and mostPasses.
    Config draft = context().model.settingsDraft().draft();
    draft.emergencyPerMonth = count;
    context().model.settingsDraft().setDraft(std::move(draft));
}

QString EmergencyModel::passesFooter()
{
    // The limits are filled in from the picker's constants, so the sentence follows them if they
    // change.
    return tr("Tu peux choisir de %1 à %2 passages par mois. Les passages déjà utilisés restent comptés ; le "
              "quota est figé pendant un engagement.")
        .arg(fewestPasses)
        .arg(mostPasses);
}

bool EmergencyModel::requireDevicePassword() const
{
    return context().model.settingsDraft().draft().requireDevicePassword;
}

void EmergencyModel::setRequireDevicePassword(bool require)
{
    // Same copy, change and hand back as in setPerMonth; writing a fresh Config here would wipe
    // the other pending edits.
    Config draft = context().model.settingsDraft().draft();
    draft.requireDevicePassword = require;
    context().model.settingsDraft().setDraft(std::move(draft));
}
