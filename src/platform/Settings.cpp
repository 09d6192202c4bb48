#include "platform/Settings.h"

#include <cstdlib>

namespace {
std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : std::string(fallback);
}
} // namespace

std::string PageHost() {
    return FromEnvironment("SORVANTA_PAGE_HOST", "http://127.0.0.1:8765");
}
std::string AudioHost() {
    return FromEnvironment("SORVANTA_AUDIO_HOST", "http://127.0.0.1:8765");
}
std::string MakerUrl() {
    return FromEnvironment("SORVANTA_MAKER_URL", "http://www.sorvanta.example/");
}
