// Headers almost every UI file includes, compiled once per build.
#pragma once

#include "core/precompiled.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
