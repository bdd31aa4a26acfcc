#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace carvela::save_folder {

// The settings store's key of the last folder a file was saved to.
inline constexpr char key[] = "save_folder";

// The folder a file to save is proposed in: the last folder a file was saved
// to while it still exists, else the documents folder, made when it is
// missing; the home folder when neither can be had.
QString proposed();

// Remembers the folder of a file just written, for the next proposal; a
// store that fails is logged, never thrown.
QCoro::Task<void> remember(QString filePath);

}  // namespace carvela::save_folder
