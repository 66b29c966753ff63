#pragma once
// Every control with a numbered id carries the object name "id<number>", so
// tests and tools find it by the id the program gives it.

#include <QString>

namespace orvex {

inline QString IdName(int id) { return QStringLiteral("id%1").arg(id); }

}  // namespace orvex
