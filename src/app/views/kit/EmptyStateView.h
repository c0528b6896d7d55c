#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

/// The placeholder of a place that has nothing to show yet: a symbol, one sentence and the button that
/// leads to what would fill it. It keeps no state of its own.
class EmptyStateView final : public QWidget
{
    Q_OBJECT

public:
    EmptyStateView(const QString& symbol,
                   const QString& text,
                   const QString& action,
                   std::function<void()> perform,
                   QWidget* parent = nullptr);

    QLabel& text() { return *m_text; }

    QPushButton& button() { return *m_button; }

private:
    QLabel* m_text = nullptr;
    QPushButton* m_button = nullptr;
};
