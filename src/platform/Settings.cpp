#include "platform/Settings.h"

#include <cstdlib>

namespace {
std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : std::string(fallback);
}
} // namespace

std::string PageHost() {
    return fromEnvironment("SORVANTA_PAGE_HOST", "http://127.0.0.1:8765");
}
std::string AudioHost() {
    return fromEnvironment("SORVANTA_AUDIO_HOST", "http://127.0.0.1:8765");
}
std::string MakerUrl() {
    return fromEnvironment("SORVANTA_MAKER_URL", "http://www.sorvanta.example/");
}
