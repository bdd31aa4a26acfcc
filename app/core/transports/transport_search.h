#pragma once

// The identifier match lives with the other helpers that several screens share.
#include "core/backoffice/transport_identifiers.h"
