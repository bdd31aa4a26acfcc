#pragma once

#include "core/backoffice/row.h"

#include <QString>

namespace carvela {

// Shared by the transport history and the confirmed requests.
// True when the row's transport number (`Agenda`) contains the order number
// (trimmed, one leading "#" and the blanks after it dropped; compared with
// case) and its `Guia_Transporte` contains the guide (trimmed, any case).
// An empty order number or guide accepts every row.
bool matchesTransportIdentifiers(const Row& row, const QString& guide, const QString& orderNumber);

}  // namespace carvela
