#include "app/views/shared/journal/JournalFilters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/viewmodels/pages/journal/JournalModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/journal/JournalDateRow.h"

JournalFilters::JournalFilters(JournalModel& model,
                               WindowStyle look,
                               const AccessibilityPrefs* prefs,
                               QWidget* parent)
    : QObject(parent)
    , m_model(model)
{
    const bool classic = look == WindowStyle::classic;
    m_search = new QLineEdit(parent);
    m_search->setPlaceholderText(tr("Rechercher dans mes écrits"));
    m_search->setAccessibleName(tr("Rechercher dans mes écrits"));
    m_search->setClearButtonEnabled(true);

    // A layout made without a parent belongs to nothing until the page adds it to a layout or
    // widget of its own.
    m_periodRow = new QHBoxLayout;
    m_period = new QComboBox(parent);
    m_period->setAccessibleName(periodName());
    m_period->setMaximumWidth(290);
    // The classic look puts no label in this row. The picker is still named for assistive tools in
    // both looks, through the accessible name set above.
    if (classic) {
        auto* count = new ClassicNoteLabel(QString(), parent);
        count->setWordWrap(false);
        m_count = count;
    } else {
        auto* label = new ToneLabel(periodName(), PageKit::font(14), FilmTone::primary, prefs, parent);
        label->setBuddy(m_period);
        m_periodRow->addWidget(label);
        m_count = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, parent);
    }
    m_periodRow->addWidget(m_period, 1);
    m_periodRow->addStretch(1);
    m_periodRow->addWidget(m_count);

    m_dateRow = new JournalDateRow(look, model, prefs, parent);

    m_reset = classic ? new QPushButton(tr("Réinitialiser les filtres"), parent)
                      : new RitualBoldButton(tr("Réinitialiser les filtres"), false, prefs, parent);
    connect(m_reset, &QPushButton::clicked, &model, &JournalModel::resetFilters);

    m_empty = new EmptyStateView(
        QStringLiteral("book"),
        tr("Les textes écrits pendant le zelmar arrivent ici."),
        tr("Voir mon zelmar"),
        [&model] { model.openRitual(); },
        parent);
    const QString noMatch = tr("Aucun écrit ne correspond à ces filtres.");
    if (classic) {
        m_noMatch = new ClassicNoteLabel(noMatch, parent);
    } else {
        m_noMatch = PageKit::wrapped(noMatch, 14, FilmTone::muted, prefs, parent);
    }

    connect(m_search, &QLineEdit::textEdited, &model, &JournalModel::setQuery);
    // Each item carries its period as an int, so the handler and `sync` go by that data and the
    // order of the list can change freely.
    for (const auto& [choice, label] : JournalModel::periods()) {
        m_period->addItem(label, static_cast<int>(choice));
    }
    // The lambda reads this object's list: it goes with this object, which goes before the list's owner.
    connect(m_period, &QComboBox::activated, this, [this](int index) {
        // `activated` is sent for a choice by the user, not for `setCurrentIndex`, so `index` is
        // the item just picked.
        m_model.setPeriod(static_cast<JournalModel::Period>(m_period->itemData(index).toInt()));
    });
    // `dateChanged` is sent for dates set by code too, which is why `sync` has to block these two
    // fields.
    connect(&m_dateRow->from(), &QDateEdit::dateChanged, &model, &JournalModel::setFrom);
    connect(&m_dateRow->until(), &QDateEdit::dateChanged, &model, &JournalModel::setUntil);
}

QString JournalFilters::periodName()
{
    return tr("Période");
}

void JournalFilters::sync(const std::vector<JournalEntry>& matches)
{
    // Rewriting an equal text would move the cursor to the end at each keystroke that leads back
    // here.
    if (m_search->text() != m_model.query()) {
        m_search->setText(m_model.query());
    }
    {
        QDateEdit& from = m_dateRow->from();
        QDateEdit& until = m_dateRow->until();
        // The blockers hold until the end of this block. Without them, setting the first date
        // would call `setFrom` while the other field still shows its old date, so the model would
        // be called halfway through the update.
        const QSignalBlocker periodBlocker(m_period);
        const QSignalBlocker fromBlocker(&from);
        const QSignalBlocker untilBlocker(&until);
        // A period missing from the list gives index -1, which leaves the picker with no choice
        // shown.
        m_period->setCurrentIndex(m_period->findData(static_cast<int>(m_model.period())));
        from.setDate(m_model.from());
        until.setDate(m_model.until());
    }
    m_dateRow->setVisible(m_model.period() == JournalModel::Period::custom);
    m_count->setText(JournalModel::countText(static_cast<int>(matches.size())));
    m_reset->setVisible(m_model.filtered());
    const JournalModel::EmptyState empty = m_model.emptyState(matches);
    m_empty->setVisible(empty == JournalModel::EmptyState::empty);
    m_noMatch->setVisible(empty == JournalModel::EmptyState::noMatch);
}
