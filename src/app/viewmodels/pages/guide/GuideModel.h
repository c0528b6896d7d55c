#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QString>
#include <QUrl>

#include "app/viewmodels/pages/PageModel.h"

class PageFlow;

/// The "Guide" page in eight stages: the six points of the first setup with their done marks (always from
/// the stored settings and progress), a miniature of the lock with the demo links, and the usual questions,
/// one answer open at a time. The page changes no setting: its buttons navigate, start a test run, reopen
/// the onboarding or open a web page.
class GuideModel final : public PageModel
{
    Q_OBJECT

public:
    static constexpr int pointCount = 6;
    static constexpr int questionCount = 4;
    /// The stage that shows the lock miniature; the other stages from 0 to 6 show a point.
    static constexpr int lockStage = 4;
    static constexpr int questionsStage = 7;

    struct Point
    {
        QString title;
        QString detail;
        QString button;
    };

    struct Question
    {
        QString question;
        QString answer;
    };

    explicit GuideModel(PageContext& context, QObject* parent = nullptr);
    ~GuideModel() override;

    PageFlow& flow() { return *m_flow; }

    /// The texts of point `index` (0 … 5).
    static Point point(int index);
    static Question question(int index);
    /// The point a stage shows; nothing for the lock and the questions stages.
    static std::optional<int> pointOfStage(int stage);

    bool done(int index) const;
    int readyCount() const;
    /// "2 / 6 points prêts".
    QString readyText() const;
    /// "Reprendre mon installation" is offered until the onboarding is finished.
    bool canResume() const;
    /// Reopens the onboarding at the stored stage with the stored starter.
    void resume();
    /// The button of point `index`.
    void act(int index);

    const std::optional<int>& openQuestion() const { return m_openQuestion; }

    /// Unfolding one answer folds the others; folding it folds all.
    void setQuestionOpen(int index, bool open);

    /// The guide's web pages in the application's language ("fr" when it has none).
    QUrl demoUrl() const;
    QUrl videoUrl() const;
    void openFeedback() const;

private:
    QString linkLanguage() const;

    PageFlow* m_flow = nullptr;
    std::optional<int> m_openQuestion;
};
