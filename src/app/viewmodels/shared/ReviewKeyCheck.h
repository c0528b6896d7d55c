#pragma once

#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

struct PageContext;

/// The language-model key of the weekly review, for every page that checks it: the check of the stored key,
/// the models it found, the chosen one, and whether a review can be asked for.
class ReviewKeyCheck final : public QObject
{
    Q_OBJECT

public:
    explicit ReviewKeyCheck(PageContext& context, QObject* parent = nullptr);

    /// Saves the draft, then lists the models the stored key can use; nothing when the save left another
    /// key stored or the key vault is damaged.
    void check();
    /// The check takes a press: a key is drafted.
    bool canCheck() const;
    /// The models the last check found, in its order.
    const QStringList& models() const;
    /// The model picker shows: the last check found models.
    bool pickerShown() const;
    /// The picker's entries as (label, model stored when chosen): "Choisir un modèle" (no model), then the
    /// found models.
    std::vector<std::pair<QString, QString>> pickerEntries() const;
    void setModel(const QString& model);
    /// A key, a model among the listed ones, and no review on its way.
    bool ready() const;

private:
    PageContext& m_context;
};
