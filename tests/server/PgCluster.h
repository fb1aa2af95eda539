#pragma once
#include "PgTestCluster.h"

namespace tv::testing {

// The one cluster of this test program, started on first use and removed
// when the program ends.
PgTestCluster& SharedCluster();

}  // namespace tv::testing
