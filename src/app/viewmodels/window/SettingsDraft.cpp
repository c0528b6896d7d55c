/*
 * Holds the edited settings and their two messages, signalling when `ModelField::assign` returns
 * true.
 */
#include "app/viewmodels/window/SettingsDraft.h"

#include "app/viewmodels/shared/ModelField.h"

SettingsDraft::SettingsDraft(Config draft, QObject* parent)
    : QObject(parent)
    , m_draft(std::move(draft))
{}

void SettingsDraft::setDraft(Config draft)
{
    // Compared before the assignment, which overwrites the old address and key and moves from
    // `draft`. The local hides the signal of the same name, hence `this->` below.
    const bool webhookEdited = draft.webhookURL != m_draft.webhookURL || draft.apiKey != m_draft.apiKey;
    if (ModelField::assign(m_draft, std::move(draft))) {
        if (webhookEdited) {
            emit this->webhookEdited();
        }
        emit draftChanged();
    }
}

void SettingsDraft::setNotice(std::optional<QString> notice)
{
    if (ModelField::assign(m_notice, std::move(notice))) {
        emit noticeChanged();
    }
}

void SettingsDraft::setSaveError(std::optional<QString> saveError)
{
    if (ModelField::assign(m_saveError, std::move(saveError))) {
        emit saveErrorChanged();
    }
}
