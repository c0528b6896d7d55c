#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QString>

struct PageContext;

/// The last check of the LifeOS key being typed: when it last connected, what the last check gave, what to
/// do about a failure, and a new check. It compares key fingerprints only and never shows the key.
class LifeOSSummaryModel final : public QObject
{
    Q_OBJECT

public:
    /// `key` gives the key as typed in the draft; `verify` saves the draft and starts one key check, whose
    /// outcome comes back through the progress.
    LifeOSSummaryModel(PageContext& context,
                       std::function<QString()> key,
                       std::function<void()> verify,
                       QObject* parent = nullptr);

    bool checking() const { return m_checking; }

    /// "Vérifier" may be pressed.
    bool canVerify() const;
    void verify();
    /// "Vérification…" while checking, else "Vérifier".
    QString buttonTitle() const;

    /// The last check was made with the key now typed.
    bool current() const;
    bool verified() const;
    /// "Dernière connexion réussie : …", or nothing.
    std::optional<QString> successLine() const;
    /// "Dernier essai : …", or nothing when no check of this key has a moment.
    std::optional<QString> attemptLine() const;
    /// The stored failure of the last check of this key, or nothing when it passed or was not made.
    std::optional<QString> failure() const;
    /// The advice for the last failure.
    QString actionHint() const;
    static QString actionHint(std::optional<int> code);
    /// The line under a passed check, or the line of a key not yet checked.
    std::optional<QString> note() const;

    /// The status rows' check: saves the window's draft, then, whatever the save gave, checks the stored key.
    static void saveAndCheck(PageContext& context);

    /// The key typed or the stored check may have changed: a running check ends its wait on either.
    void sync();

signals:
    void changed();

private:
    PageContext& m_context;
    std::function<QString()> m_key;
    std::function<void()> m_verify;
    bool m_checking = false;
    QString m_seenKey;
    std::optional<QDateTime> m_seenCheckedAt;
};
