#pragma once
// Passes in the attacking zone.

#include "descriptions/Teller.h"

namespace kvx {

// A pass back to the point (receiver LastNamed, passer LastAssistName).
void DescribePassToPoint(Teller& t);

}  // namespace kvx
