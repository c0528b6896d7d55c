#pragma once

#include <functional>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"

/// Damage at any depth of a record's JSON (members of nested records and list elements, not only top-level
/// members), and the check that whatever a decoder accepts survives its own round trip unchanged.
namespace JsonMutations {

namespace detail {

inline void collect(const QJsonValue& value,
                    const std::function<QJsonValue(const QJsonValue&)>& wrap,
                    std::vector<QJsonValue>& out)
{
    for (int choice = 0; choice < 7; ++choice) {
        out.push_back(wrap(JsonFuzz::otherValue(choice)));
    }
    out.push_back(wrap(QJsonValue(0)));
    out.push_back(wrap(QJsonValue(QStringLiteral("2026-03-29T02:30:00Z"))));
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key();
            QJsonObject without = object;
            without.remove(key);
            out.push_back(wrap(without));
            collect(
                it.value(),
                [&](const QJsonValue& inner) {
                    QJsonObject changed = object;
                    changed.insert(key, inner);
                    return wrap(changed);
                },
                out);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            collect(
                array.at(i),
                [&](const QJsonValue& inner) {
                    QJsonArray changed = array;
                    changed.replace(i, inner);
                    return wrap(changed);
                },
                out);
        }
    }
}

}  // namespace detail

/// Every copy of `root` with one member or element, at any depth, removed or replaced by a value of another
/// type.
inline std::vector<QJsonValue> deepReplacements(const QJsonValue& root)
{
    std::vector<QJsonValue> out;
    detail::collect(
        root, [](const QJsonValue& value) { return value; }, out);
    return out;
}

/// Feeds `T::fromJson` the damaged copies of `valid` (those of `JsonFuzz` and the deep ones): nothing may
/// crash, and every record it accepts must encode and decode back to itself.
template <typename T>
void expectDamageHandled(const QJsonObject& valid)
{
    const auto check = [](const QJsonValue& copy) {
        const std::optional<T> decoded = T::fromJson(copy);
        if (!decoded) {
            return;
        }
        const std::optional<T> again = T::fromJson(decoded->toJson());
        EXPECT_TRUE(again.has_value() && *again == *decoded)
            << QJsonDocument(copy.toObject()).toJson(QJsonDocument::Compact).toStdString();
    };
    JsonFuzz::forEachVariant(QJsonDocument(valid).toJson(QJsonDocument::Compact), check);
    for (const QJsonValue& copy : deepReplacements(valid)) {
        check(copy);
    }
}

}  // namespace JsonMutations
