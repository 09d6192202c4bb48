/*
 * Checks http and https addresses as plain ASCII text. schemeLength finds the scheme, and
 * isAuthority checks the host and optional port that follow it. IsWebPageAddress then requires
 * every path byte to be printable and outside a small excluded set. IsSiteHost accepts only the
 * scheme plus the authority, with nothing after it.
 */
#include "core/phrase/SiteAddress.h"

#include <cctype>
#include <cstring>

namespace {

bool isDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool isPort(const std::string& text) {
    // The length cap keeps stol within range. "65536" still passes the cap and is refused by the
    // range check, and a leading zero such as "080" is refused here.
    if (!isDigits(text) || text.size() > 5 || text[0] == '0')
        return false;
    const long port = std::stol(text);
    return port >= 1 && port <= 65535;
}

bool isHostName(const std::string& text) {
    if (text.empty() || text.front() == '.' || text.front() == '-' || text.back() == '-')
        return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
            return false;
    return text.find("..") == std::string::npos;
}

bool isBracketedIpv6(const std::string& text) {
    if (text.size() < 4 || text.front() != '[' || text.back() != ']')
        return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
            return false;
    }
    return text.find(':') != std::string::npos;
}

// The length of the "scheme://" that starts text, 0 when it is neither http nor https.
size_t schemeLength(const std::string& text) {
    for (const char* scheme : {"http://", "https://"})
        if (text.compare(0, std::strlen(scheme), scheme) == 0)
            return std::strlen(scheme);
    return 0;
}

// host[:port] without a scheme.
bool isAuthority(const std::string& text) {
    const size_t bracket = text.rfind(']');
    const size_t colon = text.rfind(':');
    // A colon counts as a port separator only after the last ']'. "[::1]:8080" has host "[::1]"
    // and port "8080", "[::1]" alone has no port, and "host:" has an empty port and fails.
    const bool hasPort =
        colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    const std::string host = hasPort ? text.substr(0, colon) : text;
    if (hasPort && !isPort(text.substr(colon + 1)))
        return false;
    return isHostName(host) || isBracketedIpv6(host);
}

bool isPathCharacter(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F && !std::strchr("\"<>\\^`{|}", c);
}

} // namespace

bool IsSiteHost(const std::string& text) {
    const size_t scheme = schemeLength(text);
    return scheme > 0 && isAuthority(text.substr(scheme));
}

bool IsWebPageAddress(const std::string& text) {
    const size_t scheme = schemeLength(text);
    if (scheme == 0)
        return false;
    const size_t slash = text.find('/', scheme);
    if (!isAuthority(
            text.substr(scheme, slash == std::string::npos ? std::string::npos : slash - scheme)))
        return false;
    if (slash == std::string::npos)
        return true;
    // The path check starts at the slash itself, which passes. Query and fragment characters such
    // as '?' and '#' pass too, while a blank or any byte from 0x7F up makes the address invalid.
    for (size_t i = slash; i < text.size(); ++i)
        if (!isPathCharacter(text[i]))
            return false;
    return true;
}
