#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "core/practice/EngagementDuration.h"

class WindowPolicy;

struct PageContext;

/// Taking and lifting a commitment, for every layout's commitment page. Both actions report only through the
/// window's `engageMessage`. Taking one needs the typed confirmation and the four readiness conditions, read
/// from the stored settings and progress; the helper installs the commitment file and its protections, then
/// the morning ritual is switched on. Lifting asks the network for the real date first and lifts only once
/// the commitment's end has passed by it. The requests and their answers belong to the window's model, so a
/// page gone before the answer (a layout switch, a page let go) loses nothing.
class CommitmentActions final : public QObject
{
    Q_OBJECT

public:
    /// What a new commitment needs, from the stored settings and progress.
    struct Readiness
    {
        bool code = false;
        bool trial = false;
        bool steps = false;
        bool days = false;

        bool all() const { return code && trial && steps && days; }
    };

    /// `policy` says which typed confirmation is asked for.
    CommitmentActions(PageContext& context, const WindowPolicy& policy, QObject* parent = nullptr);

    Readiness readiness() const;
    /// The first missing condition, in words; nothing when all hold.
    std::optional<QString> blockingText() const;
    /// The typed confirmation is accepted.
    bool acceptOK() const;
    /// "M'engager" may be pressed: confirmation and readiness (the length is not part of it).
    bool canEngage() const;

    /// The helper that installs the protections is there.
    bool protectionInstalled() const;
    /// How to install it, shown where it is missing.
    static QString notInstalledText();

    /// The length whose id is the window's `engageDuration`.
    std::optional<EngagementDuration> selectedDuration() const;

    /// Takes a commitment of the selected length. Does nothing while one is being taken, and without a word
    /// when `canEngage` is false or no length is selected.
    void engage();

    /// Lifts the ended commitment the window knows, after the network date check. Nothing without one.
    void liftProtections();

    /// A commitment is being installed, asked from this page or from one before it (the window's flag).
    bool engaging() const;

signals:
    void engagingChanged();

private:
    /// The helper's answer, heard by the window's model whatever became of the page that asked.
    static void finishEngage(PageContext& context, bool ok, const QString& message);

    PageContext& m_context;
    const WindowPolicy& m_policy;
};
