/*
 * Builds the journal's action widgets once and wires each button straight to a method of the
 * model. The constructor fills in no state: the export title, the count and what is visible or
 * enabled come from `sync`. It therefore has to run before the widgets are first shown, and again
 * when the selection, the last export or the morning memory changes.
 */
#include "app/views/shared/journal/JournalExportTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/viewmodels/pages/journal/JournalModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"

// `parent` takes this object as well as the widgets. It must be a real widget: a QWidget without a
// parent is a window of its own, and `sync` would then show some of them as such.
JournalExportTools::JournalExportTools(JournalModel& model,
                                       WindowStyle look,
                                       const AccessibilityPrefs* prefs,
                                       QWidget* parent)
    : QObject(parent)
    , m_model(model)
{
    const bool classic = look == WindowStyle::classic;
    // A secondary button of the look, with `text`, in `owner`.
    const auto button = [&](const QString& text, QWidget* owner) -> QPushButton* {
        if (classic) {
            return new QPushButton(text, owner);
        }
        return new RitualBoldButton(text, false, prefs, owner);
    };
    if (classic) {
        m_export = new QPushButton(parent);
        auto* count = new ClassicNoteLabel(QString(), parent);
        // Without wrapping the count stays on one line instead of breaking when space is short.
        count->setWordWrap(false);
        m_selectedCount = count;
    } else {
        m_export = new RitualBoldButton(QString(), true, prefs, parent);
        m_selectedCount = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, parent);
    }
    connect(m_export, &QPushButton::clicked, &model, &JournalModel::exportEntries);

    // The message and its button share one widget, so `sync` shows or hides both with a single
    // call.
    m_exportedRow = new QWidget(parent);
    auto* exported = new QHBoxLayout(m_exportedRow);
    exported->setContentsMargins(0, 0, 0, 0);
    if (classic) {
        exported->addWidget(new QLabel(tr("Export enregistré."), m_exportedRow));
    } else {
        exported->addWidget(new SymbolLine(QStringLiteral("checkmark.circle"),
                                           tr("Export enregistré."),
                                           PageKit::font(13),
                                           FilmTone::primary,
                                           prefs,
                                           m_exportedRow));
    }
    m_openExport = button(tr("Ouvrir le fichier exporté"), m_exportedRow);
    exported->addWidget(m_openExport);
    exported->addStretch(1);
    connect(m_openExport, &QPushButton::clicked, &model, &JournalModel::openLastExport);

    m_openJournal = button(tr("Ouvrir dans l'éditeur"), parent);
    m_showFolder = button(tr("Afficher dans le gestionnaire de fichiers"), parent);
    m_clearMemory = button(tr("Effacer la reprise du matin précédent"), parent);
    connect(m_openJournal, &QPushButton::clicked, &model, &JournalModel::openJournal);
    connect(m_showFolder, &QPushButton::clicked, &model, &JournalModel::showFolder);
    connect(m_clearMemory, &QPushButton::clicked, &model, &JournalModel::clearMorningMemory);
}

// Only the enabled state of the export depends on `matches`; the rest is read from the model. The
// export button stays visible and is merely disabled, whereas the count, the export line and the
// memory button disappear when they have nothing to say.
void JournalExportTools::sync(const std::vector<JournalEntry>& matches)
{
    m_export->setText(m_model.exportTitle());
    m_export->setEnabled(m_model.canExport(matches));
    m_selectedCount->setText(m_model.selectedText());
    m_selectedCount->setVisible(!m_model.selected().empty());
    m_exportedRow->setVisible(m_model.lastExport().has_value());
    m_clearMemory->setVisible(m_model.hasMorningMemory());
}
