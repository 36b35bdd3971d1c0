#pragma once
// Everything a window includes: the context, forms, controls and the grid.

#include "platform/ui/Context.h"
#include "platform/ui/Control.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Types.h"
