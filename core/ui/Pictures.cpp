#include "core/ui/Pictures.h"

#include <QFile>

void InitUiResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)done;
}

QPixmap LoadPicture(const QString& pathOrResource)
{
    InitUiResources();
    if (pathOrResource.trimmed().isEmpty())
        return {};
    QPixmap p;
    if (!p.load(pathOrResource))
        return {};
    return p;
}
