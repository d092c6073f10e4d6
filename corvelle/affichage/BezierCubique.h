#pragma once

// The cubic-Bezier timing function of CSS's cubic-bezier(): end points (0, 0)
// and (1, 1), control points (x1, y1) and (x2, y2). Gives y where x = p, p being
// clamped to [0.000001, 0.999999]. The curve parameter is found in closed form;
// where the cubic term vanishes (x1, x2 near 1/3, 2/3) the quadratic or linear
// equation left is solved instead of dividing by almost zero.
double bezierCubique(double p, double x1, double y1, double x2, double y2);
