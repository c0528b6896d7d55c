#pragma once

#include <vector>

#include <QFrame>

#include "app/views/classic/ClassicForm.h"
#include "core/model/RitualTemplate.h"

class ClassicNoticeLine;
class ClassicPageRefresh;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TemplatesModel;
struct PageContext;

/// One template of the classic templates page: its tile, name and summary, its step count and length, its
/// steps, and the buttons "Aperçu" and "Utiliser".
class ClassicTemplateCard final : public QFrame
{
    Q_OBJECT

public:
    ClassicTemplateCard(const RitualTemplate& entry, QWidget* parent = nullptr);

    const QString& templateID() const { return m_id; }

    QPushButton& previewButton() const { return *m_preview; }

    QPushButton& useButton() const { return *m_use; }

signals:
    void previewed();
    void used();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintTexts();

    QString m_id;
    QLabel* m_length = nullptr;
    std::vector<QLabel*> m_stepIcons;
    QPushButton* m_preview = nullptr;
    QPushButton* m_use = nullptr;
};

/// The classic "Modèles" page: the templates this machine can run as a grid of cards, and where their steps
/// go. A card's preview and use go to the template application shared with the film page; the window asks
/// whether to replace or append.
class ClassicTemplatesPage final : public ClassicForm
{
    Q_OBJECT

public:
    ClassicTemplatesPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicTemplatesPage() override;

    TemplatesModel& model() const { return *m_model; }

    /// The destination line, hidden when there is nothing to choose between.
    ClassicNoticeLine* destination() const { return m_destination; }

    std::vector<ClassicTemplateCard*> cards() const { return m_cards; }

private:
    void sync();

    TemplatesModel* m_model = nullptr;
    ClassicPageRefresh* m_refresh = nullptr;
    QVBoxLayout* m_destinationBox = nullptr;
    ClassicNoticeLine* m_destination = nullptr;
    QString m_destinationShown;
    QVBoxLayout* m_gridBox = nullptr;
    std::vector<ClassicTemplateCard*> m_cards;
};
