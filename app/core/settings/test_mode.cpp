#include "core/settings/test_mode.h"

namespace carvela {

namespace {
bool g_testMode = false;  // touched only from the user-interface thread
}

bool testMode() {
    return g_testMode;
}
void setTestMode(bool on) {
    g_testMode = on;
}

}  // namespace carvela
