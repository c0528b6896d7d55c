#pragma once

class QWidget;

/// The sideways shake of the password field after a wrong password: three swings of 9 points that come back
/// to rest, driven by the count of wrong passwords going from n to n + 1.
namespace Shake {

/// The horizontal offset, in points, for an animated count `amount`; 0 at every whole count.
double offset(double amount);

/// Shakes `field` once, from `from` wrong passwords to `to`, around where it stands now. Nothing when the
/// count did not grow.
void play(QWidget* field, int from, int to);

}  // namespace Shake
