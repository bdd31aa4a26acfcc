#pragma once

namespace carvela {

// Where a page's read from the back office stands.
enum class ReadState { Running, Failed, Done };

}  // namespace carvela
