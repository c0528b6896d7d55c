/*
 * Reads and edits the program's key in the window's settings draft, without a copy of its own. An
 * edit copies the whole draft, changes one field and sets it back, so the other drafted settings
 * are carried along. Whether the key is shown is held by the window's connections state, not here.
 */
#include "app/viewmodels/shared/KeySection.h"

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/connections/APIKey.h"

KeySection::KeySection(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{}

QString KeySection::masked() const
{
    const QString& key = m_context.model.settingsDraft().draft().apiKey;
    // Eight characters or fewer come back whole, as the visible prefix would cover them anyway.
    // From nine on, the fixed run of bullets does not tell the real length.
    if (m_context.model.connections().showKey() || key.size() < 9) {
        return key;
    }
    return key.left(8) + QString(16, QChar(0x2022));
}

bool KeySection::shown() const
{
    return m_context.model.connections().showKey();
}

void KeySection::toggleShown()
{
    m_context.model.connections().setShowKey(!m_context.model.connections().showKey());
}

QString KeySection::key() const
{
    return m_context.model.settingsDraft().draft().apiKey;
}

void KeySection::regenerate()
{
    Config config = m_context.model.settingsDraft().draft();
    config.apiKey = APIKey::generate();
    m_context.model.settingsDraft().setDraft(config);
}

bool KeySection::requiredForSignal() const
{
    return m_context.model.settingsDraft().draft().requireKeyForSignal;
}

void KeySection::setRequiredForSignal(bool on)
{
    Config config = m_context.model.settingsDraft().draft();
    config.requireKeyForSignal = on;
    m_context.model.settingsDraft().setDraft(config);
}
