#pragma once
// The side columns now live with the per-player tables they read.
#include "league/SideColumn.h"
