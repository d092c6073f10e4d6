/*
 * Gives the value of a curve at a moment: t is the time elapsed, b the start value, c the total
 * change and d the duration, which is a divisor and must not be 0. Apart from the last two
 * functions, the curves lead from b at t = 0 to b + c at t = d. The bodies reuse t for the
 * progress: the In and Out forms scale it to 0..1 or shift it to -1..0, while the InOut forms
 * mostly divide by d / 2, so that 1 marks the middle.
 */
#include "Mouvement.h"

#include <cmath>
#include <numbers>

namespace Mouvement {

namespace {
constexpr double PI = std::numbers::pi;

// The elastic phase: an amplitude below |c| (or absent) becomes c with s = p / 4.
void phaseElastique(double c, double& a, double p, double& s) {
    if (a == 0 || a < std::abs(c)) {
        // Taking c with its sign also covers a negative change. s = p / 4 is what the other branch
        // gives for a equal to c, as asin(1) is PI / 2.
        a = c;
        s = p / 4;
    } else {
        // Here c / a lies within -1..1, where asin is defined: a = 2c gives PI / 6, so s = p / 12.
        s = p / (2 * PI) * std::asin(c / a);
    }
}
}  // namespace

double easeInSine(double t, double b, double c, double d) { return -c * std::cos(t / d * (PI / 2)) + c + b; }
double easeOutSine(double t, double b, double c, double d) { return c * std::sin(t / d * (PI / 2)) + b; }
double easeInOutSine(double t, double b, double c, double d) { return -c / 2 * (std::cos(PI * t / d) - 1) + b; }

double easeInQuad(double t, double b, double c, double d) {
    t /= d;
    return c * t * t + b;
}
double easeOutQuad(double t, double b, double c, double d) {
    t /= d;
    return -c * t * (t - 2) + b;
}
double easeInOutQuad(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    // t now runs from 0 to 1 and the bracket from -1 to -2, so the value goes on from c / 2 to c
    // without a jump.
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

double easeInCubic(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}
double easeOutCubic(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
double easeInOutCubic(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    // t now runs from -1 to 0, so the cube plus 2 goes from 1 to 2: the half starts at c / 2 and
    // ends at c.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

double easeInQuart(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t + b;
}
double easeOutQuart(double t, double b, double c, double d) {
    t = t / d - 1;
    return -c * (t * t * t * t - 1) + b;
}
double easeInOutQuart(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    // An even power loses the sign of t, so the bracket falls from -1 to -2 and the factor has to
    // be negative.
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

double easeInQuint(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
double easeOutQuint(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
double easeInOutQuint(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

double easeInExpo(double t, double b, double c, double d) {
    // The power alone would still be 2^-10 at t = 0, about a thousandth of c away from b.
    return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
}
double easeOutExpo(double t, double b, double c, double d) {
    return t == d ? b + c : c * (1 - std::pow(4, -10 * t / d)) + b;
}
double easeInOutExpo(double t, double b, double c, double d) {
    // Both ends are returned exactly; the formulas below would miss each by c / 2 x 2^-10.
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    return c / 2 * (-std::pow(2, -10 * (t - 1)) + 2) + b;
}

double easeInCircular(double t, double b, double c, double d) {
    t /= d;
    // t must not go past d: the root of a negative number is not a number.
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double easeOutCircular(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
double easeInOutCircular(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

double easeInBack(double t, double b, double c, double d, double s) {
    t /= d;
    // With a positive s the value first backs away from b: for s = 2, halfway through, 0.25 x (1.5
    // - 2) gives b - 0.125c.
    return c * t * t * ((s + 1) * t - s) + b;
}
double easeOutBack(double t, double b, double c, double d, double s) {
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double easeInOutBack(double t, double b, double c, double d, double s) {
    s *= 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

double easeInElastic(double t, double b, double c, double d, double a, double p) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // A period of 0 stands for none given, and the curve then takes three tenths of the duration.
    if (p == 0) p = d * 0.3;
    double s;
    phaseElastique(c, a, p, s);
    t -= 1;
    // t x d turns the progress back into time, the unit of p and s.
    return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
}
double easeOutElastic(double t, double b, double c, double d, double a, double p) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    if (p == 0) p = d * 0.3;
    double s;
    phaseElastique(c, a, p, s);
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
}
double easeInOutElastic(double t, double b, double c, double d, double a, double p) {
    if (t == 0) return b;
    t /= d / 2;
    // The end is 2 here, as t was divided by half the duration.
    if (t == 2) return b + c;
    if (p == 0) p = d * (0.3 * 1.5);
    double s;
    phaseElastique(c, a, p, s);
    t -= 1;
    if (t < 0) return -0.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * 0.5 + c + b;
}

double easeOutBounce(double t, double b, double c, double d) {
    t /= d;
    // Four parabolas, each touching b + c where it meets the next. 7.5625 is 2.75 squared, so the
    // first arrives at t = 1 / 2.75; the second, centred on 1.5 / 2.75, dips to 0.75 of c and
    // returns to 0.25 + 0.75 = 1.
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}
// The Out curve read backwards in time and subtracted from c, so the small bounces come first.
double easeInBounce(double t, double b, double c, double d) { return c - easeOutBounce(d - t, 0, c, d) + b; }
double easeInOutBounce(double t, double b, double c, double d) {
    // The halves are computed from 0 and b is added afterwards, otherwise b would be halved too.
    if (t < d / 2) return easeInBounce(t * 2, 0, c, d) * 0.5 + b;
    return easeOutBounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

double easeInOutElastiqueAutourDArrivee(double t, double b, double c, double) {
    // d is ignored, so t has to be a progress from 0 to 1, as AnimMath passes it. The value makes
    // four swings around b and is back at b when t = 1.
    return b + c * (1 - std::sin(PI * t)) * std::sin(8 * PI * t);
}
double easeOutElastiqueAutourDArrivee(double t, double b, double c, double) {
    // Here the swing narrows all the way, its width falling from c to about 0.12c at t = 1.
    return b + c * (1 - std::sin(0.5 * t * (PI - 1))) * std::sin(8 * PI * t);
}

}  // namespace Mouvement
