#pragma once

#include "core/geometry.h"

#include <ostream>

namespace kovela::core {

// A plan point as GoogleTest prints it in a failed assertion.
inline void PrintTo(const Point2& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.z << ")";
}

} // namespace kovela::core

namespace kovela::testing_support {

// Parameter tables print their case name instead of raw bytes. GoogleTest finds a printer next
// to the case's type: a suite whose cases live in an unnamed namespace brings this one there
// with `using testing_support::PrintTo;`.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

} // namespace kovela::testing_support
