#pragma once

#include <QString>
#include <QUuid>

#include "core/journal/JournalText.h"

/// A journal of three days: a plain writing, an interrupted writing kept in two versions, and a writing of
/// two paragraphs on the fixture's day.
namespace JournalSample {

inline const QUuid run = QUuid::fromString(QStringLiteral("0F8E4C6A-1B2D-4E3F-9A7B-5C6D7E8F9A0B"));

inline QString text()
{
    QString journal = JournalText::header();
    journal += QStringLiteral(
        "\n## 2026-03-20 — Intention\n\nMarcher au soleil avant le travail, sans téléphone.\n");
    const QString interrupted = QStringLiteral("Brouillon interrompu — Gratitude");
    journal =
        JournalText::journalText(journal,
                                 run,
                                 QStringLiteral("2026-03-25"),
                                 {{-1, interrupted, QStringLiteral("Merci pour la lumière du matin.")}});
    journal = JournalText::journalText(
        journal,
        run,
        QStringLiteral("2026-03-25"),
        {{-1,
          interrupted,
          QStringLiteral("Merci pour la lumière du matin et pour le calme de la cuisine.")}});
    journal +=
        QStringLiteral("\n## 2026-03-27 — Gratitude\n\nLe café était délicieux.\n\nEt la rue silencieuse.\n");
    return journal;
}

}  // namespace JournalSample
