#pragma once

#include "platform/ProtectionHelper.h"

/// Runs the installed helper through `pkexec` with the verb `engage` or `lift`; the commitment travels on
/// the helper's standard input. The desktop's polkit agent shows the prompt of the verb's action.
class PkexecProtectionHelper final : public ProtectionHelper
{
public:
    /// Where `make install-protection` puts the helper.
    static constexpr char defaultPath[] = "/usr/local/libexec/zelmar-protection";

    struct Places
    {
        QString helper = QString::fromLatin1(defaultPath);
        /// Run by name, found on PATH.
        QString pkexec = QStringLiteral("pkexec");
        /// The user's own login unit. While the machine-wide one is in place it is removed (it would override
        /// it); once that one is gone it is written again for `userProgram`. Empty: left alone.
        QString userUnit;
        /// The user's autostart entry, when there is one: it starts the protected copy while the machine-wide
        /// unit is in place, `userProgram` again once that one is gone. Empty: left alone.
        QString autostartEntry;
        /// The user's own program, which the login unit and the autostart entry start outside a commitment.
        QString userProgram;
        /// The file system's root, where the machine-wide unit and the protected program's record are read.
        QString systemRoot = QStringLiteral("/");
    };

    /// Why pkexec did not run the helper, told apart by pkexec's own message.
    enum class Refusal
    {
        none,
        dismissed,
        noAgent,
        notAuthorised,
    };

    explicit PkexecProtectionHelper(Places places, QObject* parent = nullptr);

    /// The helper is a root-owned regular file that others cannot change.
    bool installed() const override;

    void engage(const QByteArray& commitment, Done done) override;
    void lift(Done done) override;

    /// What pkexec's exit status and error output say of the prompt.
    static Refusal refusal(int exitCode, const QByteArray& errorOutput);

    /// What a finished run means for the user: "Annulé." only for a dismissed prompt; a missing
    /// authentication agent and a refused authorisation say what to do; another failure is what the helper
    /// wrote, else "Échec.".
    static Outcome outcome(int exitCode, bool crashed, const QByteArray& errorOutput);

private:
    void run(const QString& verb, const QByteArray& input, Done done);
    /// Puts the user's login unit and autostart entry in line with the machine-wide unit, whatever the run
    /// gave: the user's own while it is gone, the protected copy while it is there.
    void followSystemUnit(bool engaging) const;
    bool systemUnitInstalled() const;
    QString protectedProgram() const;

    Places m_places;
};
