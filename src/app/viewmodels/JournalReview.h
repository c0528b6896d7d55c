#pragma once

#include <QString>
#include <QUuid>

/// The weekly review text shown to the user before it is sent; the confirmation sheet receives it whole.
struct JournalReview
{
    /// Tells two proposals apart, so that a new one replaces the sheet's content.
    QUuid id = QUuid::createUuid();
    QString text;

    bool operator==(const JournalReview&) const = default;
};
