#pragma once
// A body check on the puck carrier: the lead-in naming him, the hit in one of
// many forms, a bigger hit, an injury the hit may cause, who comes away with the
// puck and the bench's anger.

#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribeHit(TellerT& t);

}  // namespace kvx
