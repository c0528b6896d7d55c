#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "app/viewmodels/pages/PageModel.h"

class WindowPolicy;
class CommitmentActions;
class PageFlow;

/// The commitment page: while a commitment runs, two stages (its state and the rules it keeps); otherwise
/// five (what it means, with the lift of an ended one; what it needs; its length; its rules; the typed
/// signature). Every value comes from the stored settings and progress and from the window's model; the two
/// actions are `CommitmentActions`. Both layouts' commitment pages show it; the layout decides the typed
/// confirmation the signature asks for.
class EngagementModel final : public PageModel
{
    Q_OBJECT

public:
    enum IdleStage
    {
        understand,
        prepare,
        length,
        review,
        sign,
    };

    enum ActiveStage
    {
        status,
        rules,
    };

    /// A read-only card: title, detail, symbol.
    struct Card
    {
        QString title;
        QString detail;
        QString symbol;

        bool operator==(const Card&) const = default;
    };

    /// One length offered on "Durée".
    struct Choice
    {
        QString id;
        QString title;
        QString detail;
        bool selected = false;
    };

    explicit EngagementModel(PageContext& context, const WindowPolicy& policy, QObject* parent = nullptr);
    ~EngagementModel() override;

    /// The commitment the window knows runs now: the page shows the two active stages.
    bool active() const;
    /// The flow on show: the active one or the idle one. Both keep the page's one stored stage.
    PageFlow& flow() const;

    PageFlow& activeFlow() const { return *m_active; }

    PageFlow& idleFlow() const { return *m_idle; }

    CommitmentActions& actions() const { return *m_actions; }

    // Active stages.
    QString engagedUntilText() const;
    Card frozenTime() const;
    Card frozenDays() const;

    // "Comprendre".
    /// "Engagement terminé le … ." when the known commitment has ended; nothing otherwise.
    std::optional<QString> endedText() const;
    std::vector<Card> acceptedRules() const;
    void liftProtections();

    // "Préparer".
    Card codeCard() const;
    Card trialCard() const;
    void chooseCode();
    void openGuide();

    // "Durée".
    std::vector<Choice> lengths() const;
    void choose(const QString& id);

    // "Relire".
    std::vector<Card> summary() const;

    // "Signer".
    /// The selected length with its end date; nothing without one.
    std::optional<Card> signedLength() const;
    std::optional<QString> blockingText() const;
    bool canEngage() const;
    /// Where the helper is missing, how to install it.
    std::optional<QString> installText() const;
    void setAcceptText(const QString& text);
    void engage();

    std::optional<QString> message() const;

private:
    QString longDate(const QDateTime& moment) const;
    QString weekdayNames(const std::vector<qint64>& days) const;

    PageFlow* m_active = nullptr;
    PageFlow* m_idle = nullptr;
    CommitmentActions* m_actions = nullptr;
};
