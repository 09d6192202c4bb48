// The learners of the phrase site's load benchmark: plain blocking HTTP/1.1 GETs over TCP with
// a completeness check, and stalled connections that send half a request and then wait.
#pragma once

#include <string>

// One answered (or failed) GET.
struct LoadAnswer {
    int status = 0; // 0: no status line arrived
    long long bodyBytes = 0;
    bool complete = false; // status 200 and exactly Content-Length body bytes before the close
};

// GET path from 127.0.0.1:port with "Connection: close"; reads until the server closes.
// Gives up after timeoutSeconds without progress.
LoadAnswer GetFromSite(int port, const std::string& path, int timeoutSeconds);

// A connection that has sent the first half of a request head and waits; closed by the
// destructor.
class StalledConnection {
public:
    explicit StalledConnection(int port);
    ~StalledConnection();
    StalledConnection(const StalledConnection&) = delete;
    StalledConnection& operator=(const StalledConnection&) = delete;
    bool Open() const { return m_socket >= 0; }

private:
    int m_socket = -1;
};

// A whole file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// The resident memory of this process now, and its peak since the last ResetPeakMemory, in KB.
long ResidentKilobytes();
long PeakResidentKilobytes();
void ResetPeakMemory();
