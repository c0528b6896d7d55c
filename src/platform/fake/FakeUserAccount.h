/*
 * Holds a name and an optional picture path and returns what was last set; before that the name is
 * empty and the path is nullopt.
 */
#pragma once

#include "platform/UserAccount.h"

/// An account whose name and picture the test sets.
class FakeUserAccount final : public UserAccount
{
public:
    QString fullName() override { return m_fullName; }

    std::optional<QString> picturePath() override { return m_picturePath; }

    void setFullName(const QString& name) { m_fullName = name; }

    void setPicturePath(std::optional<QString> path) { m_picturePath = std::move(path); }

private:
    QString m_fullName;
    std::optional<QString> m_picturePath;
};
