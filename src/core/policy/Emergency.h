#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/Result.h"
#include "core/time/Calendar.h"

/// The emergency code: its salted slow hash, the check of a typed code, the upgrade of hashes kept in the
/// older form, and the monthly allowance of passes. Settings and progress fields are passed in by the caller.
namespace Emergency {

/// PBKDF2 iterations for every hash made now.
inline constexpr int rounds = 600000;
/// Passes per month when a commitment froze none.
inline constexpr int perMonth = 5;
inline constexpr int maximumPerMonth = 31;

enum class HashError
{
    /// Fewer than one iteration.
    invalidRounds,
    /// The key derivation itself failed.
    derivationFailed,
};

/// The two settings fields that hold a code.
struct StoredCode
{
    QString hash;
    QString salt;

    bool operator==(const StoredCode&) const = default;
};

/// The part of a running commitment that bears on passes.
struct Commitment
{
    QDateTime until;
    /// The allowance frozen by the commitment; absent means the default.
    std::optional<int> perMonth;

    bool operator==(const Commitment&) const = default;
};

/// A fresh random UUID text, upper case.
QString makeSalt();

/// 64 lower-case hex digits of PBKDF2-HMAC-SHA256 (32 bytes) over the code and salt as UTF-8.
/// Fails on fewer than one iteration or when the derivation fails.
[[nodiscard]] Result<QString, HashError> pbkdf2(const QString& code, const QString& salt, int iterations);

/// "pbkdf2-sha256$<iterations>$<digest>"; fails as `pbkdf2` does.
[[nodiscard]] Result<QString, HashError> hash(const QString& code, const QString& salt, int iterations);

/// The older form: SHA-256 in lower-case hex over the salt followed by the code, as UTF-8.
QString legacyHash(const QString& code, const QString& salt);

/// True when the stored hash lacks the "pbkdf2-sha256$" prefix.
bool isLegacy(const QString& storedHash);

/// Whether the typed code (used exactly as typed) matches the stored hash. An empty or malformed hash, or an
/// iteration count that is not a canonical positive `int`, never matches and costs no derivation.
bool verify(const QString& code, const StoredCode& stored);

/// For a legacy hash that the code matches: a fresh salt and a current-form hash of the same code, for the
/// caller to write into the settings. Nothing for a current-form or malformed hash, or a wrong code.
std::optional<StoredCode> upgraded(const QString& code, const StoredCode& stored);

/// Limited to 1 … 31.
int clamped(int passes);

/// The wait, in seconds, before the next code may be tried after the `failures`-th wrong code in a row: it
/// doubles from 10 s and stops at 600 s.
qint64 waitSeconds(qint64 failures);

/// Passes allowed this month: a running commitment's frozen count (the default when it froze none), otherwise
/// the settings' count; clamped either way.
int allowance(int configuredPerMonth, const QDateTime& now, const std::optional<Commitment>& commitment);

/// How many of `uses` fall in the calendar month (not ritual month) of `now`.
int usesThisMonth(const std::vector<QDateTime>& uses, const QDateTime& now, const Calendar& calendar);

/// Passes left this month, never negative. The caller reads the commitment file and passes what it holds.
int remaining(int configuredPerMonth,
              const std::vector<QDateTime>& uses,
              const QDateTime& now,
              const Calendar& calendar,
              const std::optional<Commitment>& commitment);

}  // namespace Emergency
