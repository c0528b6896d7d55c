#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "app/viewmodels/window/WindowStyle.h"
#include "core/model/RitualTemplate.h"

class QObject;
struct PageContext;

/// Puts a ready-made ritual into the folder chosen in the ritual editor: the templates this machine can run,
/// the sentence that says where their steps go, the lock-screen preview of one, and its use, at once into
/// an empty ritual or after the replace-or-append question the window asks while `pendingTemplate` is set.
/// A night block never receives template steps: the morning ritual takes its place. The templates page and
/// the ritual editor's templates entry both go through this one class.
class TemplateApplication
{
public:
    explicit TemplateApplication(PageContext& context);

    /// The catalogue in its order, without the templates whose required application has no desktop entry.
    std::vector<RitualTemplate> available() const;
    /// The id the steps go to: the chosen folder, or "matin" when none is chosen or it is a night block.
    QString destinationID() const;
    /// "Les étapes iront dans « … »." for the destination folder; empty when the draft has no such folder.
    /// The classic layout names it only when there is more than the morning folder to choose from.
    QString destinationLine(WindowStyle style) const;
    /// The destination folder's symbol; empty when the draft has no such folder.
    QString destinationSymbol() const;

    /// Opens the lock-screen preview of the template's runnable steps, under the stored look, all required.
    void preview(const RitualTemplate& entry) const;
    /// Marks the template as pending and applies it at once when the destination has no step; otherwise the
    /// window asks whether to replace or append.
    void use(const RitualTemplate& entry);
    /// Applies the pending template (replacing or appending), saves, and opens the ritual editor on the
    /// destination. Nothing when no template of the catalogue is pending. A failed save keeps the page and
    /// leaves the window's save-failure text in the folder message; the pending template goes either way.
    /// Returns whether the steps were saved.
    bool applyTemplate(bool replace);
    /// The question was answered "Annuler" or dismissed.
    void cancel();
    /// Asks the replace-or-append question through the window's dialogs and applies the answer; `answered`
    /// runs after it. The answer is dropped when `context` is gone by then.
    void ask(QObject* context, std::function<void()> answered) const;

    /// "3 étapes · environ 7 min" ("1 étape · environ 2 min"): a fresh build of the template's steps and
    /// the sum of their estimated minutes.
    static QString stepSummary(const RitualTemplate& entry);

    /// Texts of the replace-or-append question.
    static QString questionTitle();
    static QString questionMessage();
    static QString replaceTitle();
    static QString appendTitle();
    static QString cancelTitle();

private:
    PageContext& m_context;
};
