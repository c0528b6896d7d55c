/*
 * Moves a widget left and right along a sine curve and puts it back where it stood. play animates
 * a number from one count to the next, and offset turns each value into a shift.
 */
#include "app/views/lock/steps/Shake.h"

#include <cmath>
#include <numbers>

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace Shake {

// One unit of `amount` spans three full sine periods: 1/12 gives +9, 1/4 gives -9.
double offset(double amount)
{
    return std::sin(amount * std::numbers::pi * 6) * 9;
}

void play(QWidget* field, int from, int to)
{
    if (!field || to <= from) {
        return;
    }
    auto* animation = new QVariantAnimation(field);
    // Doubles are needed: between two ints Qt would interpolate whole numbers, where the offset is
    // 0.
    animation->setStartValue(static_cast<double>(from));
    animation->setEndValue(static_cast<double>(to));
    animation->setDuration(350);
    const QPoint rest = field->pos();
    QPointer<QWidget> target(field);
    QObject::connect(
        animation, &QVariantAnimation::valueChanged, field, [target, rest](const QVariant& value) {
            if (target) {
                target->move(rest + QPoint(static_cast<int>(std::lround(offset(value.toDouble()))), 0));
            }
        });
    QObject::connect(animation, &QVariantAnimation::finished, field, [target, rest] {
        if (target) {
            target->move(rest);
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace Shake
