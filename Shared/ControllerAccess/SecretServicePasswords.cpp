#include "Shared/ControllerAccess/SecretServicePasswords.h"


#include <libsecret/secret.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace kvshared {

namespace {

const SecretSchema* controllerSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema made {};
        made.name = "org.qor.Kelvane.ControllerPassword";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"station", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"robot", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// Runs the call on a thread of its own and cancels it when the bound has passed; libsecret's synchronous calls
// give up promptly once cancelled.
void callWithinBound(const std::function<void(GCancellable*)>& call)
{
    GCancellable* cancellable = g_cancellable_new();
    std::packaged_task<void()> task([&] { call(cancellable); });
    std::future<void> finished = task.get_future();
    std::thread worker(std::move(task));
    if (finished.wait_for(SecretServicePasswords::answerBound) != std::future_status::ready)
        g_cancellable_cancel(cancellable);
    worker.join();
    g_object_unref(cancellable);
}

} // namespace

bool SecretServicePasswords::reachable()
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

SecretServicePasswords::Answer SecretServicePasswords::lookup(const std::string& station, const std::string& robot)
{
    Answer answer;
    if (!reachable())
        return answer;
    callWithinBound([&](GCancellable* cancellable) {
        GError* error = nullptr;
        gchar* password = secret_password_lookup_sync(controllerSchema(), cancellable, &error, "station",
                                                      station.c_str(), "robot", robot.c_str(), nullptr);
        answer.answered = error == nullptr;
        if (password)
            answer.password = password;
        secret_password_free(password);
        g_clear_error(&error);
    });
    return answer;
}

bool SecretServicePasswords::store(const std::string& station, const std::string& robot, const std::string& password)
{
    if (!reachable())
        return false;
    const std::string label = "Kelvane controller " + station + "\\" + robot;
    bool stored = false;
    callWithinBound([&](GCancellable* cancellable) {
        GError* error = nullptr;
        stored = secret_password_store_sync(controllerSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                            password.c_str(), cancellable, &error, "station", station.c_str(),
                                            "robot", robot.c_str(), nullptr);
        g_clear_error(&error);
    });
    return stored;
}

} // namespace kvshared
