#pragma once

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QString>

/// Installs and lifts the protections of a commitment with administrator rights, through the fixed helper
/// program that `make install-protection` installs root-owned. The administrator prompt and the helper run
/// away from the GUI thread; each call ends with one `done`, unless the object is destroyed first.
class ProtectionHelper : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        bool ok = false;
        /// What went wrong, for the user ("Annulé." when the prompt was dismissed); empty when `ok`.
        QString message;
    };

    using Done = std::function<void(Outcome)>;

    ~ProtectionHelper() override = default;

    /// The helper is installed where the program looks for it.
    virtual bool installed() const = 0;

    /// Installs `commitment` (the commitment file's JSON) as the machine-wide commitment and protects it.
    virtual void engage(const QByteArray& commitment, Done done) = 0;

    /// Removes the protections and the machine-wide commitment.
    virtual void lift(Done done) = 0;

protected:
    explicit ProtectionHelper(QObject* parent = nullptr)
        : QObject(parent)
    {}
};
