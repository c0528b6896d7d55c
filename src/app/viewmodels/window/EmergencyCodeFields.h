#pragma once

#include <QObject>
#include <QString>

/// The fields of the emergency code being set or changed: the code in force, the new one and its
/// confirmation. The settings actions empty them once the code is stored.
class EmergencyCodeFields final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString oldCode READ oldCode WRITE setOldCode NOTIFY oldCodeChanged)
    Q_PROPERTY(QString newCode READ newCode WRITE setNewCode NOTIFY newCodeChanged)
    Q_PROPERTY(QString confirmCode READ confirmCode WRITE setConfirmCode NOTIFY confirmCodeChanged)

public:
    using QObject::QObject;

    const QString& oldCode() const { return m_oldCode; }

    const QString& newCode() const { return m_newCode; }

    const QString& confirmCode() const { return m_confirmCode; }

    void setOldCode(QString oldCode);
    void setNewCode(QString newCode);
    void setConfirmCode(QString confirmCode);

signals:
    void oldCodeChanged();
    void newCodeChanged();
    void confirmCodeChanged();

private:
    QString m_oldCode;
    QString m_newCode;
    QString m_confirmCode;
};
