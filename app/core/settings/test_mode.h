#pragma once

namespace carvela {

// Process-wide: true while the test session is selected. Set by App::startTest,
// cleared by sign-out and by every normal sign-in; read by Config and TestAccess.
bool testMode();
void setTestMode(bool on);

}  // namespace carvela
