#pragma once
// A small linear least-squares fit: the coefficients of a few basis
// functions (a line, a sine and a cosine, ...) that best match a series of
// values, through the normal equations. Enough for the dozen terms the
// guiding models use.

#include <vector>

namespace orvex {

class LeastSquares {
public:
    explicit LeastSquares(int terms);

    // One sample: the basis functions' values there (`terms` of them) and
    // the value to match.
    void Add(const double* basis, double value);
    int samples() const { return samples_; }

    // The coefficients; false (and `coefficients` unchanged) when the
    // samples do not fix them (too few, or basis functions that coincide).
    bool Solve(std::vector<double>& coefficients) const;

private:
    int terms_;
    int samples_ = 0;
    std::vector<double> normal_;  // terms x terms, row by row
    std::vector<double> right_;
};

}  // namespace orvex
