#pragma once

#include <QObject>
#include <QString>

struct PageContext;

/// The program's own key, for every page that shows it: masked unless shown, copied whole, made anew, and
/// whether the outside "done" signal must carry it. Every change goes to the draft.
class KeySection final : public QObject
{
    Q_OBJECT

public:
    explicit KeySection(PageContext& context, QObject* parent = nullptr);

    /// The key as the row shows it: the first 8 characters and 16 bullets unless shown or short.
    QString masked() const;
    bool shown() const;
    void toggleShown();
    /// The whole key, for the clipboard.
    QString key() const;
    void regenerate();
    bool requiredForSignal() const;
    void setRequiredForSignal(bool on);

private:
    PageContext& m_context;
};
