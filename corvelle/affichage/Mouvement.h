#pragma once

// Easing curves. Each takes the elapsed time t, the start value b, the change c and
// the duration d, and returns the eased value; tweens call them with d = 1.
namespace Mouvement {

using Fonction = double (*)(double t, double b, double c, double d);

double easeInSine(double t, double b, double c, double d);
double easeOutSine(double t, double b, double c, double d);
double easeInOutSine(double t, double b, double c, double d);
double easeInQuad(double t, double b, double c, double d);
double easeOutQuad(double t, double b, double c, double d);
double easeInOutQuad(double t, double b, double c, double d);
double easeInCubic(double t, double b, double c, double d);
double easeOutCubic(double t, double b, double c, double d);
double easeInOutCubic(double t, double b, double c, double d);
double easeInQuart(double t, double b, double c, double d);
double easeOutQuart(double t, double b, double c, double d);
double easeInOutQuart(double t, double b, double c, double d);
double easeInQuint(double t, double b, double c, double d);
double easeOutQuint(double t, double b, double c, double d);
double easeInOutQuint(double t, double b, double c, double d);
double easeInExpo(double t, double b, double c, double d);
double easeOutExpo(double t, double b, double c, double d);  // base 4: settles faster than the usual curve
double easeInOutExpo(double t, double b, double c, double d);
double easeInCircular(double t, double b, double c, double d);
double easeOutCircular(double t, double b, double c, double d);
double easeInOutCircular(double t, double b, double c, double d);
// Overshoot s: 1.70158 by default.
double easeInBack(double t, double b, double c, double d, double s);
double easeOutBack(double t, double b, double c, double d, double s);
double easeInOutBack(double t, double b, double c, double d, double s);
inline double easeInBack(double t, double b, double c, double d) { return easeInBack(t, b, c, d, 1.70158); }
inline double easeOutBack(double t, double b, double c, double d) { return easeOutBack(t, b, c, d, 1.70158); }
inline double easeInOutBack(double t, double b, double c, double d) { return easeInOutBack(t, b, c, d, 1.70158); }
// Amplitude a and period p; zero means absent, and the defaults apply.
double easeInElastic(double t, double b, double c, double d, double a, double p);
double easeOutElastic(double t, double b, double c, double d, double a, double p);
double easeInOutElastic(double t, double b, double c, double d, double a, double p);
inline double easeInElastic(double t, double b, double c, double d) { return easeInElastic(t, b, c, d, 0, 0); }
inline double easeOutElastic(double t, double b, double c, double d) { return easeOutElastic(t, b, c, d, 0, 0); }
inline double easeInOutElastic(double t, double b, double c, double d) { return easeInOutElastic(t, b, c, d, 0, 0); }
double easeInBounce(double t, double b, double c, double d);
double easeOutBounce(double t, double b, double c, double d);
double easeInOutBounce(double t, double b, double c, double d);
// Oscillates around the start and comes back to it (t is the progress; d unused).
double easeInOutElastiqueAutourDArrivee(double t, double b, double c, double d);
double easeOutElastiqueAutourDArrivee(double t, double b, double c, double d);

}  // namespace Mouvement
