/*
 * Hashes and checks the emergency code and counts how many passes are left this month. A stored
 * hash is either the current form, which carries its own iteration count behind a prefix, or a
 * legacy salted SHA-256 digest; `verify` accepts both and `upgraded` turns the second into the
 * first once the code has matched. The pass functions keep no state: the caller supplies the
 * recorded uses, the moment and any commitment, and `remaining` combines them.
 */
#include "core/policy/Emergency.h"

#include <algorithm>
#include <array>
#include <limits>

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringList>
#include <QUuid>

#include <openssl/evp.h>

#include "core/json/Json.h"
#include "core/store/Seal.h"

namespace Emergency {

namespace {

const QString currentPrefix = QStringLiteral("pbkdf2-sha256$");
constexpr int derivedKeyBytes = 32;

/// A positive count in canonical decimal that fits an `int`; anything else cannot equal a hash made here.
std::optional<int> canonicalRounds(QStringView text)
{
    // For a 32-bit `int` this is 10 digits, so the sum below stays far within `qint64` and the
    // limit can be tested after the loop.
    constexpr qsizetype maximumDigits = std::numeric_limits<int>::digits10 + 1;
    if (text.isEmpty() || text.size() > maximumDigits || text.front() == u'0') {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Upper-case digits are refused because `toHex` writes lower case and hashes are compared as text.
bool isLowerHexDigest(QStringView text)
{
    return text.size() == 2 * derivedKeyBytes && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

/// The iteration count of a current-form hash that could have been made by `hash`, read from the stored text
/// alone (never from the typed code, so refusing early leaks nothing about it).
std::optional<int> storedRounds(const QString& storedHash)
{
    const QStringList pieces = storedHash.split(u'$', Qt::SkipEmptyParts);
    if (pieces.size() != 3) {
        return std::nullopt;
    }
    const std::optional<int> count = canonicalRounds(pieces[1]);
    // Splitting drops empty parts, so a doubled or trailing `$` would still give three pieces.
    // Rebuilding the text and comparing it catches this, along with a wrong prefix.
    if (!count || !isLowerHexDigest(pieces[2])
        || storedHash != currentPrefix + pieces[1] + u'$' + pieces[2]) {
        return std::nullopt;
    }
    return count;
}

}  // namespace

QString makeSalt()
{
    return Json::uuidText(QUuid::createUuid());
}

Result<QString, HashError> pbkdf2(const QString& code, const QString& salt, int iterations)
{
    if (iterations < 1) {
        return make_unexpected(HashError::invalidRounds);
    }
    const QByteArray password = code.toUtf8();
    const QByteArray saltBytes = salt.toUtf8();
    // OpenSSL takes both lengths as `int`, so longer input has to be refused before the casts
    // below.
    if (password.size() > std::numeric_limits<int>::max()
        || saltBytes.size() > std::numeric_limits<int>::max()) {
        return make_unexpected(HashError::derivationFailed);
    }
    std::array<unsigned char, derivedKeyBytes> key{};
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(),
                                     static_cast<int>(password.size()),
                                     reinterpret_cast<const unsigned char*>(saltBytes.constData()),
                                     static_cast<int>(saltBytes.size()),
                                     iterations,
                                     EVP_sha256(),
                                     derivedKeyBytes,
                                     key.data());
    if (ok != 1) {
        return make_unexpected(HashError::derivationFailed);
    }
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(key.data()), derivedKeyBytes).toHex();
    // Wipes the raw key before the buffer goes out of scope; a plain `memset` there could be
    // optimized away.
    OPENSSL_cleanse(key.data(), key.size());
    return QString::fromLatin1(hex);
}

Result<QString, HashError> hash(const QString& code, const QString& salt, int iterations)
{
    return pbkdf2(code, salt, iterations).map([iterations](const QString& digest) -> QString {
        return currentPrefix + QString::number(iterations) + u'$' + digest;
    });
}

QString legacyHash(const QString& code, const QString& salt)
{
    // Salt first, then code: this order is part of the legacy form, and swapping it would make
    // existing legacy hashes stop matching.
    const QByteArray input = salt.toUtf8() + code.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
}

bool isLegacy(const QString& storedHash)
{
    return !storedHash.startsWith(currentPrefix);
}

bool verify(const QString& code, const StoredCode& stored)
{
    // An empty hash lacks the prefix and would count as legacy, so it is refused first.
    if (stored.hash.isEmpty()) {
        return false;
    }
    if (isLegacy(stored.hash)) {
        return Seal::matches(legacyHash(code, stored.salt), stored.hash);
    }
    // The count comes from the stored hash rather than from `rounds`, so codes hashed with another
    // count still verify after `rounds` changes.
    const std::optional<int> count = storedRounds(stored.hash);
    if (!count) {
        return false;
    }
    const Result<QString, HashError> candidate = hash(code, stored.salt, *count);
    return candidate.has_value() && Seal::matches(*candidate, stored.hash);
}

std::optional<StoredCode> upgraded(const QString& code, const StoredCode& stored)
{
    // The code is needed in clear to hash it anew, so this works only with a code that has just
    // matched. Nothing is returned for a current-form hash, a wrong code or a failed derivation.
    if (!isLegacy(stored.hash) || !verify(code, stored)) {
        return std::nullopt;
    }
    StoredCode fresh;
    fresh.salt = makeSalt();
    Result<QString, HashError> made = hash(code, fresh.salt, rounds);
    if (!made) {
        return std::nullopt;
    }
    fresh.hash = std::move(*made);
    return fresh;
}

int clamped(int passes)
{
    return std::clamp(passes, 1, maximumPerMonth);
}

qint64 waitSeconds(qint64 failures)
{
    // The wait doubles with each failure: 1 gives 10 s, 2 gives 20 s, 4 gives 80 s, and from 7 on
    // (640) the cap of 600 s holds. Zero failures count as one, and limiting the shift to 9 keeps
    // large counts from overflowing.
    const qint64 doublings = std::clamp<qint64>(failures, 1, 10) - 1;
    return std::min<qint64>(qint64{10} << doublings, 600);
}

int allowance(int configuredPerMonth, const QDateTime& now, const std::optional<Commitment>& commitment)
{
    // While a commitment runs, the configured number is ignored, even when the commitment names
    // none: the default `perMonth` then applies. The configured number counts again from `until`
    // itself.
    if (commitment && now < commitment->until) {
        return commitment->perMonth ? clamped(*commitment->perMonth) : perMonth;
    }
    return clamped(configuredPerMonth);
}

int usesThisMonth(const std::vector<QDateTime>& uses, const QDateTime& now, const Calendar& calendar)
{
    const QDate today = calendar.dayOf(now);
    if (!today.isValid()) {
        return 0;
    }
    // The year is compared too, so uses from the same month of an earlier year do not count.
    return static_cast<int>(std::count_if(uses.begin(), uses.end(), [&](const QDateTime& use) {
        const QDate day = calendar.dayOf(use);
        return day.isValid() && day.year() == today.year() && day.month() == today.month();
    }));
}

int remaining(int configuredPerMonth,
              const std::vector<QDateTime>& uses,
              const QDateTime& now,
              const Calendar& calendar,
              const std::optional<Commitment>& commitment)
{
    // Uses can exceed an allowance lowered during the month: 1 allowed and 3 used gives 0, not -2.
    return std::max(0, allowance(configuredPerMonth, now, commitment) - usesThisMonth(uses, now, calendar));
}

}  // namespace Emergency
