#pragma once

#include "platform/ProtectionHelper.h"

/// Runs the installed helper through `pkexec` with the verb `engage` or `lift`; the commitment travels on
/// the helper's standard input. The desktop's polkit agent shows the prompt of the verb's action.
class PkexecProtectionHelper final : public ProtectionHelper
{
public:
    /// Where `make install-protection` puts the helper.
    static constexpr char defaultPath[] = "/usr/local/libexec/zelmar-protection";

    /// `userUnit` is the user's own login unit: once the machine-wide one is installed it is removed (it
    /// would override it), and once lifted it is written again for `program`. Empty: left alone.
    explicit PkexecProtectionHelper(QString helper = QString::fromLatin1(defaultPath),
                                    QString pkexec = QStringLiteral("pkexec"),
                                    QString userUnit = QString(),
                                    QString program = QString(),
                                    QObject* parent = nullptr);

    /// The helper is a root-owned regular file that others cannot change.
    bool installed() const override;

    void engage(const QByteArray& commitment, Done done) override;
    void lift(Done done) override;

    /// What a finished run means for the user: pkexec's 126 (dismissed) and 127 (not authorised) are
    /// "Annulé."; another failure is what the helper wrote, else "Échec.".
    static Outcome outcome(int exitCode, bool crashed, const QByteArray& errorOutput);

private:
    void run(const QString& verb, const QByteArray& input, Done done);
    void handBackUserUnit(bool installed) const;

    QString m_helper;
    QString m_pkexec;
    QString m_userUnit;
    QString m_program;
};
