#pragma once
// Passes in the attacking zone: into the slot, and back to the point.

#include "descriptions/Teller.h"

namespace kvx {

// A pass into the slot or across the crease (receiver LastNamed, passer LastAssistName).
void DescribeCenteringPass(Teller& t);
// A pass back to the point (receiver LastNamed, passer LastAssistName).
void DescribePassToPoint(Teller& t);

}  // namespace kvx
