#pragma once

// Windows Hello's user consent verification (face, fingerprint or PIN), for
// the desktop program on Windows. Both calls block until Windows answers, so
// they run off the window's thread (BlockingBiometrics).

#ifdef _WIN32

#include "blocking_biometrics.h"

#include <windows.h>

#include <chrono>
#include <string>

namespace carvela::host {

// Whether Windows Hello is set up for this user and a device is present.
bool helloAvailable(std::chrono::milliseconds limit);

// Shows Windows Hello's prompt over the window with the message; a prompt left
// open past the limit is cancelled and counts as declined.
Verdict helloVerify(HWND window, const std::wstring& message, std::chrono::milliseconds limit);

}  // namespace carvela::host

#endif
