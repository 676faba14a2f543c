/*
 * Keeps one password per station and robot in the desktop's secret store, and looks it up again by
 * the same two names. Both operations first ask reachableLibrary, which gives null without a
 * session bus address, and then hand the libsecret call to callWithinBound. That runs it on a
 * worker thread and cancels it after answerBound. The results come back through locals the lambda
 * captures by reference, so they may be read only once the worker has been joined.
 */
#include "Shared/ControllerAccess/SecretServicePasswords.h"

#include "Shared/ControllerAccess/SecretServiceLibrary.h"

#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace kvshared {

namespace {

// The variadic calls below name their attributes in text, so "station" and "robot" there must
// match the two set here, and each list must end in a null pointer.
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
void callWithinBound(const SecretServiceLibrary& library, const std::function<void(GCancellable*)>& call)
{
    GCancellable* cancellable = library.cancellableNew();
    std::packaged_task<void()> task([&] { call(cancellable); });
    std::future<void> finished = task.get_future();
    std::thread worker(std::move(task));
    if (finished.wait_for(SecretServicePasswords::answerBound) != std::future_status::ready)
        library.cancellableCancel(cancellable);
    // The join must come before the unref and the return: until the call gives up, the worker
    // still uses the cancellable and the caller's locals.
    worker.join();
    library.objectUnref(cancellable);
}

// The library only where there is a session bus to ask.
const SecretServiceLibrary* reachableLibrary()
{
    return SecretServicePasswords::reachable() ? SecretServiceLibrary::loaded() : nullptr;
}

void freeError(const SecretServiceLibrary& library, GError* error)
{
    if (error)
        library.errorFree(error);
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
    const SecretServiceLibrary* library = reachableLibrary();
    if (library == nullptr)
        return answer;
    callWithinBound(*library, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        gchar* password = library->passwordLookupSync(controllerSchema(), cancellable, &error, "station",
                                                      station.c_str(), "robot", robot.c_str(), nullptr);
        // Finding no password is not an error to libsecret: it returns null and leaves error
        // unset, so answered is true with an empty password. A cancelled call sets error, and
        // answered stays false.
        answer.answered = error == nullptr;
        if (password)
            answer.password = password;
        library->passwordFree(password);
        freeError(*library, error);
    });
    return answer;
}

bool SecretServicePasswords::store(const std::string& station, const std::string& robot, const std::string& password)
{
    const SecretServiceLibrary* library = reachableLibrary();
    if (library == nullptr)
        return false;
    const std::string label = "Kelvane controller " + station + "\\" + robot;
    bool stored = false;
    callWithinBound(*library, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        stored = library->passwordStoreSync(controllerSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                            password.c_str(), cancellable, &error, "station", station.c_str(),
                                            "robot", robot.c_str(), nullptr);
        freeError(*library, error);
    });
    return stored;
}

} // namespace kvshared
