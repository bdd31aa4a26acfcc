// Headers every UI test includes, compiled once per build.
#pragma once

#include "../../app/ui/precompiled.h"

#include <QSignalSpy>
#include <QTest>
