#pragma once
#include <QPixmap>
#include <QString>

// Loads a picture from a resource path (":/pictures/ImageMulher.png", see
// WindowPictureResource / LoginPictureResource in core/data/Session.h) or a file path.
// The kit's pictures are registered first, so any window may use their names. A missing or
// unreadable picture gives a null pixmap.
QPixmap LoadPicture(const QString& pathOrResource);

// Registers the kit's pictures (":/pictures/..."); LoadPicture does it by itself.
void InitUiResources();
