#pragma once
// Serves the local-server calls and events that reach this binary's apartment from the Qt event loop of the
// thread that runs it, so that a component in a Qt program hears its servers' events between its own calls.
// Each binary has an apartment of its own: a component library installs its own pump.

namespace kvshared {

class QtApartmentPump {
public:
    // Once per binary is enough, more does no harm; nothing without a Qt application.
    static void install();
};

} // namespace kvshared
