#include "window_icon.h"

#include <QDir>
#include <QFileInfo>

namespace lorvane {

QIcon ProgramIcon()
{
    QIcon icon;
    // Without a size, QIcon reads each file's own: the window manager gets every rendition and
    // picks, rather than scaling one.
    const QDir renditions(QStringLiteral(":/lorvane/icons"));
    for (const QFileInfo& file :
         renditions.entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        icon.addFile(file.filePath());
    return icon;
}

} // namespace lorvane
