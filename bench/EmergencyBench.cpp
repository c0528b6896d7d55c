#include <array>
#include <chrono>

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "core/policy/Emergency.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The bare derivation that a verify at full size must cost about as much as.
bool referenceDerivation(const QByteArray& code, const QByteArray& salt)
{
    std::array<unsigned char, 32> key{};
    return PKCS5_PBKDF2_HMAC(code.constData(),
                             static_cast<int>(code.size()),
                             reinterpret_cast<const unsigned char*>(salt.constData()),
                             static_cast<int>(salt.size()),
                             Emergency::rounds,
                             EVP_sha256(),
                             static_cast<int>(key.size()),
                             key.data())
           == 1;
}

/// One verify of a typed code against a hash made now, beside a bare OpenSSL PBKDF2 of the same size in the
/// same run; "ratio" is verify time over reference time and should stay within 1.1.
void emergencyVerifyAgainstBarePbkdf2(benchmark::State& state)
{
    const QString code = QStringLiteral("8142-lune");
    const Emergency::StoredCode stored{
        Emergency::hash(code, QStringLiteral("B0E5E0C4-3C64-4C1B-9D6E-4E0E1C5F2A77"), Emergency::rounds)
            .value_or(QString()),
        QStringLiteral("B0E5E0C4-3C64-4C1B-9D6E-4E0E1C5F2A77")};
    const QByteArray codeBytes = code.toUtf8();
    const QByteArray saltBytes = stored.salt.toUtf8();

    Clock::duration verifyTime{};
    Clock::duration referenceTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(Emergency::verify(code, stored));
        const Clock::time_point middle = Clock::now();
        benchmark::DoNotOptimize(referenceDerivation(codeBytes, saltBytes));
        const Clock::time_point end = Clock::now();
        verifyTime += middle - start;
        referenceTime += end - middle;
    }
    const auto milliseconds = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count()
               / static_cast<double>(state.iterations());
    };
    state.counters["verify_ms"] = milliseconds(verifyTime);
    state.counters["pbkdf2_ms"] = milliseconds(referenceTime);
    state.counters["ratio"] = std::chrono::duration<double>(verifyTime).count()
                              / std::chrono::duration<double>(referenceTime).count();
}

}  // namespace

BENCHMARK(emergencyVerifyAgainstBarePbkdf2)->Unit(benchmark::kMillisecond)->Iterations(5);
