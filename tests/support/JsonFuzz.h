#pragma once

#include <functional>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRandomGenerator>

/// Feeds a decoder damaged variants of a valid JSON document: every truncation, random byte flips, and every
/// member replaced by values of other types. Decoders must answer a value or nothing, never crash.
namespace JsonFuzz {

inline QJsonValue otherValue(int choice)
{
    switch (choice % 7) {
    case 0:
        return QJsonValue(QJsonValue::Null);
    case 1:
        return true;
    case 2:
        return -1.5e300;
    case 3:
        return QStringLiteral("\u00e9\u0000x");
    case 4:
        return QJsonArray{1, QStringLiteral("a"), QJsonObject{}};
    case 5:
        return QJsonObject{{QStringLiteral("k"), 2147483648.0}};
    default:
        return -2147483649.0;
    }
}

/// Runs `decode` on each variant of `valid`; the seed keeps failures reproducible.
inline void forEachVariant(const QByteArray& valid, const std::function<void(const QJsonValue&)>& decode)
{
    for (qsizetype length = 0; length < valid.size(); length += qMax<qsizetype>(1, valid.size() / 200)) {
        decode(QJsonDocument::fromJson(valid.left(length)).object());
    }
    QRandomGenerator random(20261216);
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = valid;
        for (int flip = 0; flip < 3; ++flip) {
            damaged[random.bounded(static_cast<int>(damaged.size()))] =
                static_cast<char>(random.bounded(256));
        }
        decode(QJsonDocument::fromJson(damaged).object());
    }
    const QJsonObject object = QJsonDocument::fromJson(valid).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        for (int choice = 0; choice < 7; ++choice) {
            QJsonObject changed = object;
            changed.insert(it.key(), otherValue(choice));
            decode(changed);
        }
    }
    decode(QJsonValue(QJsonArray{}));
    decode(QJsonValue(QStringLiteral("text")));
}

}  // namespace JsonFuzz
