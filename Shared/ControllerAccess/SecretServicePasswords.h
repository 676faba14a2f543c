#pragma once
// The controllers' passwords in the desktop's secret store (the Secret Service on the session bus, through
// libsecret), under the names in their compared case. Every call is bounded: a keyring daemon that is stopped or slow must not hang a transfer.

#include <chrono>
#include <optional>
#include <string>

namespace kvshared {

class SecretServicePasswords {
public:
    static constexpr std::chrono::seconds answerBound {3};

    struct Answer {
        bool answered = false;               // false: no Secret Service, or it did not answer in time
        std::optional<std::string> password; // when it answered: the stored password, if any
    };

    // A session bus to ask; without one libsecret would try to start a bus of its own.
    static bool reachable();
    static Answer lookup(const std::string& station, const std::string& robot);
    static bool store(const std::string& station, const std::string& robot, const std::string& password);
};

} // namespace kvshared
