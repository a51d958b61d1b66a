#include "WindowHost.h"

#include "FMainForm.h"

#include <QTimer>

WindowHost::WindowHost(std::function<TMainForm&()> window, QObject* parent)
    : QObject(parent), window_(std::move(window))
{
}

void WindowHost::Raise(const QString& activationToken)
{
    TMainForm& window = window_();
    // Wayland's compositor takes the focus request with the token Qt reads from here.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

void WindowHost::Search(const QString& text, std::optional<bool> wordsMode)
{
    TMainForm& window = Window();
    QTimer::singleShot(0, &window, [&window, text, wordsMode] { window.SearchFor(text, wordsMode); });
}
