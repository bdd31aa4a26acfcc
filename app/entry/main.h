#pragma once

class QWidget;

namespace carvela {

class App;

// The app's entry point: builds the interface with one App inside the host's
// view. The host's event loop runs it until the process ends.
App* main(QWidget* view);

}  // namespace carvela
