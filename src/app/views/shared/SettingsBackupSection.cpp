/*
 * Lays out the buttons that export, import and restore settings, with a message line below, and
 * passes their presses straight to the model. The constructor neither reads the state nor listens
 * for changes, so the owner has to call `sync` once after construction and again whenever the
 * model changes. Until then the buttons and the message line keep their defaults.
 */
#include "app/views/shared/SettingsBackupSection.h"

#include <optional>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/general/GeneralModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/SectionGroup.h"

SettingsBackupSection::SettingsBackupSection(GeneralModel& model, WindowStyle look, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_group = new SectionGroup(look, tr("Sauvegarde des réglages"), prefs, this);
    column->addWidget(m_group);
    // The rows' widgets are made as children of the group's frame, which therefore owns them.
    QWidget* frame = &m_group->frame();
    m_export = new QPushButton(tr("Exporter mes réglages…"), frame);
    m_import = new QPushButton(tr("Importer…"), frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addWidget(m_import);
    buttons->addStretch(1);
    m_group->addRow(buttons);
    m_previous = new QPushButton(tr("Revenir aux réglages précédents…"), frame);
    // At its own width; a hidden button leaves an empty row that takes no room.
    auto* previous = new QHBoxLayout;
    previous->addWidget(m_previous);
    previous->addStretch(1);
    m_group->addRow(previous);
    if (look == WindowStyle::classic) {
        m_message = new QLabel(frame);
        m_message->setWordWrap(true);
    } else {
        m_message = PageKit::wrapped(QString(), 13, FilmTone::muted, prefs, frame);
    }
    m_group->addRow(m_message);
    connect(m_export, &QPushButton::clicked, &model, &GeneralModel::exportSettings);
    connect(m_import, &QPushButton::clicked, &model, &GeneralModel::importSettings);
    connect(m_previous, &QPushButton::clicked, &model, &GeneralModel::restorePrevious);
}

void SettingsBackupSection::sync()
{
    // Importing and going back both replace the current settings, so one condition governs both
    // buttons. Exporting replaces nothing and stays enabled.
    const bool replaceable = m_model.canReplaceSettings();
    m_import->setEnabled(replaceable);
    // Whether there is something to go back to decides if the button shows; whether replacing is
    // allowed now decides if it can be pressed.
    m_previous->setVisible(m_model.hasPrevious());
    m_previous->setEnabled(replaceable);
    // The message comes from the window's main model, not from the page's own, so a change there
    // calls for a `sync` too.
    const std::optional<QString>& message = m_model.context().model.backup().backupMessage();
    m_message->setVisible(message.has_value());
    m_message->setText(message.value_or(QString()));
    m_group->setNote(m_model.settingsFooter());
}
