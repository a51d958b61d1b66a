#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class TMainForm;

// The program's one window, brought up when asked for: at start, or when the desktop or a
// second plinor asks for it over the session bus.
class WindowHost : public QObject
{
    Q_OBJECT
public:
    // `window` gives the window, making it on first use.
    explicit WindowHost(std::function<TMainForm&()> window, QObject* parent = nullptr);

    TMainForm& Window() { return window_(); }
    // Shows the window and brings it to the front; `activationToken` is the desktop's leave
    // to take the focus, when it gave one.
    void Raise(const QString& activationToken = {});
    // Once the event loop runs again, searches in the window as TMainForm::SearchFor does: a
    // caller over the bus has its answer before any warning shows, and a window just shown is
    // on screen.
    void Search(const QString& text, std::optional<bool> wordsMode);

private:
    std::function<TMainForm&()> window_;
};
