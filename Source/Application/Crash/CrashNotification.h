#pragma once
// A crash notification: one heading and one message sent at once to the
// publisher's "Notify.php". When the script does not answer with '1', the
// request is written to "url.txt" and the notification goes once more to the
// maker's reporting server. Sending blocks the calling thread for at most the
// web requests' time-outs; failures are never reported to the caller.
#include <string>

class CCrashNotification {
public:
    // Constructing the object sends the notification.
    CCrashNotification(const char* heading, const char* message);

    // Host names ("name" or "name:port") of the publisher's web scripts and of
    // the maker's reporting server; both settings default to "localhost".
    static void SetHosts(const std::string& publisherHost, const std::string& reportingHost);
    // On from start.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

private:
    static void Send(const char* heading, const char* message);
};
