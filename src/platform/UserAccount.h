#pragma once

#include <optional>

#include <QString>

/// The account the program runs for: its name as people read it and its picture.
class UserAccount
{
public:
    virtual ~UserAccount() = default;

    /// The user's full name; empty when the system knows none.
    virtual QString fullName() = 0;

    /// The path of an existing picture file of the account; nothing when there is none.
    virtual std::optional<QString> picturePath() = 0;

protected:
    UserAccount() = default;
    UserAccount(const UserAccount&) = default;
    UserAccount& operator=(const UserAccount&) = default;
};
