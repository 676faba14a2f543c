/*
 * Ties the apartment's wake descriptor to the Qt event loop: whenever the descriptor turns
 * readable, the loop calls serveQueued on the apartment.
 */
#include "Shared/QtApartment/QtApartmentPump.h"

#include "Platform/Com/local/Apartment.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

namespace kvshared {

void QtApartmentPump::install()
{
    // The application owns the notifier as its parent. When it deletes it, this pointer turns
    // null, and a later call can install a new one.
    static QPointer<QSocketNotifier> notifier;
    QCoreApplication* application = QCoreApplication::instance();
    if (notifier || !application)
        return;
    com::Apartment& apartment = com::Apartment::instance();
    notifier = new QSocketNotifier(apartment.wakeDescriptor(), QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, [&apartment] { apartment.serveQueued(); });
}

} // namespace kvshared
