/*
 * Builds the unlock rows once, then refreshes them in place from the folder's current rules. A
 * choice goes from a combo box straight to a setter of the folder model, and the rows follow the
 * model only when `sync` runs again. Both looks share the same path and differ in the list's width
 * and in the widget that carries the note.
 */
#include "app/views/shared/editor/FolderUnlockSection.h"

#include <optional>

#include <QComboBox>
#include <QVBoxLayout>

#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/views/kit/ChoiceList.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/SectionGroup.h"
#include "core/editor/UnlockRules.h"

namespace {

/// A list of choices named `name`; a choice made by the person goes to `choose`, for as long as `receiver`
/// (what `choose` acts on) lives.
template <typename Choose>
QComboBox*
folderUnlockChoices(WindowStyle look, const QString& name, QWidget* parent, QObject* receiver, Choose choose)
{
    auto* box = new QComboBox(parent);
    box->setAccessibleName(name);
    if (look == WindowStyle::classic) {
        // At its own width in a form that would stretch it across the page.
        box->setSizePolicy(QSizePolicy::Fixed, box->sizePolicy().verticalPolicy());
    }
    // `activated` fires for a choice made by the person, not for an index set by code, so a refill
    // from `sync` is not written back to the model as a new choice.
    QObject::connect(box, &QComboBox::activated, receiver, [box, choose](int index) {
        // The choice is read from the item's data, not its text, so each item must carry its
        // number there; one without data would arrive as 0.
        choose(box->itemData(index).toLongLong());
    });
    return box;
}

}  // namespace

FolderUnlockSection::FolderUnlockSection(WindowStyle look,
                                         FolderEditorModel& folder,
                                         const AccessibilityPrefs* prefs,
                                         QWidget* parent)
    : QWidget(parent)
    , m_folder(folder)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The film rows share their width between the label and the list, as the editor's other rows do.
    m_group = new SectionGroup(look, tr("Pour débloquer"), prefs, this, SectionFilmRows{false});
    column->addWidget(m_group);
    QWidget* frame = &m_group->frame();
    m_needed = folderUnlockChoices(look, tr("Étapes à faire"), frame, &folder, [&folder](qint64 value) {
        folder.setRequiredSteps(value);
    });
    m_group->addRow(tr("Étapes à faire"), m_needed);
    m_relock =
        folderUnlockChoices(look, tr("Se reverrouille après…"), frame, &folder, [&folder](qint64 value) {
            folder.setRelockAfter(value);
        });
    m_group->addRow(tr("Se reverrouille après…"), m_relock);
    // Only these two classes may end up in `m_note`: `sync` tells them apart by a cast.
    if (look == WindowStyle::classic) {
        m_note = new ClassicNoticeLine(
            QStringLiteral("signature"), QString(), ClassicNoticeLine::Tone::warning, frame);
    } else {
        auto* line = new SymbolLine(
            QStringLiteral("signature"), QString(), PageKit::font(13), FilmTone::primary, prefs, frame);
        line->label().setInk(PageKit::Ink::warning);
        line->label().setWordWrap(true);
        m_note = line;
    }
    m_group->addRow(m_note);
    // Comes last because it uses every row made above.
    sync();
}

void FolderUnlockSection::sync()
{
    // One copy of the rules serves the whole pass, so lists, note and footer agree.
    const UnlockRules rules = m_folder.unlockRules();
    m_group->setRowVisible(m_needed, rules.showsStepPicker());
    if (rules.showsStepPicker()) {
        ChoiceList::show(*m_needed, rules.stepChoices(), rules.stepSelection());
    }
    ChoiceList::show(*m_relock, rules.delayChoices(), rules.delaySelection());
    const std::optional<QString> note = rules.commitmentNote();
    if (note) {
        if (auto* classic = qobject_cast<ClassicNoticeLine*>(m_note)) {
            classic->label().setText(*note);
        } else {
            // Not a `ClassicNoticeLine`, so it is the `SymbolLine` made by the constructor.
            static_cast<SymbolLine*>(m_note)->setText(*note);
        }
    }
    // Without a note the old text stays in the widget, but its row is hidden.
    m_group->setRowVisible(m_note, note.has_value());
    m_group->setNote(rules.footer());
}
