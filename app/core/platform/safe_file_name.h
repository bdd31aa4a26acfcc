#pragma once

#include <QString>

namespace carvela {

// The longest name safeFileName() gives, in characters.
inline constexpr qsizetype kMaxSafeFileName = 120;

// A file name made from outside data (a document number, a company's name, a
// page's data) that stays in the folder it is written to, on every desktop:
// no '/', '\\', NUL, control or other characters a file system refuses, no
// leading dot (no ".." nor a hidden file), no Windows device name (CON, NUL,
// COM1 ..., with or without a suffix), no blank at either end, no trailing
// dot, at most `maxLength` characters. A name that is already safe comes back
// unchanged; any other gets a short digest of the original before its suffix,
// so that two different outside names never become one file. `suffix` (such
// as ".pdf") is kept whole at the end. An empty or wholly unsafe name becomes
// "file" with the digest.
QString safeFileName(const QString& outside, const QString& suffix = {},
                     qsizetype maxLength = kMaxSafeFileName);

}  // namespace carvela
