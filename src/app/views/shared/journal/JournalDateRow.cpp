/*
 * Lays out two labelled date fields in one row and fills them once with the model's dates; edits
 * are not listened to here.
 */
#include "app/views/shared/journal/JournalDateRow.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "app/viewmodels/pages/journal/JournalModel.h"
#include "app/views/kit/PageKit.h"

JournalDateRow::JournalDateRow(WindowStyle look,
                               const JournalModel& model,
                               const AccessibilityPrefs* prefs,
                               QWidget* parent)
    : QWidget(parent)
{
    auto* dates = new QHBoxLayout(this);
    dates->setContentsMargins(0, 0, 0, 0);
    // Builds one label and field pair and returns the field, so both ends of the period get the
    // same format, popup and accessible name. The look changes only the kind of label.
    const auto picker = [&](const QString& label, QDate date) {
        QLabel* title = look == WindowStyle::classic
                            ? new QLabel(label, this)
                            : new ToneLabel(label, PageKit::font(14), FilmTone::primary, prefs, this);
        auto* edit = new QDateEdit(date, this);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edit->setAccessibleName(label);
        title->setBuddy(edit);
        dates->addWidget(title);
        dates->addWidget(edit);
        return edit;
    };
    m_from = picker(tr("Du"), model.from());
    // The fixed gap parts the two pairs, while the final stretch takes the spare width and keeps
    // the fields together.
    dates->addSpacing(12);
    m_until = picker(tr("Au"), model.until());
    dates->addStretch(1);
}
