// AppendTenths: the level table's "0.0" number pattern, independent of the locale.
#pragma once

#include <string>

/// Appends v rounded to one decimal, halves away from zero, with a '.' separator and at least one digit
/// before it: -0.68 -> "-0.7", 12 -> "12.0", 4.75 -> "4.8". The rounding works on the shortest decimal text
/// that reads back as the same float, so a value the author typed as 4.75 (stored as 4.7499998) rounds as
/// 4.75 does. A result of zero is written "0.0", never "-0.0". v must be finite.
void AppendTenths(std::string& out, float v);
