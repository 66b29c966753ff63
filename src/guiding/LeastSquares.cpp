/*
 * Adds up the normal equations one sample at a time, so the samples themselves are never stored.
 * Solve works on copies, which lets later Add calls keep growing the sums. It reduces them by
 * Gaussian elimination with partial pivoting, then back-substitution.
 */
#include "guiding/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvex {

LeastSquares::LeastSquares(int terms)
    : terms_(terms), normal_(static_cast<std::size_t>(terms * terms), 0.0), right_(static_cast<std::size_t>(terms), 0.0) {}

void LeastSquares::Add(const double* basis, double value) {
    for (int i = 0; i < terms_; ++i) {
        for (int j = 0; j < terms_; ++j) normal_[static_cast<std::size_t>(i * terms_ + j)] += basis[i] * basis[j];
        right_[static_cast<std::size_t>(i)] += basis[i] * value;
    }
    ++samples_;
}

bool LeastSquares::Solve(std::vector<double>& coefficients) const {
    // Fewer samples than terms cannot fix the coefficients.
    if (samples_ < terms_) return false;
    const auto n = static_cast<std::size_t>(terms_);
    std::vector<double> a = normal_, b = right_;
    // A pivot this much smaller than the matrix's largest entry means the
    // basis functions do not tell the coefficients apart.
    double scale = 0;
    for (double v : a) scale = std::max(scale, std::abs(v));
    if (!(scale > 0)) return false;
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row)
            if (std::abs(a[row * n + col]) > std::abs(a[pivot * n + col])) pivot = row;
        // The test is relative to the largest entry, so it does not depend on the values' units.
        // The negation also fails on NaN.
        if (!(std::abs(a[pivot * n + col]) > scale * 1e-12)) return false;
        if (pivot != col) {
            for (std::size_t k = 0; k < n; ++k) std::swap(a[col * n + k], a[pivot * n + k]);
            std::swap(b[col], b[pivot]);
        }
        for (std::size_t row = col + 1; row < n; ++row) {
            const double f = a[row * n + col] / a[col * n + col];
            for (std::size_t k = col; k < n; ++k) a[row * n + k] -= f * a[col * n + k];
            b[row] -= f * b[col];
        }
    }
    std::vector<double> x(n, 0.0);
    // This is an unsigned countdown: the test runs before the decrement, so i goes from n-1 down
    // to 0 without wrapping.
    for (std::size_t i = n; i-- > 0;) {
        double sum = b[i];
        for (std::size_t k = i + 1; k < n; ++k) sum -= a[i * n + k] * x[k];
        x[i] = sum / a[i * n + i];
    }
    // Overflow can still give inf or NaN; rejecting it leaves the caller's vector unchanged.
    for (double v : x)
        if (!std::isfinite(v)) return false;
    coefficients = std::move(x);
    return true;
}

}  // namespace orvex
