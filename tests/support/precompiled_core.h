// Headers every core test includes, compiled once per build.
#pragma once

#include "../../app/core/precompiled.h"

#include <QSignalSpy>
#include <QTest>
