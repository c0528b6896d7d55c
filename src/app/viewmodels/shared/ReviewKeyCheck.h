#pragma once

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
    /// The models the last check found, in its order; empty hides the model picker.
    const QStringList& models() const;
    void setModel(const QString& model);
    /// A key, a model among the listed ones, and no review on its way.
    bool ready() const;

private:
    PageContext& m_context;
};
