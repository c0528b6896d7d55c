#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QObject>
#include <QString>
#include <QUuid>

#include "app/viewmodels/shared/RecipeProposal.h"
#include "core/model/Config.h"

struct PageContext;

/// The recipe import sheet's state: the proposal shown, the steps ticked (all at first) and what confirming
/// would add. Nothing is written before "Confirmer l’ajout", which goes through the settings commit, and
/// nothing can be added while a commitment runs.
class RecipeImport final : public QObject
{
    Q_OBJECT

public:
    RecipeImport(PageContext& context, RecipeProposal proposal, QObject* parent = nullptr);

    const RecipeProposal& proposal() const { return m_proposal; }

    bool isSelected(const QUuid& id) const { return m_selected.count(id) > 0; }

    void setSelected(const QUuid& id, bool selected);

    /// The step's title, or its kind's label when it has none.
    static QString stepTitle(const Step& step);
    /// The lines of a list step, each as "• line"; none for other kinds.
    static QStringList stepLines(const Step& step);

    /// The length of the ticked steps, or "Choisis au moins une étape." when none is ticked.
    QString lengthText() const;
    /// Where the steps go.
    QString destinationText() const;
    /// The connection note of the LifeOS recipe; empty for the others.
    QString connectionNote() const;
    /// The commitment note while one runs; empty otherwise.
    QString commitmentNote() const;

    /// The settings with the ticked steps added; nothing when they cannot be added.
    std::optional<Config> result() const;

    bool canConfirm() const { return result().has_value(); }

    /// Adds the ticked steps: the settings are committed, the sheet closes and, when saved, the ritual
    /// editor (or the schedule page for an evening ritual) opens with the notice; a failed save keeps the
    /// page and leaves the save error. Returns whether the settings were saved.
    bool confirm();
    /// Closes the sheet without any change.
    void cancel();

signals:
    void changed();

private:
    bool engaged() const;

    PageContext& m_context;
    RecipeProposal m_proposal;
    std::set<QUuid> m_selected;
};
