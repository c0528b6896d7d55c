/*
 * Leads from a drafted key to a chosen language model. The key is saved from the draft to the
 * store and tested there; the picker reads the store's model list, and the choice goes back into
 * the draft. No result is kept here, so the context must outlive this object.
 */
#include "app/viewmodels/shared/ReviewKeyCheck.h"

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

ReviewKeyCheck::ReviewKeyCheck(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{}

void ReviewKeyCheck::check()
{
    MainModel& main = m_context.model;
    Store& store = m_context.store;
    // The outcome is not used: the two checks below tell whether the key was stored.
    [[maybe_unused]] const bool saved = DraftSave::save(main, store, m_context.now());
    // A save that failed leaves the former key stored, and a test would then speak for a key other
    // than the drafted one.
    if (store.credentialError() || store.config().anthropicKey != main.settingsDraft().draft().anthropicKey) {
        return;
    }
    if (m_context.connectionTest) {
        m_context.connectionTest(u"claude-key"_s);
    }
}

bool ReviewKeyCheck::canCheck() const
{
    return !m_context.model.settingsDraft().draft().anthropicKey.isEmpty();
}

const QStringList& ReviewKeyCheck::models() const
{
    return m_context.store.anthropicModels();
}

bool ReviewKeyCheck::pickerShown() const
{
    return !models().isEmpty();
}

std::vector<std::pair<QString, QString>> ReviewKeyCheck::pickerEntries() const
{
    std::vector<std::pair<QString, QString>> entries{{tr("Choisir un modèle"), QString()}};
    for (const QString& model : models()) {
        entries.emplace_back(model, model);
    }
    return entries;
}

void ReviewKeyCheck::setModel(const QString& model)
{
    // The whole draft is copied and set back with one field changed, which keeps the other unsaved
    // edits. The picker's first entry passes an empty string, after which ready() is false.
    Config config = m_context.model.settingsDraft().draft();
    config.anthropicModel = model;
    m_context.model.settingsDraft().setDraft(config);
}

bool ReviewKeyCheck::ready() const
{
    const Config& config = m_context.model.settingsDraft().draft();
    // A drafted model absent from the current list does not count as chosen.
    return !config.anthropicKey.isEmpty() && !config.anthropicModel.isEmpty()
           && models().contains(config.anthropicModel) && !m_context.model.journalReview().aiLoading();
}
