#pragma once

#include <vector>

#include <QWidget>

#include "app/viewmodels/pages/lifeos/LifeOSHistoryModel.h"

class AccessibilityPrefs;
class Disclosure;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ToneLabel;

/// "Historique des échanges LifeOS": a closed group with the filter, one card per request and the note.
class LifeOSHistoryBlock final : public QWidget
{
    Q_OBJECT

public:
    LifeOSHistoryBlock(PageContext& context, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    LifeOSHistoryModel& model() { return *m_model; }

    Disclosure& group() { return *m_group; }

    const std::vector<QPushButton*>& filterButtons() const { return m_filters; }

    ToneLabel& emptyLine() { return *m_empty; }

    /// The cards, in the order of the rows.
    const std::vector<QWidget*>& cards() const { return m_cards; }

private:
    void sync();
    QWidget* card(const LifeOSRow& row) const;

    LifeOSHistoryModel* m_model = nullptr;
    const AccessibilityPrefs* m_prefs;
    Disclosure* m_group = nullptr;
    std::vector<QPushButton*> m_filters;
    ToneLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    std::vector<QWidget*> m_cards;
    int m_shownRevision = -1;
};
