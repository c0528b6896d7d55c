#pragma once

#include <functional>
#include <vector>

#include <QUrl>

#include "app/viewmodels/pages/guide/GuideModel.h"
#include "app/views/kit/PageWidget.h"

class Disclosure;
class LockPreview;
class QProgressBar;
class QPushButton;
class RitualPageFlow;
class ToneLabel;
class ToneSymbol;

/// The "Guide" page of the film layout: the eight stages of `GuideModel` in the staged flow.
class GuidePage final : public PageWidget
{
    Q_OBJECT

public:
    GuidePage(PageContext& context, QWidget* parent = nullptr);
    ~GuidePage() override;

    GuideModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    /// The done mark of point `index`: its accessible name is "Fait" or "À faire".
    QWidget& mark(int index) { return *m_rows[index].mark; }

    QPushButton& pointButton(int index) { return *m_rows[index].button; }

    ToneLabel& readyText() { return *m_ready; }

    QProgressBar& readyBar() { return *m_bar; }

    QPushButton& resumeButton() { return *m_resume; }

    LockPreview& miniature() { return *m_miniature; }

    QPushButton& demoLink() { return *m_demo; }

    QPushButton& videoLink() { return *m_video; }

    Disclosure& question(int index) { return *m_questions[index]; }

    /// Where the links go; the desktop's browser by default.
    void setOpener(std::function<void(const QUrl&)> opener) { m_opener = std::move(opener); }

protected:
    void sync() override;

private:
    struct Row
    {
        QWidget* mark = nullptr;
        ToneSymbol* doneSymbol = nullptr;
        ToneSymbol* todoSymbol = nullptr;
        QPushButton* button = nullptr;
    };

    GuidePage(GuideModel* model, QWidget* parent);
    QWidget* journeyRow(int index, QWidget* parent);
    /// Makes the content of `stage` anew; the page's handles then point into it.
    QWidget* buildStage(int stage);
    QWidget* stagePoint(int stage);
    QWidget* stageLock();
    QWidget* stageQuestions();

    GuideModel* m_model;
    RitualPageFlow* m_flow = nullptr;
    Row m_rows[GuideModel::pointCount];
    ToneLabel* m_ready = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_resume = nullptr;
    LockPreview* m_miniature = nullptr;
    QPushButton* m_demo = nullptr;
    QPushButton* m_video = nullptr;
    Disclosure* m_questions[GuideModel::questionCount] = {};
    std::function<void(const QUrl&)> m_opener;
    bool m_syncing = false;
};
