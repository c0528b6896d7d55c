/*
 * Follows the check of the LifeOS key being typed and words its outcome. Results are not handed
 * back by a call: verify starts the check, the outcome lands in the store, and sync notices it
 * there and ends the wait. The line methods recompute their text from the store at each call and
 * build on one another, note on failure and failure on attemptLine. The only state kept here is
 * the waiting flag and the key and check moment last seen.
 */
#include "app/viewmodels/pages/lifeos/LifeOSSummaryModel.h"

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/connections/LifeOSConnection.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"

using namespace Qt::StringLiterals;

// m_key is declared before m_seenKey, so it is already set when the initialiser calls it. `key`
// must therefore hold a function, whereas an empty `verify` is tolerated.
LifeOSSummaryModel::LifeOSSummaryModel(PageContext& context,
                                       std::function<QString()> key,
                                       std::function<void()> verify,
                                       QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_key(std::move(key))
    , m_verify(std::move(verify))
    , m_seenKey(m_key())
    , m_seenCheckedAt(context.store.state().lifeOSCheckedAt)
{
    connect(&context.store, &Store::stateChanged, this, &LifeOSSummaryModel::sync);
    connect(&context.model.settingsDraft(), &SettingsDraft::draftChanged, this, &LifeOSSummaryModel::sync);
}

void LifeOSSummaryModel::sync()
{
    // Both signals also fire for unrelated changes, hence the comparison with the values last
    // seen. If the last check seen was at 10:00, a new one at 10:05 ends the wait, while editing
    // another setting leaves both values equal and the wait goes on.
    const QString key = m_key();
    const std::optional<QDateTime>& checkedAt = m_context.store.state().lifeOSCheckedAt;
    // A recorded check, whoever started it, or another key ends the wait.
    if (key != m_seenKey || checkedAt != m_seenCheckedAt) {
        m_checking = false;
    }
    m_seenKey = key;
    m_seenCheckedAt = checkedAt;
    emit changed();
}

bool LifeOSSummaryModel::canVerify() const
{
    return !m_checking && !m_key().trimmed().isEmpty();
}

void LifeOSSummaryModel::verify()
{
    if (!canVerify()) {
        return;
    }
    // The flag is raised before m_verify runs: a check that answers during the call is then
    // cleared by sync, whereas raising it afterwards would leave the button waiting. It also makes
    // a second press return early through canVerify.
    m_checking = true;
    emit changed();
    if (m_verify) {
        m_verify();
    }
    // The save may have changed the draft or the check may have answered already.
    m_seenKey = m_key();
    // Without a verify function no outcome will ever arrive, so the wait is ended here.
    if (!m_verify) {
        m_checking = false;
        emit changed();
    }
}

QString LifeOSSummaryModel::buttonTitle() const
{
    return m_checking ? tr("Vérification…") : tr("Vérifier");
}

bool LifeOSSummaryModel::current() const
{
    return LifeOSConnection::isCurrent(m_context.store.state().lifeOSCheckedKey, m_key());
}

bool LifeOSSummaryModel::verified() const
{
    const AppState& state = m_context.store.state();
    return LifeOSConnection::isCurrent(state.lifeOSVerifiedKey, m_key())
           && state.lifeOSVerifiedAt.has_value();
}

std::optional<QString> LifeOSSummaryModel::successLine() const
{
    if (!verified()) {
        return std::nullopt;
    }
    // verified() has already established that the moment exists, which makes the dereference below
    // valid.
    return tr("Dernière connexion réussie : ")
           + DayLabels::shortDateAndTime(
               *m_context.store.state().lifeOSVerifiedAt, m_context.locale(), m_context.homeZone);
}

std::optional<QString> LifeOSSummaryModel::attemptLine() const
{
    const AppState& state = m_context.store.state();
    if (!current() || !state.lifeOSCheckedAt) {
        return std::nullopt;
    }
    return tr("Dernier essai : ")
           + DayLabels::shortDateAndTime(*state.lifeOSCheckedAt, m_context.locale(), m_context.homeZone);
}

std::optional<QString> LifeOSSummaryModel::failure() const
{
    const AppState& state = m_context.store.state();
    // attemptLine() serves as the test that the last check concerns this key and has a moment. Any
    // stored result other than "ok" is then returned as it stands.
    if (!attemptLine() || state.lifeOSCheck == u"ok"_s) {
        return std::nullopt;
    }
    return state.lifeOSCheck;
}

QString LifeOSSummaryModel::actionHint() const
{
    return actionHint(m_context.store.state().lifeOSCheckCode);
}

QString LifeOSSummaryModel::actionHint(std::optional<int> code)
{
    // An empty optional equals no number, so a failure without a code falls through to the
    // connection advice at the end, as 404 does; 503 gets the unavailability text.
    if (code == 401) {
        return tr("Remplace la clé dans les réglages de LifeOS, puis vérifie à nouveau.");
    }
    if (code == 403) {
        return tr("Choisis une clé avec les droits Lecture et écriture dans LifeOS.");
    }
    if (code == 429) {
        return tr("Patiente une minute avant de vérifier à nouveau.");
    }
    if (code && *code >= 500 && *code <= 599) {
        return tr(
            "LifeOS est momentanément indisponible. Réessaie plus tard ; tes envois restent dans la file.");
    }
    return tr("Vérifie ta connexion Internet et la clé LifeOS, puis réessaie.");
}

std::optional<QString> LifeOSSummaryModel::note() const
{
    // Three cases: no dated check of this key, a passed check, and a failed one, which gets no
    // note.
    if (!attemptLine()) {
        return tr("Cette clé n’a pas encore été vérifiée. Vérifier ne crée aucune donnée dans LifeOS.");
    }
    if (!failure()) {
        return tr("Cette clé permet la lecture et l’écriture. Cela ne prouve pas qu’un envoi a été reçu.");
    }
    return std::nullopt;
}

void LifeOSSummaryModel::saveAndCheck(PageContext& context)
{
    // A failed save shows the window's save error; the check then reads the settings last stored.
    [[maybe_unused]] const bool saved = DraftSave::save(context.model, context.store, context.now());
    if (context.connectionTest) {
        context.connectionTest(u"lifeos-key"_s);
    }
}
