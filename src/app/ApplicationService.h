#pragma once

#include "SearchUri.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class WindowHost;

// The program on the session bus, under its application id: org.freedesktop.Application, by
// which the desktop starts and raises it (DBusActivatable) and a second plinor hands its search
// to the first. Open takes search URIs (SearchUri); ActivateAction knows the menu entry's
// action "search-selection".
class ApplicationService : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    static const QString kServiceName; // the application id
    static const QString kObjectPath;  // derived from it, as the convention asks
    static const QString kSearchSelection;

    explicit ApplicationService(WindowHost* host);

    // Puts the service on `bus` under its name; false when the bus has no room for it (no bus,
    // or the name taken by a running Wertal).
    bool Register(QDBusConnection bus);

public slots:
    void Activate(const QVariantMap& platform_data);
    void Open(const QStringList& uris, const QVariantMap& platform_data);
    void ActivateAction(const QString& action_name, const QVariantList& parameter,
                        const QVariantMap& platform_data);

private:
    WindowHost* host_;
};

// Hands a start to the Wertal that runs on `bus`: Open with the search, or Activate without
// one. Whether it took it.
bool HandToRunningWindow(QDBusConnection bus, const std::optional<SearchUri>& search);
