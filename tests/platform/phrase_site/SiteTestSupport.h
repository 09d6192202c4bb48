// What the phrase site's tests share: a temporary data folder (its name holds blanks and
// shell characters), the recordings they add, and a raw HTTP client that sends a request as
// written, without the normalising a real client does; and the distribution's nginx serving a
// folder on 127.0.0.1.
#pragma once

#include <memory>
#include <string>
#include <vector>

// A demo recording built with the project (MP3) and a speech recording of the test data (WAV).
extern const std::string kTestMp3;
extern const std::string kTestWav;

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder(); // removes the folder with everything in it

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    // The list's lines, "\n" after each.
    void WriteList(const std::vector<std::string>& lines) const;
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::string m_path;
};

std::string ReadWholeFile(const std::string& path); // empty when missing

struct RawAnswer {
    int status = 0; // 0: no answer
    std::string head;
    std::string body;
};

// Sends request as it is to host:port and reads the answer until the server closes.
RawAnswer SendRaw(const std::string& host, int port, const std::string& request);

// "GET <target> HTTP/1.1" with a Host header, through SendRaw.
RawAnswer GetRaw(const std::string& host, int port, const std::string& target);

// The built sorvanta-phrase-site run as a process of its own, its standard output and error
// written to files.
class SiteProcess {
public:
    // Starts program with args (args[0] is the program), outputs to outPrefix + ".out"/".err".
    SiteProcess(const std::vector<std::string>& args, const std::string& outPrefix);
    ~SiteProcess(); // ends it with SIGTERM if it still runs

    bool Started() const { return m_pid > 0; }
    // Waits up to timeoutMs for text in the standard output (error); false when it does not come.
    bool WaitForOutput(const std::string& text, int timeoutMs) const;
    bool WaitForError(const std::string& text, int timeoutMs) const;
    // Kills it with SIGKILL, as a crash or "kill -9" would, and reaps it.
    void Kill();
    // Sends SIGTERM (unless it has ended) and returns its exit code (-1 when killed or lost).
    int Stop();
    // Waits for it to end on its own within timeoutMs; its exit code, -1 when it did not end.
    int Wait(int timeoutMs);
    std::string Out() const { return ReadWholeFile(m_prefix + ".out"); }
    std::string Err() const { return ReadWholeFile(m_prefix + ".err"); }

private:
    int m_pid = -1;
    std::string m_prefix;
};

// Runs the built tool with args to its end; its exit code, and its outputs in out and err.
int RunSiteTool(const std::vector<std::string>& args, const std::string& scratch, std::string& out,
                std::string& err);

// Today's local date moved by days, "YYYY-MM-DD".
std::string LocalDate(int days);

extern const std::string kSiteTool; // path of the built sorvanta-phrase-site

// A port that was free a moment ago on 127.0.0.1.
int FreePort();
// True when something accepts connections on 127.0.0.1:port.
bool Accepts(int port);

extern const char* const kNginx; // the distribution's nginx

// nginx serving root on 127.0.0.1:port as an ordinary process (no system service), everything
// it writes in prefix (requests in prefix + "/access.log"); serverLines are added to its
// server block. Ended with SIGTERM, nginx's fast shutdown, when destroyed.
class Nginx {
public:
    Nginx(const std::string& prefix, const std::string& root, int port,
          const std::string& serverLines = "");
    bool Ready() const { return m_ready; } // false when it did not come up (the port taken)

private:
    std::unique_ptr<SiteProcess> m_process;
    bool m_ready = false;
};
