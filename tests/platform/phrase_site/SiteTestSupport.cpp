/*
 * Runs the phrase-site tests' collaborators as real processes, sockets and files. A scratch folder
 * is made with mkdtemp and torn down depth first. HTTP is spoken over a loopback TCP socket, and
 * the reply is split into status, head and body. Spawned programs have their standard output and
 * error redirected to files, which are reread while polling. All waiting here is polling in 20 ms
 * steps, so a timeout of N ms means about N/20 + 1 checks.
 */
#include "SiteTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <dirent.h>
#include <ftw.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

const std::string kTestMp3 = SORVANTA_BIN_DIR "/phrase-site/001.mp3";
const std::string kTestWav = SORVANTA_TEST_DATA "/speech_16k.wav";

extern char** environ;

TempDataFolder::TempDataFolder() {
    // mkdtemp fills in the trailing X in place; on failure m_path stays empty, and the destructor
    // then has nothing to remove.
    char name[] = "/tmp/phrase site $(x) 'y'-XXXXXX";
    if (mkdtemp(name))
        m_path = name;
}

TempDataFolder::~TempDataFolder() {
    if (m_path.empty())
        return;
    // Depth first, links removed as links.
    nftw(
        m_path.c_str(),
        [](const char* path, const struct stat*, int, FTW*) { return std::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

void TempDataFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
}

void TempDataFolder::WriteList(const std::vector<std::string>& lines) const {
    std::string list;
    for (const std::string& line : lines)
        list += line + "\n";
    Write("phrases.tsv", list);
}

std::vector<std::string> TempDataFolder::Names() const {
    std::vector<std::string> names;
    DIR* dir = opendir(m_path.c_str());
    while (dir) {
        const dirent* entry = readdir(dir);
        if (!entry)
            break;
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (dir)
        closedir(dir);
    // readdir guarantees no order, so the list is sorted to make two listings comparable with ==.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

RawAnswer SendRaw(const std::string& host, int port, const std::string& request) {
    RawAnswer answer;
    const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval timeout{};
    // With the 10 s receive timeout, a server that keeps the connection open makes recv fail, and
    // the loop ends with whatever arrived.
    timeout.tv_sec = 10;
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    // A failed connect or a short send leaves the answer at status 0.
    if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        send(sock, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
        close(sock);
        return answer;
    }
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = recv(sock, buffer, sizeof buffer, 0)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    close(sock);
    const size_t end = bytes.find("\r\n\r\n");
    // Example: "HTTP/1.1 404 Not Found\r\n..." passes the prefix check, and atoi at offset 9 reads
    // 404.
    if (bytes.compare(0, 9, "HTTP/1.1 ") != 0 || end == std::string::npos)
        return answer;
    answer.status = std::atoi(bytes.c_str() + 9);
    // head keeps the last header line's CRLF (end + 2); body starts after the blank line (end +
    // 4).
    answer.head = bytes.substr(0, end + 2);
    answer.body = bytes.substr(end + 4);
    return answer;
}

RawAnswer GetRaw(const std::string& host, int port, const std::string& target) {
    return SendRaw(host, port,
                   "GET " + target + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) +
                       "\r\n\r\n");
}

const std::string kSiteTool = SORVANTA_BIN_DIR "/sorvanta-phrase-site";

SiteProcess::SiteProcess(const std::vector<std::string>& args, const std::string& outPrefix)
    : m_prefix(outPrefix) {
    const std::string out = outPrefix + ".out", err = outPrefix + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH when argv[0] has no slash, and the child inherits environ, so
    // variables set by a test reach it. On failure m_pid stays -1.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

SiteProcess::~SiteProcess() {
    Stop();
}

bool SiteProcess::WaitForOutput(const std::string& text, int timeoutMs) const {
    // Each round rereads the whole file; a timeout of 30000 gives up to 1501 reads.
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        if (Out().find(text) != std::string::npos)
            return true;
        usleep(20000);
    }
    return false;
}

bool SiteProcess::WaitForError(const std::string& text, int timeoutMs) const {
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        if (Err().find(text) != std::string::npos)
            return true;
        usleep(20000);
    }
    return false;
}

void SiteProcess::Kill() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    // Reaping right away leaves no zombie; m_pid -1 then makes Stop and the destructor do nothing.
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

int SiteProcess::Wait(int timeoutMs) {
    for (int waited = 0; m_pid > 0 && waited <= timeoutMs; waited += 20) {
        int status = 0;
        // WNOHANG returns at once while the child runs; an end by signal also gives -1, but m_pid
        // is cleared.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        usleep(20000);
    }
    return -1;
}

int SiteProcess::Stop() {
    if (m_pid <= 0)
        return -1;
    kill(m_pid, SIGTERM);
    // SIGTERM, then up to 10 s for the process to end; if it still runs, SIGKILL and a blocking
    // reap, so no live child is left behind.
    const int code = Wait(10000);
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    return code;
}

int RunSiteTool(const std::vector<std::string>& args, const std::string& scratch, std::string& out,
                std::string& err) {
    std::vector<std::string> command = {kSiteTool};
    command.insert(command.end(), args.begin(), args.end());
    SiteProcess process(command, scratch);
    // After 60 s without an end, the code is -1, and the destructor's Stop ends the process once
    // the outputs have been read.
    const int code = process.Wait(60000);
    out = process.Out();
    err = process.Err();
    return code;
}

std::string LocalDate(int days) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // mktime normalises an out-of-range day in place: for example, the 31st plus 1 becomes the 1st
    // of the next month.
    local.tm_mday += days;
    local.tm_hour = 12; // away from a change of daylight saving time
    std::mktime(&local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

const char* const kNginx = "/usr/sbin/nginx";

int FreePort() {
    const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0, left by value-initialisation, makes the kernel pick a free port, which getsockname
    // then reports.
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    close(sock);
    return ntohs(address.sin_port);
}

bool Accepts(int port) {
    const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(sock);
    return connected;
}

Nginx::Nginx(const std::string& prefix, const std::string& root, int port,
             const std::string& serverLines) {
    // Pid, logs, temporary paths and the configuration all go under prefix; "daemon off" keeps the
    // master in the foreground, so the pid SiteProcess holds is the server itself.
    mkdir((prefix + "/temp").c_str(), 0755);
    std::ofstream(prefix + "/nginx.conf")
        << "daemon off;\nworker_processes 1;\npid " << prefix << "/nginx.pid;\n"
        << "error_log " << prefix << "/error.log;\nevents { worker_connections 64; }\n"
        << "http {\n  access_log " << prefix << "/access.log;\n"
        << "  client_body_temp_path " << prefix << "/temp/body;\n"
        << "  proxy_temp_path " << prefix << "/temp/proxy;\n"
        << "  fastcgi_temp_path " << prefix << "/temp/fastcgi;\n"
        << "  uwsgi_temp_path " << prefix << "/temp/uwsgi;\n"
        << "  scgi_temp_path " << prefix << "/temp/scgi;\n"
        << "  types { text/html html; audio/mpeg mp3; application/rss+xml xml; }\n"
        << "  charset utf-8;\n"
        << "  server {\n    listen 127.0.0.1:" << port << ";\n    root " << root << ";\n"
        << serverLines << "  }\n}\n";
    m_process = std::make_unique<SiteProcess>(std::vector<std::string>{kNginx, "-p", prefix, "-c",
                                                                       prefix + "/nginx.conf", "-e",
                                                                       prefix + "/error.log"},
                                              prefix + "/nginx");
    // Ready when it accepts; given up when it ends (the port taken meanwhile, say).
    for (int waited = 0; waited < 20000 && !m_ready; waited += 20) {
        m_ready = Accepts(port);
        // Wait(20) polls about twice, 20 ms apart; a result of 0 or more means the server has
        // exited, so waiting stops.
        if (!m_ready && m_process->Wait(20) >= 0)
            break;
    }
}
