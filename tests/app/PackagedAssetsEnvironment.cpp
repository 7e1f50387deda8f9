// The whole-game tests of this program start from the build's packed assets.
#include "tests/support/PackagedAssetsEnvironment.h"
