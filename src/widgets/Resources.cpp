#include "Resources.h"

// Q_INIT_RESOURCE must stand outside any namespace; calling it also keeps the linker from
// dropping the pictures out of the static library.
static void InitResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

void EnsureResources()
{
    static const bool done = (InitResources(), true);
    (void)done;
}

} // namespace

QIcon ApplicationIcon()
{
    EnsureResources();
    return QIcon(QStringLiteral(":/wertal.png"));
}

QPixmap EraserGlyph()
{
    EnsureResources();
    return QPixmap(QStringLiteral(":/eraser.png"));
}

QPixmap CheckMarkGlyph()
{
    EnsureResources();
    return QPixmap(QStringLiteral(":/check.png"));
}
