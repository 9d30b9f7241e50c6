#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace tavori {

// Loads a picture file in any format Qt reads (BMP tried first). A relative
// path is taken from the working directory, then from the program's data
// directories. An empty path gives an empty picture; a file that is missing or
// no picture gives nothing.
std::optional<QImage> loadPictureFile(const QString& path);

} // namespace tavori
