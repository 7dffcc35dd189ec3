#pragma once
#include "platform/Surface.h"

// The colour reduction done the slow, obvious way, step by step as the algorithm is written
// (linear colour search, entries numbered from 1, every slot tried for every pixel), so the fast
// version can be checked against it on any picture.
Surface ReferenceReduceColors(const Surface& picture, int N);
